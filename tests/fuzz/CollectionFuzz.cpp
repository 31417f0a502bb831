// A collection file (.GW3): the index the main window builds, the listing
// of the command line, and every record read whole.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/puzzle/PuzzleCollectionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const PuzzleCollectionFile file(fuzz::writeScratch(QStringLiteral("Puzzles.gw3"), data, size));
    const auto built = file.buildIndex();
    for (int c = 0; c < built.index.categoryNames().size(); ++c)
        fuzz::use(built.index.titlesIn(c).size());
    if (const auto summaries = file.summaries())
        for (const auto &s : *summaries)
            fuzz::use(s.title);
    if (const auto records = file.readAll())
        for (const PuzzleRecord &r : *records)
            fuzz::exercisePuzzle(r);
    // A short file's bytes as the start of one record.
    fuzz::exercisePuzzle(PuzzleRecord(std::span(data, size)));
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(gw::fuzz::puzzleFields, 0, gw::PuzzleRecordFormat::Size)
