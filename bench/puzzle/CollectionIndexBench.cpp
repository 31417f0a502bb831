// Building the index of a large collection file: what start-up and every
// save or delete pay. Prints the time per build for a few file sizes, and
// the time the command line's listing takes for 10,000 puzzles.
#include "core/puzzle/PuzzleCollectionFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_BuildIndex(benchmark::State &state)
{
    QTemporaryDir dir;
    const gw::PuzzleCollectionFile file(dir.filePath(QStringLiteral("bench.gw3")));
    std::vector<gw::PuzzleRecord> records(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].setCategory(QStringLiteral("Category %1").arg(i % 12));
        records[i].setTitle(QStringLiteral("Puzzle %1").arg(i));
    }
    if (!file.appendPuzzles(records)) {
        state.SkipWithError("could not write the collection");
        return;
    }
    for (auto _ : state) {
        auto result = file.buildIndex();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildIndex)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The command line's listing: a few fields of every puzzle, not whole
// records (10,000 puzzles are a 700 MB file).
void BM_ListSummaries(benchmark::State &state)
{
    QTemporaryDir dir;
    const gw::PuzzleCollectionFile file(dir.filePath(QStringLiteral("bench.gw3")));
    std::vector<gw::PuzzleRecord> records(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].setTitle(QStringLiteral("Puzzle %1").arg(i));
    if (!file.appendPuzzles(records)) {
        state.SkipWithError("could not write the collection");
        return;
    }
    records.clear();
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto result = file.summaries();
        listed += result ? result->size() : 0;
    }
    state.counters["listed"] = double(listed) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListSummaries)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstRecord(benchmark::State &state)
{
    QTemporaryDir dir;
    const gw::PuzzleCollectionFile file(dir.filePath(QStringLiteral("bench.gw3")));
    const std::vector<gw::PuzzleRecord> records(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        file.createEmpty();
        file.appendPuzzles(records);
        state.ResumeTiming();
        file.deletePuzzle(0);
    }
}
BENCHMARK(BM_DeleteFirstRecord)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
