// The printed page is the page the preview and `render` show: every shipped
// layout and one made in the page designer, on the papers they name, in
// landscape too, printed to PDF through the print path after zooming the
// preview, against the vector render of the same page.
#include "core/layout/LayoutDesign.h"
#include "core/layout/PageLayoutFile.h"
#include "core/layout/PaperSizes.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "core/render/VectorPageExport.h"
#include "print/QPrinterDevice.h"

#include "support/TestPuzzles.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

struct Word
{
    QString text;
    double x0, y0, x1, y1;
};

struct PdfPage
{
    double width = 0;
    double height = 0;
    std::vector<Word> words; // of the first page, in the order drawn
};

// The words and page size of a PDF file's first page, as pdftotext -bbox
// gives them (points from the top left corner).
PdfPage readPdf(const QString &file)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return {};
    const QString xml = QString::fromUtf8(text.readAllStandardOutput());
    PdfPage page;
    static const QRegularExpression pageRe(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    if (const auto m = pageRe.match(xml); m.hasMatch()) {
        page.width = m.captured(1).toDouble();
        page.height = m.captured(2).toDouble();
    }
    static const QRegularExpression wordRe(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = wordRe.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        page.words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
            m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return page;
}

std::vector<Word> wordsOf(const PdfPage &page, const QString &text)
{
    std::vector<Word> out;
    for (const Word &w : page.words) {
        if (w.text == text)
            out.push_back(w);
    }
    return out;
}

// Prints the job as the preview's Print button does: the display picture
// at the zoom first, then the printer.
void printAfterZoom(PrintJob &job, double zoom, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    DocumentWriter writer;
    job.attachTo(writer);
    writer.setLandscape(!job.record().pageLayout().portrait());
    writer.execute();
    writer.setZoom(zoom);
    QPrinterDevice device(printer);
    writer.setPrintDevice(&device);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    writer.execute();
    writer.setOutputKind(DocumentWriter::Output::Display);
    writer.setPrintDevice(nullptr);
}

struct Page
{
    QString name;
    PageLayout layout;
};

// A layout as the page designer makes it at its Medium zoom: a title, the
// grid and both clue lists, saved into a library and read back.
PageLayout designerLayout(const QString &library)
{
    LayoutDesign design = LayoutDesign::newLayout(2);
    const QString across = QStringLiteral("Across");
    const QString down = QStringLiteral("Down");
    design.insertObject(ObjKind::Title, {36, 36}, across, down);
    design.insertObject(ObjKind::Puzzle, {36, 100}, across, down);
    design.insertObject(ObjKind::AcrossClues, {36, 420}, across, down);
    design.insertObject(ObjKind::DownClues, {320, 420}, across, down);
    const auto record = design.save(library, QStringLiteral("Designed"));
    if (!record)
        return {};
    return PageLayoutFile(library).read(*record).value_or(PageLayout{});
}

// The built-in default saved from the designer at the Large zoom.
PageLayout defaultThroughTheDesigner(const QString &library)
{
    LayoutDesign design = LayoutDesign::copyLayout(PageLayout::builtInDefault(), 3);
    const auto record = design.save(library, QStringLiteral("Default at Large"));
    if (!record)
        return {};
    return PageLayoutFile(library).read(*record).value_or(PageLayout{});
}

TEST(PrintedPage, MatchesTheRenderAtEveryZoomOnEveryPaper)
{
    QTemporaryDir dir;
    const QString library = dir.filePath(QStringLiteral("GWFPAGE.DAT"));
    std::vector<Page> pages;
    const auto shipped
        = PageLayoutFile(QDir(QStringLiteral(GW_DATA_DIR)).filePath(QStringLiteral("GWFPAGE.DAT"))).readAll();
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->empty());
    for (const PageLayout &l : *shipped)
        pages.push_back({QStringLiteral("shipped ") + l.layoutName(), l});
    PageLayout landscape = shipped->front();
    landscape.setPortrait(false);
    pages.push_back({QStringLiteral("landscape ") + landscape.layoutName(), landscape});
    pages.push_back({QStringLiteral("built-in default through the designer"), defaultThroughTheDesigner(library)});
    // The designer's layout on every paper of the table, B5 and Executive
    // among them.
    const PageLayout designed = designerLayout(library);
    ASSERT_GT(designed.validObjectCount(), 0);
    for (const PaperSize &paper : PaperSizes::all()) {
        LayoutDesign design = LayoutDesign::modifyLayout(designed, 0, 2);
        design.setPaper(QString::fromLatin1(paper.name));
        pages.push_back({QStringLiteral("designed on ") + QLatin1String(paper.name), design.layout()});
    }

    int file = 0;
    for (const Page &page : pages) {
        const PuzzleRecord record
            = test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Barnyard"), page.layout);
        const QSizeF inches = PaperSpec::of(page.layout).pageInches();

        PrintJob renderJob = PrintJob::fromLayout(record);
        const QString rendered = dir.filePath(QStringLiteral("render%1.pdf").arg(++file));
        // At the printer's resolution, so that the comparison is of the
        // page, not of how finely each places it.
        ASSERT_TRUE(VectorPageExport::write(rendered, renderJob, 1200));
        const PdfPage expected = readPdf(rendered);
        ASSERT_GT(expected.width, 0) << page.name.toStdString();
        EXPECT_NEAR(expected.width, inches.width() * 72, 0.5) << page.name.toStdString();
        EXPECT_NEAR(expected.height, inches.height() * 72, 0.5) << page.name.toStdString();
        ASSERT_FALSE(wordsOf(expected, QStringLiteral("Barnyard")).empty()) << page.name.toStdString();
        ASSERT_FALSE(wordsOf(expected, QStringLiteral("2")).empty()) << page.name.toStdString();

        for (const double zoom : {10.0, 50.0, 100.0, 200.0}) {
            const std::string where = page.name.toStdString() + " at " + std::to_string(int(zoom)) + " %";
            PrintJob job = PrintJob::fromLayout(record);
            const QString printed = dir.filePath(QStringLiteral("print%1.pdf").arg(++file));
            printAfterZoom(job, zoom, printed);
            const PdfPage got = readPdf(printed);
            EXPECT_NEAR(got.width, expected.width, 0.5) << where;
            EXPECT_NEAR(got.height, expected.height, 0.5) << where;
            // The title, a clue and the grid numbers (with the clue list's
            // numbers): each where the render has it, at its size.
            for (const char *text : {"Barnyard", "Purring", "2"}) {
                const auto want = wordsOf(expected, QString::fromLatin1(text));
                const auto have = wordsOf(got, QString::fromLatin1(text));
                ASSERT_EQ(have.size(), want.size()) << where << ": " << text;
                for (std::size_t i = 0; i < want.size(); ++i) {
                    EXPECT_NEAR(have[i].x0, want[i].x0, 0.5) << where << ": " << text;
                    EXPECT_NEAR(have[i].y0, want[i].y0, 0.5) << where << ": " << text;
                    EXPECT_NEAR(have[i].y1 - have[i].y0, want[i].y1 - want[i].y0, 0.5) << where << ": " << text;
                    EXPECT_NEAR(have[i].x1 - have[i].x0, want[i].x1 - want[i].x0, 0.5) << where << ": " << text;
                }
            }
            if (::testing::Test::HasFailure())
                return; // one failing page tells enough
        }
    }
}

// "Puzzle and Answer Key": one PDF of two pages, the key on the second.
TEST(PrintedPage, PuzzleAndItsKeyInOnePdf)
{
    QTemporaryDir dir;
    PrintJob job = PrintJob::fromLayout(test::printablePuzzle());
    job.keyOnNextPage = true;
    const QString file = dir.filePath(QStringLiteral("both.pdf"));
    printAfterZoom(job, 100, file);
    const auto pageText = [&](int page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), file,
                QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    const QString puzzle = pageText(1);
    const QString key = pageText(2);
    EXPECT_TRUE(puzzle.contains(QStringLiteral("Barnyard")));
    EXPECT_FALSE(puzzle.contains(QLatin1Char('W'))) << "the puzzle page keeps its answers";
    EXPECT_TRUE(key.contains(QStringLiteral("Barnyard")));
    EXPECT_TRUE(key.contains(QLatin1Char('W'))) << "the key page shows them";
}

} // namespace
} // namespace gw
