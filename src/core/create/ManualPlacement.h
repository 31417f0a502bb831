#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace gw {

// Adding words by hand to a finished puzzle: which squares take letters,
// which runs of letters are new words, and how they join the entries.
// Squares are cell indices ((row - 1) * 50 + column).
class ManualPlacement
{
public:
    static constexpr int CellCount = PuzzleRecord::GridSize * PuzzleRecord::GridSize;
    using CellSet = std::bitset<CellCount + 1>;

    // The square just before the first letter and the one just after the
    // last letter of every entry 1..WordCount, in its direction, where that
    // square lies inside the puzzle. Nothing may be typed there, so no word
    // grows longer.
    static CellSet endSquares(const PuzzleRecord &record);

    // Whether a square can be opened for a letter: inside the puzzle, a
    // square of the shape that was empty in `start` (the grid as it was
    // before anything was typed), and not an end square.
    static bool acceptsLetter(const PuzzleRecord &start, const CellSet &ends, int cell);

    // The square's value for what was typed into its letter box: the text
    // trimmed and upper-cased; a space (an empty square) for no text;
    // nothing when it is not one letter A to Z.
    static std::optional<std::uint8_t> squareValue(const QString &typed);

    // A run of two or more letters that starts a word.
    struct Run
    {
        int start = 0;
        bool across = true;
        QString letters;
        friend bool operator==(const Run &, const Run &) = default;
    };

    // Every run of the grid, in reading order of its start square (across
    // before down on the same square), that starts no entry of its
    // direction: across runs are looked up among the entries
    // 1..AcrossCount, down runs among AcrossCount + 1..WordCount.
    static std::vector<Run> newRuns(const PuzzleRecord &record);

    // How a new word is written, the "Case Sensitivity" setting's values.
    enum class LetterCase { Upper = 1, Lower = 2, FirstCapital = 3 };
    static LetterCase letterCase(int setting);
    // The letters in that case: A to Z lowered for Lower; lowered and then
    // the first one upper-cased for FirstCapital (CAT becomes Cat).
    static QString convertCase(const QString &letters, LetterCase letterCase);

    // Why new runs cannot become entries.
    struct Refusal
    {
        enum class Kind { TooManyWords, WordTooLong };
        Kind kind = Kind::TooManyWords;
        int count = 0; // TooManyWords: the entries there would be; WordTooLong: the run's length
        int start = 0; // WordTooLong: the run's start square
    };
    // The entries the record lists: the placed ones (1..WordCount) and the
    // words that did not fit after them, up to the last entry with a word
    // or a clue.
    static int listedEntries(const PuzzleRecord &record);
    // Whether `runs` fit into the record: at most 200 entries in all, the
    // words that did not fit counted too, and no word longer than the word
    // field.
    static std::optional<Refusal> checkRuns(const PuzzleRecord &record, const std::vector<Run> &runs);

    // Adds a run as entry WordCount + 1, used, with the word and the trimmed
    // clue; the words that did not fit move one entry on, so every word of
    // the list stays. False (nothing changed) when the record already lists
    // 200 entries.
    static bool appendEntry(PuzzleRecord &record, const Run &run, const QString &word, const QString &clue);

    // Orders and numbers the entries 1..WordCount as a finished fit has
    // them and recounts the across and down entries.
    static void renumber(PuzzleRecord &record);
};

} // namespace gw
