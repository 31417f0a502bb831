// The shapes library (GWFLAY.DAT).
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/shapes/ShapesFile.h"

namespace {
gw::fuzz::FieldMap fields()
{
    gw::fuzz::FieldMap map;
    // Shape fields start at the file's first byte, with no tag before them.
    gw::fuzz::addShapeFields(map, 0);
    return map;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const ShapesFile file(fuzz::writeScratch(QStringLiteral("GWFLAY.DAT"), data, size));
    // count() is queried on its own, so it runs even on files that readAll rejects.
    fuzz::use(file.count());
    if (const auto shapes = file.readAll())
        for (const ShapeRecord &s : *shapes)
            fuzz::exerciseShape(s);
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(fields, 0, gw::ShapeRecordFormat::Size)
