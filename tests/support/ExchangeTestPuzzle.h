#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/text/Cp1252.h"

#include <QStringList>

namespace gw::test {

// A small generated puzzle as a fit leaves it. Rows: a letter, '#' a square
// of the shape without a letter, '_' outside the shape.
//
//   C A T #     1 Across CAT      1 Down CAB
//   A _ O #     3 Across BO XY    2 Down TOX
//   B O X Y
//
// An entry that could not be placed follows the four used ones.
inline PuzzleRecord exchangeTestPuzzle()
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setTitle(QStringLiteral("Tiny"));
    r.setCategory(QStringLiteral("Small"));
    r.setBonusQuestion(QStringLiteral("Which animal?"));
    r.setShowLetterCount(true);
    const QStringList rows{QStringLiteral("CAT#"), QStringLiteral("A_O#"), QStringLiteral("BOXY")};
    r.setGridWidth(4);
    r.setGridHeight(3);
    for (int k = 1; k <= 2500; ++k)
        r.setCell(k, 0);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            const QChar ch = rows[row][column];
            r.setCellAt(row + 1, column + 1,
                ch == QLatin1Char('_')       ? 0
                    : ch == QLatin1Char('#') ? 0x20
                                             : Cp1252::encodeChar(ch));
        }
    }
    struct Entry
    {
        const char *word;
        const char *clue;
        int start;
        int length;
        int number;
        bool across;
    };
    const Entry entries[] = {
        {"CAT", "Feline", 1, 3, 1, true},
        {"BO XY", "Two pairs", 101, 4, 3, true},
        {"CAB", "Taxi", 1, 3, 1, false},
        {"TOX", "Poison, briefly", 3, 3, 2, false},
    };
    int i = 0;
    for (const Entry &e : entries) {
        ++i;
        r.setWord(i, QString::fromLatin1(e.word));
        r.setClue(i, QString::fromLatin1(e.clue));
        r.setStartCell(i, std::int16_t(e.start));
        r.setWordLength(i, std::int16_t(e.length));
        r.setClueNumber(i, std::int16_t(e.number));
        r.setAcross(i, e.across);
        r.setUsed(i, true);
    }
    r.setWord(5, QStringLiteral("ZEBRA"));
    r.setClue(5, QStringLiteral("Not placed"));
    r.setWordCount(4);
    r.setAcrossCount(2);
    r.setDownCount(2);
    r.setGenerated(true);
    return r;
}

} // namespace gw::test
