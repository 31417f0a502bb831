// The page layout library (GWFPAGE.DAT): its list as the library window
// shows it, and the layout a new puzzle gets.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayoutFile.h"

namespace {
gw::fuzz::FieldMap fields()
{
    gw::fuzz::FieldMap map;
    // Layout fields start at the file's first byte, unlike the .PAG file's, which follow a tag.
    gw::fuzz::addLayoutFields(map, 0);
    return map;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const QString path = fuzz::writeScratch(QStringLiteral("GWFPAGE.DAT"), data, size);
    const PageLayoutFile file(path);
    if (const auto layouts = file.readAll()) {
        for (const PageLayout &layout : *layouts)
            fuzz::exerciseLayout(layout);
        const auto entries = layoutEntries(*layouts, 0);
        for (const LayoutEntry &e : entries)
            fuzz::use(entryColumns(e).name);
        // matchingRecord needs a layout to look for, so it runs only on a non-empty list, with its
        // last layout.
        if (!layouts->empty())
            fuzz::use(matchingRecord(*layouts, layouts->back()));
        fuzz::use(copiedLayoutName(QStringLiteral("Copy"), entryTexts(entries)));
    }
    // Runs even when readAll gave nothing, so loading a single layout is reached on files the
    // whole-file read rejects too.
    fuzz::exerciseLayout(loadPageLayout(path, 1));
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(fields, 0, gw::PageLayoutFormat::Size)
