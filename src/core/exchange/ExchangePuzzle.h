#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QString>
#include <QStringList>

#include <tl/expected.hpp>

#include <vector>

namespace gw {

// One clue of a puzzle as the crossword exchange formats (ipuz, .puz) see
// it: a number, a direction and the text, and where its answer lies.
struct ExchangeClue
{
    int number = 0;
    bool across = true;
    QString clue;
    // The answer's first square (counted from 0) and its number of squares.
    int row = 0;
    int column = 0;
    int length = 0;
    // The answer as Gridwright keeps it: the grid letters, with a space
    // between the parts of a multi-word answer.
    QString answer;
    // The word lengths of the answer ("3,5"; "10" for WELL-KNOWN, whose
    // hyphen fills a square); empty when the puzzle shows no letter counts.
    QString enumeration;
};

// A filled crossword between Gridwright's record and the exchange formats.
// `cells` holds width × height squares row by row: a null QChar outside the
// shape, a space for a square of the shape without a letter (a block in the
// formats), any other character a letter square.
struct ExchangePuzzle
{
    int width = 0;
    int height = 0;
    QString cells;
    // By number, across before down at the same number.
    std::vector<ExchangeClue> clues;
    QString title;
    QString notes; // the bonus question
    bool showLetterCount = false;
    // What a file may hold beyond the record: read so that an import can
    // say what it leaves out. Exports leave them empty.
    QString author;
    QString copyright;
    int circledSquares = 0;
    int shadedSquares = 0;

    QChar cell(int row, int column) const;
    bool isLetter(int row, int column) const;
};

// A run of two letters or more: the squares of one answer.
struct GridRun
{
    int number = 0;
    bool across = true;
    int row = 0;
    int column = 0;
    int length = 0;
};

// The answers of a letter grid with the usual crossword numbering: a letter
// square that starts an across or down run of two letters or more gets the
// next number in reading order. The runs come by number, across before down.
std::vector<GridRun> gridRuns(const ExchangePuzzle &puzzle);

// The numbers of gridRuns() by square (width × height, 0 where none starts).
std::vector<int> gridNumbers(const ExchangePuzzle &puzzle, const std::vector<GridRun> &runs);

// The largest grid, the most words, the longest word and clue a record
// holds: an imported puzzle beyond them is refused.
inline constexpr int MaxExchangeGrid = 50;
inline constexpr int MaxExchangeWordLetters = 30;
inline constexpr int MaxExchangeClue = 150;

// A generated puzzle as the formats see it: its used words with their
// numbers and letters as the grid holds them. Refused (with the message)
// when the puzzle was never generated, or when a word and the grid disagree
// (a one-letter word, a word the grid does not spell, a run of letters that
// is no word of the puzzle).
tl::expected<ExchangePuzzle, QString> exchangeFromRecord(const PuzzleRecord &record);

// A puzzle read from an exchange file (cells and numbered clues, answers
// not yet read) as a generated record: the grid, every clue with its answer
// read from the grid along its run, all words used, the numbers, the notes
// as the bonus question, the title and `layout` as page layout. Line breaks
// and tabs in the texts become spaces. Refused (with the message, nothing
// built) when the grid is larger than 50 × 50, a clue has no run or a run
// no clue, there are more than 200 words, a word is longer than 30 letters,
// a clue longer than 150 characters, or the title or a clue holds a
// character Gridwright cannot store (the message names the field and the
// character). The notes never refuse a puzzle: characters Gridwright cannot
// store are left out of them. `warnings`, when given, receives one sentence
// for each thing the record could not keep: a title or notes cut to their
// fields, characters left out of the notes, the author, the copyright,
// circled and shaded squares.
tl::expected<PuzzleRecord, QString> recordFromExchange(
    const ExchangePuzzle &puzzle, const PageLayout &layout, QStringList *warnings = nullptr);

} // namespace gw
