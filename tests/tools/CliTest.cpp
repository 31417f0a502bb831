// The command-line tool: create a puzzle, then read the collection file it
// wrote. The commands run in-process; the program itself is started only
// for what the process shows.
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/shapes/ShapesFile.h"
#include "tools/cli/CliCommands.h"

#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

struct CliRun
{
    int code;
    QString out;
    QString err;
};

CliRun cli(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CliCommands commands(outStream, errStream);
    const int code = commands.run(args);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

CliRun cliProcess(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(GW_CLI_PATH), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(Cli, CreatesAPuzzleIntoACollection)
{
    QTemporaryDir dir;
    const QString words = dir.filePath(QStringLiteral("zoo.txt"));
    test::writeFile(words,
        "ELEPHANT: Largest land animal\n giraffe : Tallest animal\n\nZEBRA:Striped horse\n"
        "LION: King of beasts\nTIGER: Striped cat\nICE CREAM: Frozen treat\nHIPPO: River horse\n"
        "\xC3\xBC"
        "ber: Above, in German\nQQQ: Cannot cross\n");
    const QString out = dir.filePath(QStringLiteral("zoo.gw3"));
    const CliRun run = cli({QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"),
        QStringLiteral("13x13"), QStringLiteral("--out"), out, QStringLiteral("--title"), QStringLiteral("Zoo"),
        QStringLiteral("--category"), QStringLiteral("Animals"), QStringLiteral("--seed"), QStringLiteral("11"),
        QStringLiteral("--attempts"), QStringLiteral("20")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("placed "))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(" of 9 words\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("excluded: QQQ\n")));

    const QString file = dir.filePath(QStringLiteral("zoo.gw3"));
    EXPECT_EQ(QFileInfo(file).size(), 69623);
    const auto record = PuzzleCollectionFile(file).read(0);
    ASSERT_TRUE(record);
    const PuzzleRecord &r = *record;
    EXPECT_EQ(r.title(), QStringLiteral("Zoo"));
    EXPECT_EQ(r.category(), QStringLiteral("Animals"));
    EXPECT_TRUE(r.generated());
    EXPECT_TRUE(r.canBeOutput());
    EXPECT_TRUE(r.versionTag().startsWith(QStringLiteral(" v ")));
    EXPECT_EQ(r.pageLayout(), PageLayout::builtInDefault());
    const int m = r.wordCount();
    EXPECT_GE(m, 7);
    int previousNumber = 0;
    for (int i = 1; i <= m; ++i) {
        EXPECT_TRUE(r.used(i));
        QString letters = r.word(i).toUpper();
        letters.remove(QLatin1Char(' '));
        for (int j = 0; j < letters.size(); ++j)
            EXPECT_EQ(QChar(r.cell(r.startCell(i) + (r.across(i) ? j : 50 * j))), letters[j])
                << r.word(i).toStdString();
        // Across by number, then down by number; numbers follow the start cells.
        if (i == r.acrossCount() + 1)
            previousNumber = 0;
        EXPECT_GT(r.clueNumber(i), previousNumber);
        previousNumber = r.clueNumber(i);
        for (int k = 1; k <= m; ++k) {
            if (r.startCell(k) < r.startCell(i)) {
                EXPECT_LT(r.clueNumber(k), r.clueNumber(i));
            }
        }
    }
    EXPECT_FALSE(r.used(m + 1));

    const CliRun list = cli({QStringLiteral("list"), file});
    EXPECT_EQ(list.code, 0);
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("0\tAnimals\tZoo\t"))) << list.out.toStdString();
    const CliRun show = cli({QStringLiteral("show"), file, QStringLiteral("0")});
    EXPECT_EQ(show.code, 0);
    EXPECT_TRUE(show.out.contains(QStringLiteral("ACROSS\n")));
    EXPECT_TRUE(
        show.out.contains(QStringLiteral("(\u00fcber)")) || run.out.contains(QStringLiteral("excluded: \u00fcber")));
}

// A puzzle of four words on an 11 x 11 square, in a collection of the
// temporary folder, with the layout of `pag` when given.
QString savannaCollection(const QTemporaryDir &dir, const QString &pag = {})
{
    const QString words = dir.filePath(QStringLiteral("w.txt"));
    test::writeFile(
        words, "GIRAFFE: Tallest animal\nZEBRA: Striped horse\nTIGER: Striped cat\nOTTER: Playful swimmer\n");
    QString collection = dir.filePath(QStringLiteral("c.gw3"));
    QFile::remove(collection);
    QStringList args{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"),
        QStringLiteral("11x11"), QStringLiteral("--out"), collection, QStringLiteral("--title"),
        QStringLiteral("Savanna"), QStringLiteral("--seed"), QStringLiteral("3")};
    if (!pag.isEmpty())
        args << QStringLiteral("--layout") << pag;
    const CliRun run = cli(args);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    return collection;
}

TEST(Cli, RendersPagesAsPicturesAndVectorFiles)
{
    QTemporaryDir dir;
    const QString collection = savannaCollection(dir);

    const QString png = dir.filePath(QStringLiteral("page.png"));
    const CliRun run = cli({QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, png + QLatin1Char('\n'));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(640, 828)) << "a Letter page 640 pixels wide";

    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    ASSERT_EQ(cli({QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), pdf,
                      QStringLiteral("--answer-key")})
                  .code,
        0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000)) << "pdftotext from poppler-utils";
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Savanna"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Striped horse"))) << content.toStdString();

    const QString svg = dir.filePath(QStringLiteral("page.svg"));
    ASSERT_EQ(cli({QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), svg}).code, 0);
    EXPECT_TRUE(test::readFile(svg).contains("Tallest animal"));

    // A puzzle that was never generated cannot be rendered.
    PuzzleRecord fresh;
    fresh.resetForNewPuzzle(PageLayout::builtInDefault());
    fresh.setTitle(QStringLiteral("Draft"));
    ASSERT_TRUE(PuzzleCollectionFile(collection).appendPuzzles({fresh}));
    const CliRun draft = cli({QStringLiteral("render"), collection, QStringLiteral("1"), QStringLiteral("--out"), png});
    EXPECT_EQ(draft.code, 1);
    EXPECT_TRUE(draft.err.contains(QStringLiteral("A puzzle has never been generated for this word/clue list. "
                                                  "Please create the puzzle first")));
}

