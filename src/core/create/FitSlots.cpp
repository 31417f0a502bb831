#include "core/create/FitSlots.h"

#include <algorithm>
#include <vector>

namespace gw {

FitQuality FitQuality::of(const PuzzleRecord &record)
{
    FitQuality q;
    q.words = record.usedWordCount();
    constexpr int Side = 50;
    std::vector<std::uint8_t> cover(Side * Side + 1, 0);
    int top = Side + 1;
    int bottom = 0;
    int left = Side + 1;
    int right = 0;
    for (int i = 1; i <= q.words; ++i) {
        const int step = record.across(i) ? 1 : Side;
        for (int k = 0; k < record.wordLength(i); ++k) {
            const int p = record.startCell(i) + step * k;
            if (p < 1 || p > Side * Side)
                break; // a hostile record: its words stop at the board's edge
            if (cover[std::size_t(p)]++ == 0)
                ++q.letters;
            else
                ++q.crossings;
            const int row = (p - 1) / Side + 1;
            const int column = (p - 1) % Side + 1;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    q.boxArea = bottom >= top ? (bottom - top + 1) * (right - left + 1) : 0;
    return q;
}

QString FitQuality::summary() const
{
    return QStringLiteral("%1 %2, %3 %4")
        .arg(words)
        .arg(words == 1 ? QStringLiteral("word") : QStringLiteral("words"))
        .arg(crossings)
        .arg(crossings == 1 ? QStringLiteral("crossing") : QStringLiteral("crossings"));
}

FitSlots::FitSlots()
{
    for (auto &slot : m_slots)
        slot = std::make_unique<Slot>();
}

void FitSlots::clear()
{
    for (auto &slot : m_slots)
        slot->placedCount = 0;
}

void FitSlots::applyFit(const Slot &slot, PuzzleRecord &current, const QString &versionLabel)
{
    current = slot.record;
    current.setGenerated(true);
    current.stampVersion(versionLabel);
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        current.setUsed(i, false);
    for (int i = 1; i <= current.usedWordCount(); ++i)
        current.setUsed(i, slot.used[std::size_t(i - 1)]);
}

} // namespace gw
