#include "core/puzzle/GwkFile.h"

#include "core/io/ByteFields.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

namespace G = GwkFormat;
using BF = ByteFields;

// A small older-format puzzle: a 5 x 5 grid with CAT across and CUP down.
QByteArray oldPuzzle()
{
    std::array<std::uint8_t, G::Size> b{};
    BF::setShortString(b, G::Title, 35, QStringLiteral("Old Times"));
    BF::setI16(b, G::GridSize, 5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            b[G::Grid + std::size_t(cellIndex(r, c) - 1)] = ' ';
    const char *across = "CAT";
    for (int j = 0; j < 3; ++j)
        b[G::Grid + std::size_t(cellIndex(1, 1 + j) - 1)] = std::uint8_t(across[j]);
    b[G::Grid + std::size_t(cellIndex(2, 1) - 1)] = 'U';
    b[G::Grid + std::size_t(cellIndex(3, 1) - 1)] = 'P';
    BF::setI16(b, G::WordCount, 2);
    BF::setI16(b, G::AcrossCount, 1);
    BF::setI16(b, G::DownCount, 1);
    BF::setShortString(b, G::Words, 30, QStringLiteral("CAT"));
    BF::setShortString(b, G::Words + 31, 30, QStringLiteral("CUP"));
    BF::setShortString(b, G::Clues, 100, QString(100, QLatin1Char('m')));
    BF::setShortString(b, G::Clues + 101, 100, QStringLiteral("Drink from it"));
    BF::setI16(b, G::StartCell, 1);
    BF::setI16(b, G::StartCell + 2, 1);
    BF::setI16(b, G::WordLength, 3);
    BF::setI16(b, G::WordLength + 2, 3);
    BF::setI16(b, G::ClueNumber, 1);
    BF::setI16(b, G::ClueNumber + 2, 1);
    b[G::Across] = 1;
    // A third word beyond the count is not carried over.
    BF::setShortString(b, G::Words + 62, 30, QStringLiteral("GHOST"));
    return test::toByteArray(b);
}

QByteArray gwkFile(const QByteArray &text, const QByteArray &puzzle)
{
    return QByteArray("GWK") + char(text.size()) + text + puzzle;
}

TEST(GwkFile, ConvertsIntoAGeneratedPuzzle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.GWK"));
    test::writeFile(path, gwkFile("some text", oldPuzzle()));
    const auto gwk = GwkFile::read(path);
    ASSERT_TRUE(gwk);

    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setShowLetterCount(true);
    r.setWord(3, QStringLiteral("stale"));
    r.setUsed(3, true);
    r.setBonusQuestion(QStringLiteral("old"));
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
    const auto missing = GwkFile::read(dir.filePath(QStringLiteral("absent.gwk")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ImportError::Kind::Io);
}

} // namespace
} // namespace gw
