// The fitting algorithm against its literal form, side by side on the same
// workloads: attempts per second of each, and whether their fit slots are
// byte for byte the same.
#include "BenchPuzzles.h"
#include "core/create/PuzzleFitter.h"
#include "core/create/WordListText.h"

#include "oracle/LiteralFitter.h"
#include "support/TestShapes.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using namespace gw;

using test::rectangle;
using test::ring;

// Attempts per second of one run.
double measure(const std::function<FitRunResult()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    const FitRunResult result = run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result.attempts / std::max(seconds, 1e-9);
}

bool identical(const FitSlots &a, const FitSlots &b)
{
    for (int i = 0; i < FitSlots::Count; ++i) {
        if (a[i].placedCount != b[i].placedCount)
            return false;
        if (a[i].placedCount == 0)
            continue;
        if (!std::equal(a[i].record.bytes().begin(), a[i].record.bytes().end(), b[i].record.bytes().begin())
            || a[i].used != b[i].used)
            return false;
    }
    return true;
}

void workload(const char *name, const QString &words, const ShapeRecord &shape, std::uint64_t seed)
{
    FitOptions options;
    options.attempts = 99;
    options.seed = seed;
    PuzzleRecord input = bench::puzzleFromWordFile(words, shape, PageLayout::builtInDefault());
    FitSlots literal;
    FitSlots optimized;
    const double slow = measure([&] { return test::literalGenerateFits(input, shape, options, literal); });
    // The fast one is quick enough to time over several runs.
    double fast = 0;
    const int repeats = 5;
    for (int i = 0; i < repeats; ++i)
        fast += measure([&] { return PuzzleFitter::generateFits(input, shape, options, optimized); }) / repeats;
    std::printf("workload %s: literal %.1f attempts/s, optimized %.1f attempts/s, ratio %.1f, identical %s\n", name,
        slow, fast, fast / slow, identical(literal, optimized) ? "yes" : "no");
    std::fflush(stdout);
}

} // namespace

int main()
{
    workload("W1 (30 ocean words, 15x15)", QStringLiteral("w1-ocean.txt"), rectangle(15, 15), 101);
    workload("W2 (200 words, 50x50)", QStringLiteral("w2-200-words.txt"), rectangle(50, 50), 202);
    workload("W3 (100 words, 30x30 ring)", QStringLiteral("w3-100-words.txt"), ring(30, 10), 303);
    return 0;
}
