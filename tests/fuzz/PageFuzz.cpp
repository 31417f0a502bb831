// The page renderer: a hostile puzzle record laid out and painted on a small
// preview page (run with a time limit per input: any page renders in well
// under a second).
#include "FuzzRecords.h"
#include "FuzzSupport.h"
#include "RenderFuzz.h"

#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"

GW_FUZZ_GUI_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    const PuzzleRecord record(std::span(data, size));
    PrintJob job = PrintJob::fromLayout(record);
    DocumentWriter writer;
    writer.setZoom(10);
    job.attachTo(writer);
    writer.execute();
    fuzz::use(job.result());
    return 0;
}

GW_FUZZ_RECORD_MUTATOR(gw::fuzz::puzzleFields, 0, gw::PuzzleRecordFormat::Size)
