// The fitting algorithm against its literal form, side by side on the same
// workloads: attempts per second of each, and whether their fit slots are
// byte for byte the same.
#include "BenchPuzzles.h"
#include "core/create/PuzzleFitter.h"
#include "core/create/WordListText.h"

#include "oracle/LiteralFitter.h"
#include "support/TestShapes.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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
    options.threads = 1; // both on one thread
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

// The same 99 attempts on one thread and on two: attempts per second of
// each (the best of a few runs, so that a moment's load from elsewhere does
// not decide) and whether the fits are the same.
void threads(const char *name, const QString &words, const ShapeRecord &shape, std::uint64_t seed)
{
    FitOptions options;
    options.attempts = 99;
    options.seed = seed;
    const PuzzleRecord input = bench::puzzleFromWordFile(words, shape, PageLayout::builtInDefault());
    FitSlots one;
    FitSlots two;
    double single = 0;
    double dual = 0;
    for (int round = 0; round < 3; ++round) {
        options.threads = 1;
        single = std::max(single, measure([&] { return PuzzleFitter::generateFits(input, shape, options, one); }));
        options.threads = 2;
        dual = std::max(dual, measure([&] { return PuzzleFitter::generateFits(input, shape, options, two); }));
    }
    std::printf("threads %s: 1 thread %.1f attempts/s, 2 threads %.1f attempts/s, ratio %.2f, identical %s\n", name,
        single, dual, dual / single, identical(one, two) ? "yes" : "no");
    std::fflush(stdout);
}

// A shape that comes with the program, from its source: a drawing ("shape
// NAME" and rows of '#' and '.') or a circle ("circle N NAME").
ShapeRecord shippedShape(const QString &name)
{
    QFile f(QStringLiteral(GW_SHAPES_SOURCE));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
        std::exit(2);
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    ShapeRecord shape;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line == QStringLiteral("shape ") + name) {
            int height = 0;
            int width = 0;
            for (qsizetype k = i + 1; k < lines.size() && !lines[k].trimmed().isEmpty(); ++k) {
                const QString row = lines[k].trimmed();
                ++height;
                width = std::max(width, int(row.size()));
                for (int c = 0; c < row.size(); ++c)
                    shape.setSquare(height, c + 1, row[c] == QLatin1Char('#'));
            }
            shape.setWidth(std::int16_t(width));
            shape.setHeight(std::int16_t(height));
            return shape;
        }
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() >= 3 && parts[0] == QLatin1String("circle") && parts.mid(2).join(QLatin1Char(' ')) == name) {
            const int n = parts[1].toInt();
            shape.setWidth(std::int16_t(n));
            shape.setHeight(std::int16_t(n));
            const double m = (n + 1) / 2.0;
            for (int r = 1; r <= n; ++r)
                for (int c = 1; c <= n; ++c)
                    shape.setSquare(r, c, (r - m) * (r - m) + (c - m) * (c - m) <= (n / 2.0) * (n / 2.0));
            return shape;
        }
    }
    std::fprintf(stderr, "no shape %s\n", qPrintable(name));
    std::exit(2);
}

void placementOn(const char *list, const QString &file, QChar separator, const ShapeRecord &shape);

// The best fit of 99 attempts of each placement: the words it holds and the
// seconds the run took on every core.
void placement(const char *list, const QString &file, QChar separator, int side)
{
    placementOn(list, file, separator, rectangle(side, side));
}

// The same on a shape (a square when the name is empty).
void placementOn(const char *list, const QString &file, QChar separator, const ShapeRecord &shape)
{
    const int side = shape.width();
    const PuzzleRecord input = bench::puzzleFromWordFile(file, shape, PageLayout::builtInDefault(), separator);
    for (const auto &[name, kind] : {std::pair{"classic", FitPlacement::Classic}, {"dense", FitPlacement::Dense}}) {
        FitOptions options;
        options.attempts = 99;
        options.seed = 2024;
        options.placement = kind;
        FitSlots slots;
        const auto start = std::chrono::steady_clock::now();
        PuzzleFitter::generateFits(input, shape, options, slots);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const FitQuality q = FitQuality::of(slots[0].record);
        std::printf("placement %s %s %dx%d: words %d, crossings %d, seconds %.3f\n", name, list, side,
            int(shape.height()), slots[0].placedCount, q.crossings, seconds);
        std::fflush(stdout);
    }
}

