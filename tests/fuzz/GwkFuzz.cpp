// An older-format puzzle (.GWK) and its conversion into a record.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/puzzle/GwkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const auto gwk = GwkFile::read(fuzz::writeScratch(QStringLiteral("old.gwk"), data, size));
    // Input the GWK reader rejects ends the run; only a parsed puzzle goes on to conversion and
    // the exercise.
    if (!gwk)
        return 0;
    PuzzleRecord record;
    // The record gets the built-in page layout before conversion, so convertInto always writes
    // into a freshly reset puzzle.
    record.resetForNewPuzzle(PageLayout::builtInDefault());
    gwk->convertInto(record, QStringLiteral("5.0.0"));
    fuzz::exercisePuzzle(record);
    return 0;
}

namespace {
// The puzzle follows "GWK", a length byte and that many bytes of text.
gw::fuzz::FieldMap gwkFields(std::size_t base)
{
    namespace G = gw::GwkFormat;
    using gw::fuzz::FieldKind;
    // Every offset is shifted by base, since these fields follow the variable-length title instead
    // of sitting at fixed positions.
    return {{base + G::Title, 1, FieldKind::Length, G::TitleCap}, {base + G::GridSize, 2}, {base + G::WordCount, 2},
        {base + G::AcrossCount, 2}, {base + G::DownCount, 2},
        {base + G::Words, 1, FieldKind::Length, G::WordCap, 200, G::WordCap + 1},
        {base + G::Clues, 1, FieldKind::Length, G::ClueCap, 200, G::ClueCap + 1},
        {base + G::StartCell, 2, FieldKind::Integer, 0, 200, 2},
        {base + G::WordLength, 2, FieldKind::Integer, 0, 200, 2},
        {base + G::ClueNumber, 2, FieldKind::Integer, 0, 200, 2}, {base + G::Across, 1, FieldKind::Flag, 0, 200, 1}};
}
} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    // Byte 3 holds the title's length, so a title of 5 bytes puts the fields at 9; an input
    // shorter than 4 bytes is treated as having an empty title.
    const std::size_t base = size >= 4 ? 4 + data[3] : 4;
    return gw::fuzz::mutateRecord(data, size, maxSize, seed, gwkFields(base), 0, 0);
}
