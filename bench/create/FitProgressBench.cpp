// What showing a run's progress costs the fitting: the same seeded run
// without progress and with the progress window's reporting (every attempt
// posts to the mailbox, a reader takes it 20 times a second, as the window
// does), attempts per second side by side and the difference in percent.
#include "BenchPuzzles.h"
#include "core/create/FitProgressMailbox.h"
#include "core/create/PuzzleFitter.h"

#include "support/TestShapes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace gw;

double attemptsPerSecond(
    const PuzzleRecord &input, const ShapeRecord &shape, const FitOptions &options, const FitProgress *progress)
{
    FitSlots slots;
    const auto start = std::chrono::steady_clock::now();
    const FitRunResult result = PuzzleFitter::generateFits(input, shape, options, slots, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result.attempts / std::max(seconds, 1e-9);
}

void workload(const char *name, const QString &words, const ShapeRecord &shape, std::uint64_t seed)
{
    FitOptions options;
    options.attempts = 999;
    options.seed = seed;
    const PuzzleRecord input = bench::puzzleFromWordFile(words, shape, PageLayout::builtInDefault());

    // Rounds of one run of each kind, the best of each kind, so that load
    // from elsewhere on the machine falls on both alike.
    double bare = 0;
    double shown = 0;
    int reads = 0;
    for (int round = 0; round < 10; ++round) {
        // Each kind goes first every other round.
        if (round % 2 == 0)
            bare = std::max(bare, attemptsPerSecond(input, shape, options, nullptr));

        FitProgressMailbox mailbox;
        std::atomic<bool> abort{false};
        std::atomic<bool> done{false};
        const FitProgress progress = mailbox.progress(&abort);
        std::thread reader([&] {
            while (!done) {
                if (mailbox.take())
                    ++reads;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        shown = std::max(shown, attemptsPerSecond(input, shape, options, &progress));
        done = true;
        reader.join();
        if (round % 2 == 1)
            bare = std::max(bare, attemptsPerSecond(input, shape, options, nullptr));
    }
    std::printf("workload %s: without progress %.1f attempts/s, with progress %.1f attempts/s, cost %.2f %% "
                "(%d reports read)\n",
        name, bare, shown, (bare - shown) / bare * 100.0, reads);
    std::fflush(stdout);
}

} // namespace

int main()
{
    workload("W1 (30 ocean words, 15x15)", QStringLiteral("w1-ocean.txt"), test::rectangle(15, 15), 101);
    workload("W2 (200 words, 50x50)", QStringLiteral("w2-200-words.txt"), test::rectangle(50, 50), 202);
    workload("W3 (100 words, 30x30 ring)", QStringLiteral("w3-100-words.txt"), test::ring(30, 10), 303);
    return 0;
}