// The centre of the first empty square of the shape on a page 816 pixels
// wide with the built-in layout (the grid object at 192..624, 152..584).
QPoint emptySquareCentre(const QString &collection)
{
    const auto record = PuzzleCollectionFile(collection).read(0);
    if (!record)
        return {};
    const double cell = 432.0 / 11;
    for (int row = 1; row <= 11; ++row)
        for (int col = 1; col <= 11; ++col)
            if (record->cellAt(row, col) == 0x20)
                return QPoint(int(192 + (col - 0.5) * cell), int(152 + (row - 0.5) * cell));
    return {};
}

// The page's empty squares follow the layout's puzzle object: its fill
// colour, or nothing for a skeleton, as the print options set them.
TEST(Cli, RenderTakesTheBoxesFromTheLayout)
{
    struct Case
    {
        const char *name;
        bool skeleton; // the layout's
        bool skeletonOption; // --skeleton
        QColor expected;
    };
    const Case cases[] = {
        {"grey fill", false, false, QColor(0x80, 0x80, 0x80)},
        {"skeleton layout", true, false, QColor(Qt::white)},
        {"--skeleton", false, true, QColor(Qt::white)},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        PageLayout layout = PageLayout::builtInDefault();
        LayoutObject grid = layout.object(2);
        grid.setFillColor(0x808080);
        grid.setTransparent(c.skeleton);
        layout.setObject(2, grid);
        const QString pag = dir.filePath(QStringLiteral("grey.pag"));
        ASSERT_TRUE(PageLayoutFile::exportPag(pag, layout));
        const QString collection = savannaCollection(dir, pag);
        const QString png = dir.filePath(QStringLiteral("page.png"));
        QStringList args{QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), png,
            QStringLiteral("--width"), QStringLiteral("816")};
        if (c.skeletonOption)
            args << QStringLiteral("--skeleton");
        ASSERT_EQ(cli(args).code, 0) << c.name;
        const QPoint at = emptySquareCentre(collection);
        ASSERT_FALSE(at.isNull()) << c.name << ": the fit leaves an empty square";
        EXPECT_EQ(QImage(png).pixelColor(at), c.expected) << c.name;
    }
}

// --dpi gives a picture of the page at that resolution; --partial-answers
// shows the letters of the words named.
TEST(Cli, RenderResolutionAndPartialAnswers)
{
    QTemporaryDir dir;
    const QString collection = savannaCollection(dir);
    const QString png = dir.filePath(QStringLiteral("page.png"));
    ASSERT_EQ(cli({QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), png,
                      QStringLiteral("--dpi"), QStringLiteral("150")})
                  .code,
        0);
    const QImage page(png);
    EXPECT_EQ(page.size(), QSize(1275, 1650)) << "Letter at 150 dpi";
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, 150, 0.5);

    // Dark pixels in the grid: the letters of the partial answers add some.
    const auto darkInGrid = [&](const QStringList &extra) {
        const QString file = dir.filePath(QStringLiteral("grid.png"));
        const CliRun run = cli(QStringList{QStringLiteral("render"), collection, QStringLiteral("0"),
                                   QStringLiteral("--out"), file, QStringLiteral("--width"), QStringLiteral("816")}
            + extra);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const QImage image(file);
        int dark = 0;
        for (int y = 152; y < 584; ++y)
            for (int x = 192; x < 624; ++x)
                dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return dark;
    };
    const int plain = darkInGrid({});
    const int zebra = darkInGrid({QStringLiteral("--partial-answers"), QStringLiteral("zebra")});
    const int two = darkInGrid({QStringLiteral("--partial-answers"), QStringLiteral("ZEBRA, Tiger")});
    EXPECT_GT(zebra, plain);
    EXPECT_GT(two, zebra);

    const CliRun unknown = cli({QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), png,
        QStringLiteral("--partial-answers"), QStringLiteral("ZEBRA,LLAMA")});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("gridwright-cli: LLAMA is not a word of the puzzle\n"));
    for (const char *dpi : {"0", "x", "5000"}) {
        EXPECT_EQ(cli({QStringLiteral("render"), collection, QStringLiteral("0"), QStringLiteral("--out"), png,
                          QStringLiteral("--dpi"), QString::fromLatin1(dpi)})
                      .code,
            2)
            << dpi;
    }
}

// print goes through Qt's printing: to a PDF file with --pdf (or when there
// is no printer), to a named printer otherwise.
TEST(Cli, PrintsThroughQtPrinting)
{
    QTemporaryDir dir;
    const QString collection = savannaCollection(dir);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    const CliRun run = cli({QStringLiteral("print"), collection, QStringLiteral("0"), QStringLiteral("--pdf"), pdf,
        QStringLiteral("--answer-key")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, pdf + QLatin1Char('\n'));
    EXPECT_TRUE(test::readFile(pdf).startsWith("%PDF"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Savanna"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Striped horse"))) << content.toStdString();
    // The PDF is titled after the puzzle.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(about.contains(QRegularExpression(QStringLiteral("(?m)^Title: +Savanna$")))) << about.toStdString();

    const struct
    {
        QStringList args;
        int code;
    } wrong[] = {
        {{QStringLiteral("print"), collection}, 2},
        {{QStringLiteral("print"), collection, QStringLiteral("0"), QStringLiteral("--printer"), QStringLiteral("P"),
             QStringLiteral("--pdf"), pdf},
            2},
        {{QStringLiteral("print"), collection, QStringLiteral("0"), QStringLiteral("--printer"),
             QStringLiteral("No Such Printer")},
            1},
        {{QStringLiteral("print"), collection, QStringLiteral("7"), QStringLiteral("--pdf"), pdf}, 1},
        {{QStringLiteral("print"), collection, QStringLiteral("0"), QStringLiteral("--pdf"),
             dir.filePath(QStringLiteral("missing/x.pdf"))},
            1},
        // Printing into the collection itself would destroy it.
        {{QStringLiteral("print"), collection, QStringLiteral("0"), QStringLiteral("--pdf"), collection}, 1},
    };
    const QByteArray collectionBytes = test::readFile(collection);
    const QByteArray printed = test::readFile(pdf);
    for (const auto &w : wrong) {
        const CliRun bad = cli(w.args);
        EXPECT_EQ(bad.code, w.code) << w.args.join(u' ').toStdString();
        EXPECT_TRUE(bad.err.startsWith(QStringLiteral("gridwright-cli: "))) << bad.err.toStdString();
    }
    EXPECT_EQ(test::readFile(collection), collectionBytes);
    EXPECT_EQ(test::readFile(pdf), printed);
    // Nothing is left beside the files but the files themselves.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral(".part")), QStringList());
}

