/*
 * Checks the reader for the old GWK puzzle format and its conversion into a current puzzle record.
 * A GWK file is the marker "GWK", a length byte, a text of that length and then the fixed-size
 * puzzle block, which the test helper builds. The first test converts into a record that already
 * holds other values, to show which fields are overwritten, which are cleared and which are kept.
 * The second test feeds truncated or mismarked files and expects a Corrupt error, while a missing
 * file gives an Io error.
 */
#include "core/puzzle/GwkFile.h"

#include "support/OldPuzzleFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::gwkFile;
using test::oldPuzzle;

TEST(GwkFile, ConvertsIntoAGeneratedPuzzle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.GWK"));
    test::writeFile(path, gwkFile("some text", oldPuzzle()));
    const auto gwk = GwkFile::read(path);
    ASSERT_TRUE(gwk);

    // The record is filled with values the old format lacks (letter count flag, page layout), and
    // with a stale entry 3, before conversion.
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setShowLetterCount(true);
    r.setWord(3, QStringLiteral("stale"));
    r.setUsed(3, true);
    r.setBonusQuestion(QStringLiteral("old"));
    // The version suffix is cut to five characters, so " v 5.0a" is stored as " v 5.".
    gwk->convertInto(r, QStringLiteral(" v 5.0a"));

    EXPECT_EQ(r.versionTag(), QStringLiteral(" v 5."));
    EXPECT_EQ(r.title(), QStringLiteral("Old Times"));
    EXPECT_EQ(r.category(), QStringLiteral("Version 2.0 Puzzles"));
    EXPECT_TRUE(r.bonusQuestion().isEmpty());
    EXPECT_EQ(r.gridWidth(), 5);
    EXPECT_EQ(r.gridHeight(), 5);
    EXPECT_EQ(r.wordCount(), 2);
    EXPECT_EQ(r.acrossCount(), 1);
    EXPECT_EQ(r.downCount(), 1);
    // cellAt takes row, then column.
    EXPECT_EQ(r.cellAt(1, 2), 'A');
    EXPECT_EQ(r.cellAt(3, 1), 'P');
    EXPECT_EQ(r.cellAt(5, 5), ' ');
    EXPECT_EQ(r.word(2), QStringLiteral("CUP"));
    EXPECT_EQ(r.clue(1), QString(100, QLatin1Char('m')));
    EXPECT_EQ(r.clue(2), QStringLiteral("Drink from it"));
    EXPECT_TRUE(r.across(1));
    EXPECT_FALSE(r.across(2));
    EXPECT_EQ(r.wordLength(2), 3);
    EXPECT_TRUE(r.used(1) && r.used(2));
    EXPECT_FALSE(r.used(3));
    // The old puzzle has two words, so entry 3 beyond the count is emptied and marked unused.
    EXPECT_TRUE(r.word(3).isEmpty()) << "entries after the count are emptied";
    EXPECT_TRUE(r.generated());
    EXPECT_TRUE(r.canBeOutput());
    EXPECT_TRUE(r.showLetterCount()) << "fields the old format lacks are kept";
    EXPECT_EQ(r.pageLayout(), PageLayout::builtInDefault());
}

TEST(GwkFile, CorruptFilesAreRefused)
{
    QTemporaryDir dir;
    const QByteArray puzzle = oldPuzzle();
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The cases cover each point where the read can run out: before the marker, at the marker, at
    // the length byte, inside the text (200 claimed, 50 present) and one byte short of the puzzle
    // block.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"two bytes", QByteArray("GW")},
        {"wrong marker", QByteArray("GW3") + char(0) + puzzle},
        {"no length byte", QByteArray("GWK")},
        {"text longer than the file", QByteArray("GWK") + char(200) + QByteArray(50, 'x')},
        {"one byte short", gwkFile("abc", puzzle.left(puzzle.size() - 1))},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        test::writeFile(path, c.bytes);
        const auto result = GwkFile::read(path);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().kind, ImportError::Kind::Corrupt) << c.name;
    }
    // A file that cannot be opened is an Io error, not Corrupt.
    const auto missing = GwkFile::read(dir.filePath(QStringLiteral("absent.gwk")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ImportError::Kind::Io);
}

} // namespace
} // namespace gw
