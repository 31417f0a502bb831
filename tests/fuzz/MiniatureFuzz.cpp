// The layout miniature of a hostile puzzle record, with and without its
// grid, on a small picture.
#include "FuzzRecords.h"
#include "FuzzSupport.h"
#include "RenderFuzz.h"

#include "core/render/LayoutMiniature.h"

GW_FUZZ_GUI_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const PuzzleRecord record(std::span(data, size));
    LayoutMiniature::Colors colors;
    colors.title = colors.puzzle = colors.down = colors.across = Qt::blue;
    colors.words = colors.bonus = colors.shapes = Qt::red;
    QImage image(120, 160, QImage::Format_RGB32);
    LayoutMiniature::draw(image, record, true, colors);
    LayoutMiniature::draw(image, record, false, colors);
    LayoutMiniature::draw(image, record.pageLayout(), colors);
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(gw::fuzz::puzzleFields, 0, gw::PuzzleRecordFormat::Size)