// A wrong command line exits with 2, refused input or an unreadable file
// with 1; either way one line on standard error and nothing written.
TEST(Cli, BadInputGivesOneLineAndAnExitStatus)
{
    QTemporaryDir dir;
    const QString words = dir.filePath(QStringLiteral("w.txt"));
    test::writeFile(words, "CAT: pet\n");
    const QString tooMany = dir.filePath(QStringLiteral("many.txt"));
    QByteArray many;
    for (int i = 0; i < 201; ++i)
        many += "WORD: clue\n";
    test::writeFile(tooMany, many);
    const QString chinese = dir.filePath(QStringLiteral("zh.txt"));
    test::writeFile(chinese, "CAT: pet\n\xE4\xB8\xAD: middle\n");
    const QString out = dir.filePath(QStringLiteral("o.gw3"));
    // A word list named by someone else: a pipe nobody writes to, a file far
    // larger than any word list.
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    test::PipeWithoutWriter writerless(pipe);
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    test::makeSparseFile(huge, qint64(132) << 20);
    const struct
    {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("create"), QStringLiteral("--words"), words}, 2},
        {{QStringLiteral("create"), QStringLiteral("--words"), pipe, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), huge, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("0x5"),
             QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("2x2"),
             QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), tooMany, QStringLiteral("--shape"),
             QStringLiteral("9x9"), QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), chinese, QStringLiteral("--shape"),
             QStringLiteral("9x9"), QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), words,
             QStringLiteral("--out"), out},
            1},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out, QStringLiteral("--fit"), QStringLiteral("7")},
            2},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out, QStringLiteral("--placement"), QStringLiteral("Dense")},
            2},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out, QStringLiteral("--placement"), QString()},
            2},
        // A search time is for Dense only, and within its range.
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out, QStringLiteral("--seconds"), QStringLiteral("1")},
            2},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out, QStringLiteral("--placement"), QStringLiteral("dense"),
             QStringLiteral("--seconds"), QStringLiteral("0")},
            2},
        {{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
             QStringLiteral("--out"), out, QStringLiteral("--placement"), QStringLiteral("dense"),
             QStringLiteral("--seconds"), QStringLiteral("a while")},
            2},
        {{QStringLiteral("create"), QStringLiteral("--bogus")}, 2},
        {{QStringLiteral("list"), dir.filePath(QStringLiteral("absent.gw3"))}, 1},
        {{QStringLiteral("list")}, 2},
        {{QStringLiteral("show"), out, QStringLiteral("x")}, 2},
    };
    for (const auto &c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("gridwright-cli: "))) << run.err.toStdString();
    }
    EXPECT_FALSE(writerless.readerWaited()) << "nothing waited on the pipe";
    EXPECT_FALSE(QFileInfo::exists(out)) << "nothing was written";
}

// --placement chooses how the words are placed: dense gives another grid
// than classic for the same seed, and classic is what create does without it.
TEST(Cli, CreateTakesThePlacement)
{
    QTemporaryDir dir;
    const QString words = dir.filePath(QStringLiteral("zoo.txt"));
    test::writeFile(
        words, "ELEPHANT: a\nGIRAFFE: b\nZEBRA: c\nLION: d\nTIGER: e\nRHINOCEROS: f\nHIPPO: g\nOTTER: h\nEAGLE: i\n");
    const auto gridOf = [&](const QStringList &extra) {
        const QString out = dir.filePath(QStringLiteral("zoo.gw3"));
        QFile::remove(out);
        const CliRun run
            = cli(QStringList{QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"),
                      QStringLiteral("15x15"), QStringLiteral("--out"), out, QStringLiteral("--seed"),
                      QStringLiteral("5"), QStringLiteral("--attempts"), QStringLiteral("4")}
                + extra);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const auto record = PuzzleCollectionFile(out).read(0);
        EXPECT_TRUE(record.has_value());
        QByteArray grid;
        for (int row = 1; record && row <= record->usedGridHeight(); ++row)
            for (int column = 1; column <= record->usedGridWidth(); ++column)
                grid.append(char(record->cellAt(row, column)));
        return grid;
    };
    const QByteArray byDefault = gridOf({});
    const QByteArray classic = gridOf({QStringLiteral("--placement"), QStringLiteral("classic")});
    const QByteArray dense = gridOf({QStringLiteral("--placement"), QStringLiteral("dense")});
    EXPECT_EQ(byDefault, classic);
    EXPECT_NE(dense, classic);
    // Dense can search for a time instead of making attempts.
    EXPECT_FALSE(gridOf(
        {QStringLiteral("--placement"), QStringLiteral("dense"), QStringLiteral("--seconds"), QStringLiteral("0.2")})
                     .isEmpty());
}

