#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

namespace gw::test {

// A new puzzle on the built-in layout with a category and a title.
inline PuzzleRecord puzzle(const QString &category, const QString &title)
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setCategory(category);
    r.setTitle(title);
    return r;
}

// A generated puzzle on the given layout (the built-in one unless given):
// CAT across, COW and TEA down, on a 3 x 3 grid.
inline PuzzleRecord printablePuzzle(const QString &category = QStringLiteral("Farm"),
    const QString &title = QStringLiteral("Barnyard"), const PageLayout &layout = PageLayout::builtInDefault())
{
    PuzzleRecord r = puzzle(category, title);
    r.setPageLayout(layout);
    r.setGridWidth(3);
    r.setGridHeight(3);
    const char *rows[] = {"CAT", "O E", "W A"};
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col)
            r.setCellAt(row, col, rows[row - 1][col - 1] == ' ' ? 0 : std::uint8_t(rows[row - 1][col - 1]));
    struct Entry
    {
        const char *word;
        const char *clue;
        bool across;
        int number;
        int start;
    };
    const Entry entries[]
        = {{"CAT", "Purring pet", true, 1, 1}, {"COW", "Gives milk", false, 1, 1}, {"TEA", "Hot drink", false, 2, 3}};
    int n = 0;
    for (const Entry &e : entries) {
        ++n;
        r.setWord(n, QString::fromLatin1(e.word));
        r.setClue(n, QString::fromLatin1(e.clue));
        r.setAcross(n, e.across);
        r.setClueNumber(n, std::int16_t(e.number));
        r.setStartCell(n, std::int16_t(e.start));
        r.setWordLength(n, 3);
        r.setUsed(n, true);
    }
    r.setWordCount(3);
    r.setAcrossCount(1);
    r.setDownCount(2);
    r.setGenerated(true);
    return r;
}

// A small generated puzzle on a 3 x 3 grid, its entries out of order:
//   C A T      1 Across CAT, 3 Across R-E,
//   A . O      1 Down CAR, 2 Down TOE;
//   R - E      the middle square is a square of the shape without a letter.
inline PuzzleRecord solvablePuzzle()
{
    PuzzleRecord r = puzzle(QStringLiteral("Tests"), QStringLiteral("Tiny"));
    r.setGridWidth(3);
    r.setGridHeight(3);
    const char *rows[] = {"CAT", "A O", "R-E"};
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col)
            r.setCellAt(row, col, std::uint8_t(rows[row - 1][col - 1]));
    struct Entry
    {
        const char *word;
        const char *clue;
        int start;
        int number;
        bool across;
    };
    const Entry entries[] = {
        {"TOE", "Foot digit", 3, 2, false},
        {"R-E", "Grain, dashed", 101, 3, true},
        {"CAR", "Vehicle", 1, 1, false},
        {"CAT", "Feline", 1, 1, true},
    };
    int i = 0;
    for (const Entry &e : entries) {
        ++i;
        r.setWord(i, QString::fromLatin1(e.word));
        r.setClue(i, QString::fromLatin1(e.clue));
        r.setStartCell(i, std::int16_t(e.start));
        r.setWordLength(i, 3);
        r.setClueNumber(i, std::int16_t(e.number));
        r.setAcross(i, e.across);
        r.setUsed(i, true);
    }
    r.setWordCount(4);
    r.setAcrossCount(2);
    r.setDownCount(2);
    r.setGenerated(true);
    return r;
}

struct Word
{
    const char *text;
    int start;
    bool across;
    int number = 0;
};

// A generated puzzle drawn as rows: '#' is no square, '.' an empty square,
// anything else a letter. The entries are given in record order, the
// across ones first.
inline PuzzleRecord drawn(const std::vector<const char *> &rows, const std::vector<Word> &words)
{
    PuzzleRecord r = test::puzzle(QStringLiteral("Tests"), QStringLiteral("Drawn"));
    int row = 0;
    for (const char *line : rows) {
        ++row;
        const std::string text(line);
        r.setGridWidth(std::int16_t(text.size()));
        for (int c = 1; c <= int(text.size()); ++c) {
            const char ch = text[std::size_t(c - 1)];
            r.setCellAt(row, c, ch == '#' ? 0 : (ch == '.' ? ' ' : std::uint8_t(ch)));
        }
    }
    r.setGridHeight(std::int16_t(row));
    int i = 0;
    int across = 0;
    for (const Word &w : words) {
        ++i;
        r.setWord(i, QString::fromLatin1(w.text));
        r.setClue(i, QStringLiteral("Clue ") + QString::fromLatin1(w.text));
        r.setStartCell(i, std::int16_t(w.start));
        r.setWordLength(i, std::int16_t(std::strlen(w.text)));
        r.setAcross(i, w.across);
        r.setClueNumber(i, std::int16_t(w.number));
        r.setUsed(i, true);
        across += w.across ? 1 : 0;
    }
    r.setWordCount(std::int16_t(i));
    r.setAcrossCount(std::int16_t(across));
    r.setDownCount(std::int16_t(i - across));
    r.setGenerated(true);
    return r;
}

// What does not agree in a created puzzle, empty when it is consistent:
// every placed entry 1..WordCount is spelled by the grid at its place
// (letters compared in capitals), entries 1..AcrossCount run across and the
// rest down, the counts add up, and every letter of the grid belongs to a
// placed entry.
inline QStringList inconsistencies(const PuzzleRecord &r)
{
    QStringList out;
    const int n = r.usedWordCount();
    if (r.acrossCount() + r.downCount() != n)
        out << QStringLiteral("%1 across and %2 down for %3 entries").arg(r.acrossCount()).arg(r.downCount()).arg(n);
    std::vector<bool> covered(2501, false);
    for (int i = 1; i <= n; ++i) {
        if (r.across(i) != (i <= r.acrossCount()))
            out << QStringLiteral("entry %1 (%2) is in the wrong list").arg(i).arg(r.word(i));
        const QString word = r.word(i).toUpper().remove(QLatin1Char(' ')); // a blank takes no square
        if (r.wordLength(i) != word.size())
            out << QStringLiteral("entry %1 (%2) has length %3").arg(i).arg(word).arg(r.wordLength(i));
        for (int k = 0; k < word.size(); ++k) {
            const int cell = r.startCell(i) + k * (r.across(i) ? 1 : 50);
            if (cell < 1 || cell > 2500 || QChar(r.cell(cell)) != word[k]) {
                out << QStringLiteral("entry %1 (%2) is not in the grid").arg(i).arg(word);
                break;
            }
            covered[std::size_t(cell)] = true;
        }
    }
    for (int cell = 1; cell <= 2500; ++cell) {
        const std::uint8_t v = r.cell(cell);
        if (v != 0 && v != ' ' && !covered[std::size_t(cell)])
            out << QStringLiteral("the letter %1 in cell %2 belongs to no entry").arg(QChar(v)).arg(cell);
    }
    return out;
}

} // namespace gw::test
