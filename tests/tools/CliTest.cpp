// The command-line tool from the outside: create a puzzle, then read the
// collection file it wrote.
#include "core/puzzle/PuzzleCollectionFile.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(Cli, RendersPagesAsPicturesAndVectorFiles)
{
    QTemporaryDir dir;
    const QString words = dir.filePath(QStringLiteral("w.txt"));
    test::writeFile(
        words, "GIRAFFE: Tallest animal\nZEBRA: Striped horse\nTIGER: Striped cat\nOTTER: Playful swimmer\n");
    const QString collection = dir.filePath(QStringLiteral("c.gw3"));
    ASSERT_EQ(cli({QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"),
                      QStringLiteral("11x11"), QStringLiteral("--out"), collection, QStringLiteral("--title"),
                      QStringLiteral("Savanna"), QStringLiteral("--seed"), QStringLiteral("3")})
                  .code,
        0);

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
    EXPECT_EQ(draft.code, 2);
    EXPECT_TRUE(draft.err.contains(QStringLiteral("A puzzle has never been generated for this word/clue list. "
                                                  "Please create the puzzle first")));
}

TEST(Cli, BadInputGivesOneLineAndExitTwo)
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
    const QStringList cases[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("create"), QStringLiteral("--words"), words},
        {QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("0x5"),
            QStringLiteral("--out"), out},
        {QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("2x2"),
            QStringLiteral("--out"), out},
        {QStringLiteral("create"), QStringLiteral("--words"), tooMany, QStringLiteral("--shape"), QStringLiteral("9x9"),
            QStringLiteral("--out"), out},
        {QStringLiteral("create"), QStringLiteral("--words"), chinese, QStringLiteral("--shape"), QStringLiteral("9x9"),
            QStringLiteral("--out"), out},
        {QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), words,
            QStringLiteral("--out"), out},
        {QStringLiteral("create"), QStringLiteral("--words"), words, QStringLiteral("--shape"), QStringLiteral("9x9"),
            QStringLiteral("--out"), out, QStringLiteral("--fit"), QStringLiteral("7")},
        {QStringLiteral("list"), dir.filePath(QStringLiteral("absent.gw3"))},
        {QStringLiteral("show"), out, QStringLiteral("x")},
    };
    for (const QStringList &args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.code, 2) << args.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("gridwright-cli: "))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out)) << "nothing was written";
}

} // namespace
} // namespace gw