// The checks look at the words and clues as typed, before they are cut to
// the record's field sizes: nothing is cut silently.
TEST(Cli, CreateRefusesWordsAndCluesTooLongForThePuzzle)
{
    QTemporaryDir dir;
    const QString longWord = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH"); // 34 letters
    const QString longClue = QString(151, QLatin1Char('c'));
    const struct
    {
        QString list;
        QString shape;
        QString message;
    } cases[] = {
        {QStringLiteral("CAT: pet\n") + longWord + QStringLiteral(": long\n"), QStringLiteral("13x13"),
            QStringLiteral("The word, \"%1\", is larger than the puzzle size of 13.").arg(longWord)},
        {QStringLiteral("CAT: pet\n") + longWord + QStringLiteral(": long\n"), QStringLiteral("40x40"),
            QStringLiteral("The word, \"%1\", is greater than the maximum word size of 30. "
                           "You will need to change the puzzle shape or correct the word.")
                .arg(longWord)},
        {QStringLiteral("CAT: ") + longClue + QStringLiteral("\nDOG: pet\n"), QStringLiteral("9x9"),
            QStringLiteral(
                "The length of the clue for the word, \"CAT\", is too long. The maximum clue length is 150.")},
    };
    for (const auto &c : cases) {
        const QString words = dir.filePath(QStringLiteral("w.txt"));
        test::writeFile(words, c.list.toUtf8());
        const QString out = dir.filePath(QStringLiteral("o.gw3"));
        const CliRun run = cli({QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"),
            c.shape, QStringLiteral("--out"), out, QStringLiteral("--attempts"), QStringLiteral("2")});
        EXPECT_EQ(run.code, 1) << c.shape.toStdString();
        EXPECT_EQ(run.err, QStringLiteral("gridwright-cli: ") + c.message + QLatin1Char('\n'));
        EXPECT_FALSE(QFileInfo::exists(out)) << "nothing was written";
    }
}

// A word list in Windows-1252 means the same words as in the window's
// import: the bytes that are not UTF-8 are read as Windows-1252.
TEST(Cli, CreateReadsAWordListAsTheWindowDoes)
{
    QTemporaryDir dir;
    const QString words = dir.filePath(QStringLiteral("cafe.txt"));
    test::writeFile(words, QByteArray("CAF\xC9: Coffee house\nTEA: A drink\nACE: Top card\n"));
    const QString out = dir.filePath(QStringLiteral("cafe.gw3"));
    const CliRun run = cli({QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"),
        QStringLiteral("9x9"), QStringLiteral("--out"), out, QStringLiteral("--seed"), QStringLiteral("4"),
        QStringLiteral("--attempts"), QStringLiteral("5")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const auto record = PuzzleCollectionFile(out).read(0);
    ASSERT_TRUE(record);
    QStringList listed;
    for (int i = 1; i <= 3; ++i)
        listed << record->word(i);
    EXPECT_TRUE(listed.contains(QStringLiteral("CAF\u00c9"))) << listed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(record->title(), QStringLiteral("cafe"));
}

// The program itself: help on standard output with status 0; no command or
// an unknown one gives the usage on standard error with status 2.
TEST(Cli, HelpAndUsageFromTheProgram)
{
    for (const char *help : {"--help", "-h", "help"}) {
        const CliRun run = cliProcess({QString::fromLatin1(help)});
        EXPECT_EQ(run.code, 0) << help;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: gridwright-cli COMMAND"))) << run.out.toStdString();
        for (const char *command : {"create --words", "list COLLECTION", "show COLLECTION N", "render COLLECTION N",
                 "--attempts", "--partial-letters", "--skeleton", "--layout", "--partial-answers WORDS", "--dpi N",
                 "print COLLECTION N [--printer NAME | --pdf FILE] [--answer-key]",
                 "web COLLECTION N --out FOLDER [--template FILE] [--printable] [--yes]"})
            EXPECT_TRUE(run.out.contains(QString::fromLatin1(command))) << command;
    }
    const struct
    {
        QStringList args;
        QString firstLine;
    } wrong[] = {
        {{}, QStringLiteral("usage: gridwright-cli COMMAND [ARGUMENTS]")},
        {{QStringLiteral("frobnicate")}, QStringLiteral("gridwright-cli: unknown command frobnicate")},
    };
    for (const auto &w : wrong) {
        const CliRun run = cliProcess(w.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), w.firstLine);
        EXPECT_TRUE(run.err.contains(QStringLiteral("render COLLECTION N --out FILE")));
    }
}

// The library commands on copies of the shipped libraries: list, export a
// record, import it again under a free name; a damaged file changes nothing.
TEST(Cli, ShapeAndLayoutLibraries)
{
    QTemporaryDir dir;
    const struct
    {
        const char *command;
        const char *shipped;
        const char *extension;
        QString secondImport; // the entry the same file gets when imported twice
        QString corrupt;
    } kinds[] = {
        {"shapes", "GWFLAY.DAT", "LAY", QStringLiteral("13x13 Square 13 (2)"),
            QStringLiteral("Puzzle shape file is corrupt or incompatible.  Import aborted.")},
        {"layouts", "GWFPAGE.DAT", "PAG", QStringLiteral("Classic Letter (2) (Letter)"),
            QStringLiteral("Page layout file is corrupt or incompatible.  Import aborted.")},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.command);
        const QString command = QString::fromLatin1(k.command);
        const QString library = dir.filePath(QString::fromLatin1(k.shipped));
        ASSERT_TRUE(QFile::copy(QStringLiteral(GW_DATA_DIR "/") + QString::fromLatin1(k.shipped), library));
        QFile(library).setPermissions(QFile(library).permissions() | QFileDevice::WriteOwner);
        const QStringList lib{QStringLiteral("--library"), library};

        const CliRun list = cli(QStringList{command, QStringLiteral("list")} + lib);
        ASSERT_EQ(list.code, 0) << list.err.toStdString();
        const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("0\t")));

        const QString exchange = dir.filePath(QStringLiteral("one.") + QString::fromLatin1(k.extension));
        const CliRun exported
            = cli(QStringList{command, QStringLiteral("export"), QStringLiteral("0"), QStringLiteral("--out"), exchange}
                + lib);
        ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
        for (int round = 1; round <= 2; ++round) {
            const CliRun imported = cli(QStringList{command, QStringLiteral("import"), exchange} + lib);
            ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
            EXPECT_TRUE(imported.out.startsWith(QString::number(lines.size() + round - 1) + QLatin1Char('\t')));
            if (round == 2) {
                EXPECT_EQ(imported.out.section(QLatin1Char('\t'), 1).trimmed(), k.secondImport);
            }
        }

        const QByteArray before = test::readFile(library);
        const QString damaged = dir.filePath(QStringLiteral("bad.") + QString::fromLatin1(k.extension));
        test::writeFile(damaged, QByteArray(k.extension) + "1.0" + QByteArray(100, 'x'));
        const CliRun refused = cli(QStringList{command, QStringLiteral("import"), damaged} + lib);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, QStringLiteral("gridwright-cli: ") + k.corrupt + QLatin1Char('\n'));
        const CliRun missing = cli(QStringList{command, QStringLiteral("export"), QStringLiteral("999"),
                                       QStringLiteral("--out"), dir.filePath(QStringLiteral("x"))}
            + lib);
        EXPECT_EQ(missing.code, 1);
        EXPECT_EQ(test::readFile(library), before) << "nothing changed";
        EXPECT_EQ(cli({command, QStringLiteral("frob")}).code, 2);
    }
}

