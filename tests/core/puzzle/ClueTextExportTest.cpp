/*
 * Checks that the clue text export lists across entries, then down entries, under fixed ACROSS and
 * DOWN headings with one empty line between them, showing either the clues or the answer words.
 * Each test starts from the shared printable puzzle and changes clues, used flags or the across
 * count to pick what appears. The last test checks that the file writer encodes text as
 * Windows-1252 and ends every line with CR LF.
 */
#include "core/puzzle/ClueTextExport.h"

#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Column = ClueTextExport::Column;

TEST(ClueTextExport, ListsAcrossThenDownWithFixedHeadings)
{
    PuzzleRecord r = test::printablePuzzle();
    // Entry 2 is the first down entry, so the changed clue appears as down 1 and must keep its
    // accented letter.
    r.setClue(2, QStringLiteral("Caf\u00e9 moo"));
    EXPECT_EQ(ClueTextExport::lines(r, Column::Clues),
        (QStringList{QStringLiteral("ACROSS"), QStringLiteral("1. Purring pet"), QString(), QStringLiteral("DOWN"),
            QStringLiteral("1. Caf\u00e9 moo"), QStringLiteral("2. Hot drink")}));
    EXPECT_EQ(ClueTextExport::lines(r, Column::Words),
        (QStringList{QStringLiteral("ACROSS"), QStringLiteral("1. CAT"), QString(), QStringLiteral("DOWN"),
            QStringLiteral("1. COW"), QStringLiteral("2. TEA")}));
}

TEST(ClueTextExport, DownEntriesEndAtTheLastUsedOne)
{
    struct Case
    {
        const char *name;
        std::vector<bool> used; // entries 1..3
        int across;
        QStringList lines;
    };
    // Each case sets the used flags of entries 1 to 3 and the across count, then gives the exact
    // lines expected.
    const Case cases[] = {
        {"an unused last entry is left out", {true, true, false}, 1,
            {QStringLiteral("ACROSS"), QStringLiteral("1. CAT"), QString(), QStringLiteral("DOWN"),
                QStringLiteral("1. COW")}},
        {"an unused entry before a used one stays", {true, false, true}, 1,
            {QStringLiteral("ACROSS"), QStringLiteral("1. CAT"), QString(), QStringLiteral("DOWN"),
                QStringLiteral("1. COW"), QStringLiteral("2. TEA")}},
        {"no across words", {true, true, true}, 0,
            {QStringLiteral("ACROSS"), QString(), QStringLiteral("DOWN"), QStringLiteral("1. CAT"),
                QStringLiteral("1. COW"), QStringLiteral("2. TEA")}},
    };
    for (const Case &c : cases) {
        PuzzleRecord r = test::printablePuzzle();
        for (int i = 1; i <= 3; ++i)
            r.setUsed(i, c.used[std::size_t(i - 1)]);
        // The across count decides where the headings split the entries. With 0, all three land
        // under DOWN, yet they read 1, 1, 2, so the numbers are not a running count inside each
        // heading.
        r.setAcrossCount(std::int16_t(c.across));
        EXPECT_EQ(ClueTextExport::lines(r, Column::Words), c.lines) << c.name;
    }
}

TEST(ClueTextExport, WritesWindows1252LinesEndedByCrLf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clues.txt"));
    // Pre-filling the file with 5000 bytes shows that the writer replaces the old content and
    // leaves no tail behind.
    test::writeFile(file, QByteArray(5000, 'x'));
    PuzzleRecord r = test::printablePuzzle();
    r.setClue(1, QStringLiteral("Caf\u00e9"));
    ASSERT_TRUE(ClueTextExport::writeFile(file, r, Column::Clues));
    // The é becomes the single byte 0xE9, and the empty separator line is a bare CR LF.
    EXPECT_EQ(
        test::readFile(file), QByteArray("ACROSS\r\n1. Caf\xe9\r\n\r\nDOWN\r\n1. Gives milk\r\n2. Hot drink\r\n"));

    // A folder that does not exist makes the write fail, and the failure carries a message.
    const auto refused = ClueTextExport::writeFile(dir.filePath(QStringLiteral("missing/clues.txt")), r, Column::Words);
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().message.isEmpty());
}

} // namespace
} // namespace gw
