// A .PAG exchange file ("PAG1.0" and one layout block), read alone and
// imported into a library.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayoutFile.h"

#include <QFile>

namespace {
gw::fuzz::FieldMap fields()
{
    gw::fuzz::FieldMap map;
    // Layout fields start at offset 6, after the "PAG1.0" tag.
    gw::fuzz::addLayoutFields(map, 6);
    return map;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const QString pag = fuzz::writeScratch(QStringLiteral("layout.pag"), data, size);
    if (const auto layout = PageLayoutFile::importPag(pag))
        fuzz::exerciseLayout(*layout);
    const QString library = fuzz::scratchPath(QStringLiteral("GWFPAGE.DAT"));
    // Removed first so that each import starts without any library left by earlier inputs, and the
    // read-back shows only what this input added.
    QFile::remove(library);
    // The library is read back only when the import reports success.
    if (importLayout(pag, library, {}))
        if (const auto layouts = PageLayoutFile(library).readAll())
            for (const PageLayout &layout : *layouts)
                fuzz::exerciseLayout(layout);
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(fields, 0, 0)