// Every command and the options it takes, as its help, its parser and the
// completion script must know them.
struct CommandOptions
{
    const char *name;
    QStringList options;
    const char *valued; // an option that takes a value
};

std::vector<CommandOptions> everyCommand()
{
    const auto names = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *o : list)
            out << QStringLiteral("--") + QLatin1String(o);
        return out;
    };
    return {
        {"create",
            names({"words", "shape", "out", "title", "category", "attempts", "seed", "fit", "sep", "layout", "shrink",
                "quick", "placement", "seconds"}),
            "--placement"},
        {"list", {}, nullptr},
        {"show", {}, nullptr},
        {"render",
            names({"out", "width", "dpi", "answer-key", "partial-answers", "partial-letters", "skeleton", "quality"}),
            "--dpi"},
        {"print", names({"printer", "pdf", "answer-key"}), "--pdf"},
        {"export", names({"out"}), "--out"},
        {"import", names({"out", "category"}), "--category"},
        {"shapes", names({"out", "library"}), "--library"},
        {"layouts", names({"out", "library"}), "--library"},
        {"web", names({"out", "template", "printable", "yes", "check", "reveal", "timer", "full"}), "--template"},
        {"config", {}, nullptr},
    };
}

// COMMAND --help (and help COMMAND) shows that command's usage and every
// option on standard output; an option the command does not have, or one
// without its value, is a wrong command line: status 2, one line, nothing
// done.
TEST(Cli, EachCommandHasItsOwnHelpAndOptions)
{
    for (const CommandOptions &c : everyCommand()) {
        const QString name = QLatin1String(c.name);
        SCOPED_TRACE(c.name);
        for (const QStringList &args : {QStringList{name, QStringLiteral("--help")},
                 QStringList{name, QStringLiteral("-h")}, QStringList{QStringLiteral("help"), name}}) {
            const CliRun help = cli(args);
            EXPECT_EQ(help.code, 0);
            EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
            EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: gridwright-cli ") + name + QLatin1Char(' ')))
                << help.out.toStdString();
            for (const QString &option : c.options)
                EXPECT_TRUE(help.out.contains(QStringLiteral("  ") + option)) << option.toStdString();
            EXPECT_TRUE(help.out.contains(QStringLiteral("-h, --help")));
        }
        struct Wrong
        {
            QStringList args;
            QString err;
        };
        std::vector<Wrong> wrong{
            {{name, QStringLiteral("--bogus")}, QStringLiteral("unknown option --bogus")},
            {{name, QStringLiteral("a"), QStringLiteral("--help=yes")}, QStringLiteral("unknown option --help=yes")},
        };
        if (c.valued) {
            const QString valued = QLatin1String(c.valued);
            wrong.push_back({{name, valued}, QStringLiteral("option %1 needs a value").arg(valued)});
        }
        for (const Wrong &w : wrong) {
            const CliRun run = cli(w.args);
            EXPECT_EQ(run.code, 2) << w.args.join(u' ').toStdString();
            EXPECT_EQ(run.err, QStringLiteral("gridwright-cli: ") + w.err + QLatin1Char('\n'));
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    // A word with one dash is an argument, a negative number or a file
    // named so; "--" ends the options.
    QTemporaryDir dir;
    const QString dashed = dir.filePath(QStringLiteral("-absent.gw3"));
    const struct
    {
        QStringList args;
        int code;
        QString err;
    } arguments[] = {
        {{QStringLiteral("show"), dashed, QStringLiteral("-1")}, 2,
            QStringLiteral("record number -1 is not a number from 0")},
        {{QStringLiteral("list"), QStringLiteral("-absent.gw3")}, 1,
            QStringLiteral("cannot read -absent.gw3: No such file")},
        {{QStringLiteral("list"), QStringLiteral("--"), QStringLiteral("--help")}, 1,
            QStringLiteral("cannot read --help: No such file")},
        {{QStringLiteral("create"), QStringLiteral("-x")}, 2, QStringLiteral("unexpected argument -x")},
    };
    for (const auto &a : arguments) {
        const CliRun run = cli(a.args);
        EXPECT_EQ(run.code, a.code) << a.args.join(u' ').toStdString();
        EXPECT_EQ(run.err, QStringLiteral("gridwright-cli: ") + a.err + QLatin1Char('\n'));
    }
    const CliRun unknown = cli({QStringLiteral("help"), QStringLiteral("frobnicate")});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, QStringLiteral("gridwright-cli: unknown command frobnicate\n"));
}

// What bash offers for the words typed so far, with the completion script
// loaded.
QStringList bashOffers(const QString &script, const QStringList &words, const QString &folder)
{
    QProcess bash;
    bash.setWorkingDirectory(folder);
    QString program = QStringLiteral("source '%1'\nCOMP_WORDS=(").arg(script);
    for (const QString &w : words)
        program += QStringLiteral(" '%1'").arg(w);
    program += QStringLiteral(")\nCOMP_CWORD=%1\n_gridwright_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n")
                   .arg(words.size() - 1);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), program});
    bash.waitForFinished(30000);
    QStringList offers = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    offers.sort();
    return offers;
}

