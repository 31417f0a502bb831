// The page renderer: a hostile puzzle record laid out and painted on a small
// preview page (run with a time limit per input: any page renders in well
// under a second).
#include "FuzzRecords.h"
#include "FuzzSupport.h"
#include "RenderFuzz.h"

#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"

namespace {
gw::fuzz::FieldMap fields()
{
    gw::fuzz::FieldMap map;
    gw::fuzz::addPuzzleFields(map, 0);
    return map;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    gw::fuzz::startGuiApplication(argc, argv);
    return 0;
}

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

GW_FUZZ_RECORD_MUTATOR(fields, 0, gw::PuzzleRecordFormat::Size)
