// How long a page takes to draw: what the preview pays on every zoom step,
// at 100 % and 200 %, and the same page as a PDF (laid out on its own page).
#include "BenchPuzzles.h"
#include "core/create/PuzzleFitter.h"
#include "core/create/WordListText.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "core/render/VectorPageExport.h"

#include "support/HostilePages.h"
#include "support/TestShapes.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using namespace gw;

// Fits the word list with 5 attempts on seed 1 and copies the best slot into a fresh record. The
// layout given to puzzleFromWordFile is the one that record's page uses.
PuzzleRecord generated(const QString &wordFile, const ShapeRecord &shape, const PageLayout &layout)
{
    PuzzleRecord r = bench::puzzleFromWordFile(wordFile, shape, layout);
    FitOptions options;
    options.attempts = 5;
    options.seed = 1;
    FitSlots slots;
    PuzzleFitter::generateFits(r, shape, options, slots);
    PuzzleRecord out;
    FitSlots::applyFit(slots[0], out, QStringLiteral(" v 5.0"));
    return out;
}

PageLayout combinedLayout()
{
    PageLayout layout = PageLayout::builtInDefault();
    // Cuts the objects down to the first two before the combined clue list is appended as the
    // third.
    layout.setObjectCount(2); // title and grid
    LayoutObject combined
        = PageLayout::newObject(ObjKind::CombinedClues, 48, 300, QStringLiteral("Combined Clues"), 48, {}, {});
    combined.setBounds({48, 300, 360, 500});
    layout.appendObject(combined);
    return layout;
}

// Widens the bounds of object 2 and splits objects 5 and 6 into two columns each, so 200 clues on
// a 50x50 grid fit the page.
PageLayout bigPuzzleLayout()
{
    PageLayout layout = PageLayout::builtInDefault();
    LayoutObject grid = layout.object(2);
    grid.setBounds({48, 76, 360, 300});
    layout.setObject(2, grid);
    LayoutObject across = layout.object(5);
    across.setNumColumns(2);
    layout.setObject(5, across);
    LayoutObject down = layout.object(6);
    down.setNumColumns(2);
    layout.setObject(6, down);
    return layout;
}

void measure(const char *name, const PuzzleRecord &record)
{
    PrintJob job = PrintJob::fromLayout(record);
    DocumentWriter writer;
    // The job's page is drawn by the writer; the zoom set before each figure decides how big a
    // page every execute draws.
    job.attachTo(writer);
    // Ten runs a figure, or one when a page takes more than half a second.
    const auto perPage = [&](auto &&run) {
        auto start = std::chrono::steady_clock::now();
        // This first run also serves as a warm-up and is left out of the ten-run average.
        run();
        const double once = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Pages slower than half a second report this single time, so the hostile pages do not
        // take ten times as long.
        if (once > 500)
            return once;
        const int repeats = 10;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
            run();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeats;
    };
    writer.setZoom(100);
    const double at100 = perPage([&] { writer.execute(); });
    writer.setZoom(200);
    const double at200 = perPage([&] { writer.execute(); });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // Each run writes the PDF to the same path in the temporary folder, overwriting the previous
    // one.
    const double toPdf = perPage([&] { VectorPageExport::write(pdf, job); });
    std::printf("page %s: 100%% %.1f ms, 200%% %.1f ms, PDF %.1f ms\n", name, at100, at200, toPdf);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already chosen, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    measure("default layout (30 words, 15x15)",
        generated(QStringLiteral("w1-ocean.txt"), test::rectangle(15, 15), PageLayout::builtInDefault()));
    measure("two-column combined clues",
        generated(QStringLiteral("w1-ocean.txt"), test::rectangle(15, 15), combinedLayout()));
    measure(
        "50x50, 200 words", generated(QStringLiteral("w2-200-words.txt"), test::rectangle(50, 50), bigPuzzleLayout()));
    measure("hostile: 20 one-line lists with Make It Fit", test::hostileListsPage());
    measure("hostile: 20 text blocks of 20 lines with Make It Fit", test::hostileTextPage());
    return 0;
}