// The bash completion script is made from the commands: the build writes
// the tool's own script, bash reads it, and it offers every command, each
// command's options, files or folders where a file or a folder is named
// and the words an option takes.
TEST(Cli, BashCompletionFromTheCommands)
{
    const CliRun run = cli({QStringLiteral("--completion"), QStringLiteral("bash")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(test::readFile(QStringLiteral(GW_CLI_COMPLETION))), run.out)
        << "the build's script is the tool's";
    QProcess check;
    check.start(QStringLiteral("bash"), {QStringLiteral("-n"), QStringLiteral(GW_CLI_COMPLETION)});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();

    const QString script = QStringLiteral(GW_CLI_COMPLETION);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("pages")));
    test::writeFile(dir.filePath(QStringLiteral("puzzles.gw3")), "");
    const QString tool = QStringLiteral("gridwright-cli");
    QStringList commands;
    for (const CommandOptions &c : everyCommand()) {
        const QString name = QLatin1String(c.name);
        commands << name;
        QStringList options = c.options + QStringList{QStringLiteral("--help")};
        options.sort();
        EXPECT_EQ(bashOffers(script, {tool, name, QStringLiteral("-")}, dir.path()), options) << c.name;
    }
    commands << QStringLiteral("help") << QStringLiteral("--help") << QStringLiteral("--completion");
    commands.sort();
    EXPECT_EQ(bashOffers(script, {tool, QString()}, dir.path()), commands);

    const struct
    {
        QStringList words;
        QStringList offers;
    } cases[] = {
        {{tool, QStringLiteral("cr")}, {QStringLiteral("create")}},
        {{tool, QStringLiteral("create"), QStringLiteral("--placement"), QString()},
            {QStringLiteral("classic"), QStringLiteral("dense")}},
        {{tool, QStringLiteral("create"), QStringLiteral("--words"), QStringLiteral("puz")},
            {QStringLiteral("puzzles.gw3")}},
        {{tool, QStringLiteral("create"), QStringLiteral("--title"), QStringLiteral("p")}, {}},
        {{tool, QStringLiteral("shapes"), QString()},
            {QStringLiteral("export"), QStringLiteral("import"), QStringLiteral("list")}},
        {{tool, QStringLiteral("show"), QStringLiteral("p")}, {QStringLiteral("pages"), QStringLiteral("puzzles.gw3")}},
        {{tool, QStringLiteral("web"), QStringLiteral("puzzles.gw3"), QStringLiteral("0"), QStringLiteral("--out"),
             QStringLiteral("p")},
            {QStringLiteral("pages")}},
        {{tool, QStringLiteral("config"), QStringLiteral("--help"), QStringLiteral("im")}, {QStringLiteral("import")}},
        {{tool, QStringLiteral("--completion"), QString()}, {QStringLiteral("bash")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bashOffers(script, c.words, dir.path()), c.offers) << c.words.join(u' ').toStdString();

    EXPECT_EQ(cli({QStringLiteral("--completion"), QStringLiteral("zsh")}).code, 2);
}

// A shape file whose size no shape can have is refused like a damaged one.
TEST(Cli, ShapesImportRefusesASizeOutsideTheBoard)
{
    QTemporaryDir dir;
    const QString library = dir.filePath(QStringLiteral("GWFLAY.DAT"));
    ShapeRecord odd;
    odd.setName(QStringLiteral("Huge"));
    odd.setWidth(200);
    odd.setHeight(-3);
    const QString lay = dir.filePath(QStringLiteral("huge.LAY"));
    ASSERT_TRUE(ShapesFile::exportLay(lay, odd));
    const CliRun refused
        = cli({QStringLiteral("shapes"), QStringLiteral("import"), lay, QStringLiteral("--library"), library});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err,
        QStringLiteral("gridwright-cli: Puzzle shape file is corrupt or incompatible.  Import aborted.\n"));
    EXPECT_FALSE(QFileInfo::exists(library)) << "nothing added";
}

} // namespace
} // namespace gw

#include "support/ConfigSandbox.h"

namespace gw {
namespace {

CliRun cliWithSettings(const test::ConfigSandbox &sandbox, const QStringList &args)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CliCommands commands(outStream, errStream);
    commands.setSettingsEnvironment(sandbox.environment());
    const int code = commands.run(args);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// The configuration transfer of the settings location in use: an export
// from one location carries a setting into another; a damaged file or a
// folder that cannot be written ends in the import's or export's message
// and exit status 1.
TEST(Cli, ConfigExportAndImport)
{
    test::ConfigSandbox from;
    from.setLocation(QStringLiteral("2"));
    {
        auto config = from.manager();
        config->loadAll();
        config->settings.puzzleOptions.acrossLabel = QStringLiteral("Sideways");
        config->saveAll();
    }
    const QString file = from.path(QStringLiteral("settings.wcfg"));
    const CliRun exported = cliWithSettings(from, {QStringLiteral("config"), QStringLiteral("export"), file});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_TRUE(test::readFile(file).contains("<Across_Label type=\"string\">Sideways</Across_Label>"));

    test::ConfigSandbox to;
    to.setLocation(QStringLiteral("1"));
    const CliRun imported = cliWithSettings(to, {QStringLiteral("config"), QStringLiteral("import"), file});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    auto target = to.manager();
    target->loadAll();
    EXPECT_EQ(target->settings.puzzleOptions.acrossLabel, QStringLiteral("Sideways"));

    const QString damaged = to.path(QStringLiteral("damaged.wcfg"));
    test::writeFile(damaged, "<Gridwright_Preferences><PerUserRoam>");
    const struct
    {
        QStringList args;
        int code;
    } failures[] = {
        {{QStringLiteral("config"), QStringLiteral("import"), damaged}, 1},
        {{QStringLiteral("config"), QStringLiteral("import"), to.path(QStringLiteral("missing.wcfg"))}, 1},
        {{QStringLiteral("config"), QStringLiteral("export"), to.path(QStringLiteral("no/such/folder/x.wcfg"))}, 1},
        {{QStringLiteral("config"), QStringLiteral("export")}, 2},
        {{QStringLiteral("config"), QStringLiteral("send"), file}, 2},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cliWithSettings(to, f.args);
        EXPECT_EQ(run.code, f.code);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("gridwright-cli: "))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    }
    EXPECT_TRUE(cli({QStringLiteral("--help")}).out.contains(QStringLiteral("config import FILE")));
}

} // namespace
} // namespace gw

