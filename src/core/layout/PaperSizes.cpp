#include "core/layout/PaperSizes.h"

namespace gw {

namespace {

// B5 is the 182 x 257 mm sheet (the Japanese B5, not ISO's 176 x 250) and
// Executive the 7.25 x 10.5 inch one, as the designer lays them out.
constexpr PaperSize kPapers[] = {
    {"Letter", 1, 8.5, 11, true},
    {"Legal", 5, 8.5, 14, true},
    {"A4", 9, 21, 29.7, false},
    {"A5", 11, 14.8, 21, false},
    {"B5", 13, 18.2, 25.7, false},
    {"Executive", 7, 7.25, 10.5, true},
};

} // namespace

std::span<const PaperSize> PaperSizes::all() { return kPapers; }

const PaperSize *PaperSizes::byName(const QString &name)
{
    for (const PaperSize &p : kPapers) {
        if (name == QLatin1String(p.name))
            return &p;
    }
    return nullptr;
}

const PaperSize *PaperSizes::byCode(int code)
{
    for (const PaperSize &p : kPapers) {
        if (p.code == code)
            return &p;
    }
    return nullptr;
}

} // namespace gw