// The search with a budget of one second on every core: the words and
// crossings of its best fit, and how well it knits.
void budget(const char *list, const QString &file, QChar separator, const ShapeRecord &shape, double seconds = 1.0)
{
    const PuzzleRecord input = bench::puzzleFromWordFile(file, shape, PageLayout::builtInDefault(), separator);
    FitOptions options;
    options.seed = 2024;
    options.placement = FitPlacement::Dense;
    options.seconds = seconds;
    FitSlots slots;
    const auto start = std::chrono::steady_clock::now();
    const FitRunResult result = PuzzleFitter::generateFits(input, shape, options, slots);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const FitQuality q = FitQuality::of(slots[0].record);
    std::printf("budget dense %s %dx%d: words %d, crossings %d, seconds %.3f\n", list, int(shape.width()),
        int(shape.height()), slots[0].placedCount, q.crossings, took);
    std::printf("quality dense %s %dx%d: crossings per word %.2f, letters crossed %.1f%%, steps %d\n", list,
        int(shape.width()), int(shape.height()), q.crossingsPerWord(), 100.0 * q.crossingShare(), result.attempts);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // "placement" prints only the placement lines (99 attempts); "W1", "W2" or "W3" only
    // that workload (for a profiler).
    const char *only = argc > 1 ? argv[1] : "";
    const bool all = *only == 0;
    const auto chosen = [&](const char *name) { return all || std::strcmp(only, name) == 0; };
    const ShapeRecord heart = shippedShape(QStringLiteral("Large Heart"));
    const ShapeRecord circle = shippedShape(QStringLiteral("Big Circle"));
    if (chosen("placement")) {
        for (const int side : {15, 21, 30, 50})
            placement("words_200", QStringLiteral("words_200.txt"), QLatin1Char(':'), side);
        placement("themed_030", QStringLiteral("themed_030.tsv"), QLatin1Char('\t'), 15);
        placementOn("words_200-heart", QStringLiteral("words_200.txt"), QLatin1Char(':'), heart);
        placementOn("words_200-circle", QStringLiteral("words_200.txt"), QLatin1Char(':'), circle);
    }
    // "steps N" runs the search with a budget of N steps (160 without N) on
    // three seeds and prints the mean words and crossings of the best fits:
    // figures that do not depend on the machine's load, for comparing
    // changes to the search.
    if (std::strcmp(only, "steps") == 0) {
        const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 160;
        const auto one = [&](const char *list, const QString &file, QChar sep, const ShapeRecord &shape) {
            const PuzzleRecord input = bench::puzzleFromWordFile(file, shape, PageLayout::builtInDefault(), sep);
            int total = 0;
            int cross = 0;
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                FitOptions options;
                options.seed = seed;
                options.placement = FitPlacement::Dense;
                options.searchSteps = steps;
                FitSlots slots;
                PuzzleFitter::generateFits(input, shape, options, slots);
                total += slots[0].placedCount;
                cross += FitQuality::of(slots[0].record).crossings;
            }
            std::printf("%s %d: %.1f/%.1f; ", list, int(shape.width()), total / 3.0, cross / 3.0);
            std::fflush(stdout);
        };
        for (const int side : {15, 21, 30, 50})
            one("w", QStringLiteral("words_200.txt"), QLatin1Char(':'), rectangle(side, side));
        one("t", QStringLiteral("themed_030.tsv"), QLatin1Char('\t'), rectangle(15, 15));
        std::printf("\n");
    }
    // "budget" prints only the searches with a budget of a second.
    if (chosen("budget")) {
        for (const int side : {15, 21, 30, 50})
            budget("words_200", QStringLiteral("words_200.txt"), QLatin1Char(':'), rectangle(side, side));
        budget("themed_030", QStringLiteral("themed_030.tsv"), QLatin1Char('\t'), rectangle(15, 15));
        budget("words_200-heart", QStringLiteral("words_200.txt"), QLatin1Char(':'), heart);
        budget("words_200-circle", QStringLiteral("words_200.txt"), QLatin1Char(':'), circle);
    }
    if (chosen("W1"))
        workload("W1 (30 ocean words, 15x15)", QStringLiteral("w1-ocean.txt"), rectangle(15, 15), 101);
    if (chosen("W2"))
        workload("W2 (200 words, 50x50)", QStringLiteral("w2-200-words.txt"), rectangle(50, 50), 202);
    if (chosen("W3"))
        workload("W3 (100 words, 30x30 ring)", QStringLiteral("w3-100-words.txt"), ring(30, 10), 303);
    if (all)
        threads("W2", QStringLiteral("w2-200-words.txt"), rectangle(50, 50), 202);
    return 0;
}