#include "core/web/WebPage.h"
#include "support/TestPictures.h"
#include "support/TestPuzzles.h"

namespace gw {
namespace {

// A program folder with small templates and the player's files for the
// web command, a collection with two puzzles (the second's title holds
// characters a file name must not, and markup) and an output folder.
struct WebCli
{
    test::ConfigSandbox sandbox;
    QString program = sandbox.path(QStringLiteral("program/"));
    QString collection = sandbox.path(QStringLiteral("Puzzles.gw3"));
    QString out = sandbox.path(QStringLiteral("web"));

    WebCli()
    {
        QDir().mkpath(program);
        test::writeFile(program + WebPage::PlayableTemplateName,
            "<title><!---#TITLE#---></title>\n<!---#PN_FILE#--->\n  <!---#PN_AUTHOR#--->\n"
            "<script><!---#PUZZLEDATA#---></script>\n");
        test::writeFile(program + WebPage::PrintableTemplateName, "<!---#PUZZLEFILE#--->\n");
        for (const QString &name : {WebPage::PlayerScript, WebPage::PlayerStyle, WebPage::WinPicture})
            test::writeFile(program + name, name.toUtf8());
        EXPECT_TRUE(PuzzleCollectionFile(collection).append(test::printablePuzzle()));
        EXPECT_TRUE(PuzzleCollectionFile(collection)
                        .append(test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Who? <b>"))));
    }
    CliRun web(const QString &file, const QString &number, const QStringList &more = {})
    {
        return cliWithSettings(
            sandbox, QStringList{QStringLiteral("web"), file, number, QStringLiteral("--out"), out} + more);
    }
    QStringList lines(const QString &text) const { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QString at(const QString &name) const { return out + QLatin1Char('/') + name; }
};

// Web pages from the command line: every file written is listed, the page
// first, and the printable page has a name of its own beside the playable
// one.
TEST(Cli, WebWritesPlayableAndPrintablePages)
{
    WebCli w;
    CliRun run = w.web(w.collection, QStringLiteral("1"));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString page = w.at(QStringLiteral("Who b.htm"));
    EXPECT_EQ(w.lines(run.out),
        QStringList({page, w.at(QStringLiteral("Who b.gw3")), w.at(QStringLiteral("crossword-player.js")),
            w.at(QStringLiteral("crossword-player.css")), w.at(QStringLiteral("win.png"))}));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QByteArray html = test::readFile(page);
    EXPECT_TRUE(html.startsWith("<title>Who? &lt;b&gt;</title>\n<param name = \"file\" value = \"Who b.gw3\">\n"
                                "<script>"))
        << html.toStdString();
    const QByteArray play = test::readFile(w.at(QStringLiteral("Who b.gw3")));
    EXPECT_TRUE(html.contains(play.toBase64()));
    EXPECT_EQ(test::readFile(w.at(QStringLiteral("crossword-player.js"))), "crossword-player.js");

    // Both kinds of page of one puzzle, side by side.
    run = w.web(w.collection, QStringLiteral("0"));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QByteArray playable = test::readFile(w.at(QStringLiteral("Barnyard.htm")));
    run = w.web(w.collection, QStringLiteral("0"), {QStringLiteral("--printable")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(w.lines(run.out),
        QStringList(
            {w.at(QStringLiteral("Barnyard (printable).htm")), w.at(QStringLiteral("Barnyard (printable).jpg"))}));
    EXPECT_EQ(test::readFile(w.at(QStringLiteral("Barnyard (printable).htm"))),
        "<img src=\"Barnyard (printable).jpg\" alt=\"Barnyard puzzle\">\n");
    EXPECT_EQ(QImage(w.at(QStringLiteral("Barnyard (printable).jpg"))).width(), 640);
    EXPECT_EQ(test::readFile(w.at(QStringLiteral("Barnyard.htm"))), playable) << "the playable page stays";

    // Made again, the files hold what would be written: no question.
    run = w.web(w.collection, QStringLiteral("0"));
    EXPECT_EQ(run.code, 0) << run.err.toStdString();

    // Failures end in one line and exit status 1 (2 for a wrong command line).
    const QString empty = w.sandbox.path(QStringLiteral("empty.htm"));
    test::writeFile(empty, "");
    const QString key = w.sandbox.path(QStringLiteral("id_rsa"));
    test::writeFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n");
    const struct
    {
        QStringList args;
        int code;
        const char *says;
    } failures[] = {
        {{QStringLiteral("0"), QStringLiteral("--template"), w.sandbox.path(QStringLiteral("none.htm"))}, 1,
            "Error: The template file does not exist: "},
        {{QStringLiteral("0"), QStringLiteral("--template"), empty}, 1, "Warning: The Template File is empty."},
        {{QStringLiteral("0"), QStringLiteral("--template"), key}, 1,
            "Error: The file is not a playable page template"},
        {{QStringLiteral("5")}, 1, "holds 2 puzzles"},
    };
    for (const auto &f : failures) {
        run = w.web(w.collection, f.args.first(), f.args.mid(1));
        EXPECT_EQ(run.code, f.code) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(f.says))) << run.err.toStdString();
    }
    run = cliWithSettings(w.sandbox, {QStringLiteral("web"), w.collection, QStringLiteral("0")});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String("usage: gridwright-cli web"))) << run.err.toStdString();
}

// What a page made on the command line offers: nothing beyond typing by
// default, checking, giving up and the timer each on its own option, all
// three with --full.
TEST(Cli, WebOffersCheckingGivingUpAndTheTimerOnRequest)
{
    WebCli w;
    test::writeFile(w.program + WebPage::PlayableTemplateName,
        "<title><!---#TITLE#---></title>\n  <!---#PN_NOSOLVE#--->\n  <!---#PN_NOGIVEUP#--->\n"
        "  <!---#PN_USETIMER#--->\n<script><!---#PUZZLEDATA#---></script>\n");
    const auto param = [](const char *name, bool on) {
        return QStringLiteral("<param name = \"%1\" value = \"%2\">")
            .arg(QLatin1String(name), on ? QStringLiteral("true") : QStringLiteral("false"));
    };
    const struct
    {
        QStringList options;
        bool check, reveal, timer;
    } cases[] = {
        {{}, false, false, false},
        {{QStringLiteral("--check")}, true, false, false},
        {{QStringLiteral("--reveal")}, false, true, false},
        {{QStringLiteral("--timer")}, false, false, true},
        {{QStringLiteral("--check"), QStringLiteral("--timer")}, true, false, true},
        {{QStringLiteral("--full")}, true, true, true},
    };
    for (const auto &c : cases) {
        const CliRun run = w.web(w.collection, QStringLiteral("0"), c.options + QStringList{QStringLiteral("--yes")});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString html = QString::fromUtf8(test::readFile(w.at(QStringLiteral("Barnyard.htm"))));
        const QString name = c.options.join(QLatin1Char(' '));
        EXPECT_TRUE(html.startsWith(QStringLiteral("<title>Barnyard</title>"))) << html.toStdString();
        EXPECT_TRUE(html.contains(param("nosolve", !c.check))) << name.toStdString() << html.toStdString();
        EXPECT_TRUE(html.contains(param("nogiveup", !c.reveal))) << name.toStdString();
        EXPECT_TRUE(html.contains(param("usetimer", c.timer))) << name.toStdString();
    }
}

// The command line never asks: a file in the folder that is not the page's
// own is replaced only with --yes, the collection the puzzle comes from
// never, and a missing picture is left out and said.
TEST(Cli, WebReplacesOnlyWithYesAndNeverTheCollection)
{
    WebCli w;
    // A collection named like one of its puzzles, the page made beside it.
    QDir().mkpath(w.out);
    const QString forest = w.at(QStringLiteral("Forest Walk.gw3"));
    ASSERT_TRUE(PuzzleCollectionFile(forest).append(
        test::printablePuzzle(QStringLiteral("Walks"), QStringLiteral("Forest Walk"))));
    ASSERT_TRUE(
        PuzzleCollectionFile(forest).append(test::printablePuzzle(QStringLiteral("Walks"), QStringLiteral("Hills"))));
    const QByteArray collection = test::readFile(forest);
    for (const QStringList &more : {QStringList(), QStringList{QStringLiteral("--yes")}}) {
        const CliRun run = w.web(forest, QStringLiteral("0"), more);
        EXPECT_EQ(run.code, 1) << run.out.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("the puzzle collection the page is made from")))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(test::readFile(forest), collection);
    EXPECT_FALSE(QFileInfo::exists(w.at(QStringLiteral("Forest Walk.htm"))));

