// A .LAY exchange file: "LAY1.0" and one shape.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/shapes/ShapesFile.h"

namespace {
gw::fuzz::FieldMap fields()
{
    gw::fuzz::FieldMap map;
    // Shape fields start at offset 6, just past the "LAY1.0" tag.
    gw::fuzz::addShapeFields(map, 6);
    return map;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    // Only a shape the import accepts is exercised; rejected input ends the run.
    if (const auto shape = ShapesFile::importLay(fuzz::writeScratch(QStringLiteral("shape.lay"), data, size)))
        fuzz::exerciseShape(*shape);
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(fields, 0, 0)