    // Another file named like the play file: refused, then replaced with --yes.
    test::writeFile(w.at(QStringLiteral("Barnyard.gw3")), "someone's file");
    CliRun run = w.web(w.collection, QStringLiteral("0"));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
        QStringLiteral("gridwright-cli: These files already exist beside the page; nothing was written:   ")
            + w.at(QStringLiteral("Barnyard.gw3")) + QStringLiteral(" (--yes replaces them)\n"));
    EXPECT_FALSE(run.err.contains(QLatin1String("continue?")));
    EXPECT_EQ(test::readFile(w.at(QStringLiteral("Barnyard.gw3"))), "someone's file");
    EXPECT_FALSE(QFileInfo::exists(w.at(QStringLiteral("Barnyard.htm"))));
    run = w.web(w.collection, QStringLiteral("0"), {QStringLiteral("--yes")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(test::readFile(w.at(QStringLiteral("Barnyard.gw3"))).size(), PuzzleRecord::Size);

    // Pictures: a real one is copied and listed, a missing one and a file
    // that is no picture are left out and said; no question.
    const QString photo = w.sandbox.path(QStringLiteral("pictures/photo.png"));
    const QString key = w.sandbox.path(QStringLiteral("id_rsa"));
    QDir().mkpath(QFileInfo(photo).absolutePath());
    test::writeFile(photo, test::pictureBytes("PNG"));
    test::writeFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    test::writeFile(w.at(QStringLiteral("index.html")), "the user's index");
    const QString pictured = w.sandbox.path(QStringLiteral("Pictured.gw3"));
    ASSERT_TRUE(PuzzleCollectionFile(pictured).append(
        test::withPictures(test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Pictured")),
            {photo, key, QStringLiteral("/nonexistent/index.html")})));
    run = w.web(pictured, QStringLiteral("0"));
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(w.lines(run.out).contains(w.at(QStringLiteral("photo.png")))) << run.out.toStdString();
    EXPECT_EQ(w.lines(run.err),
        QStringList({QStringLiteral("gridwright-cli: picture not copied: ") + key + QStringLiteral(": Not a picture"),
            QStringLiteral("gridwright-cli: picture not copied: /nonexistent/index.html: not found")}));
    EXPECT_FALSE(QFileInfo::exists(w.at(QStringLiteral("id_rsa"))));
    EXPECT_EQ(test::readFile(w.at(QStringLiteral("index.html"))), "the user's index");
}

} // namespace
} // namespace gw
