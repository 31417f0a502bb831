#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace gw {

// The solving state of one puzzle: the answer grid, what the solver typed,
// the cursor with its direction, and the checks. Cells are the record's
// cell indices ((row - 1) * 50 + column). Only cells of placed words take
// letters; a word's letter that is one of the separator characters is
// shown from the start and never typed.
class PlayBoard
{
public:
    enum class Direction { Across, Down };

    struct Word
    {
        int entry = 0; // record entry 1..200
        int number = 0;
        Direction direction = Direction::Across;
        QString clue;
        std::vector<int> cells;
    };

    struct CheckResult
    {
        int right = 0;
        int wrong = 0;
        int empty = 0;
    };

    PlayBoard() = default;
    PlayBoard(const PuzzleRecord &record, const QString &separators);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    static constexpr int cellAt(int row, int column) { return (row - 1) * 50 + column; }
    static constexpr int rowOf(int cell) { return (cell - 1) / 50 + 1; }
    static constexpr int columnOf(int cell) { return (cell - 1) % 50 + 1; }

    // The words: across first, then down, each by number (the Tab order).
    const std::vector<Word> &words() const { return m_words; }

    // What a cell is.
    bool isLetterCell(int cell) const; // part of a placed word
    bool isShapeSquare(int cell) const; // a square of the shape without a word
    bool isSeparator(int cell) const;
    bool isEditable(int cell) const { return isLetterCell(cell) && !isSeparator(cell); }
    QChar answer(int cell) const;
    // What the cell shows: the typed letter, or the separator; a null QChar
    // when empty.
    QChar shown(int cell) const;
    int number(int cell) const; // 0 when no word starts there
    bool isMarkedWrong(int cell) const { return inRange(cell) && m_wrong[std::size_t(cell)]; }
    bool isRevealed(int cell) const { return inRange(cell) && m_revealed[std::size_t(cell)]; }
    // The word through a cell in a direction, or -1.
    int wordAt(int cell, Direction direction) const;

    // The cursor.
    int cursor() const { return m_cursor; }
    Direction direction() const { return m_direction; }
    int currentWord() const { return wordAt(m_cursor, m_direction); }
    // Moves the cursor to a letter cell; keeps the direction when a word
    // runs that way through it.
    void setCursor(int cell);
    void setDirection(Direction direction);
    // A click: on the cursor's cell it turns the direction, elsewhere it
    // moves there.
    void click(int cell);
    // Turns the direction when a word of the other direction runs through
    // the cursor.
    void toggleDirection();
    // An arrow key: across the direction it first turns the cursor,
    // otherwise it moves to the next letter cell that way.
    void arrow(int rowStep, int columnStep);
    // Tab and Shift+Tab: the first empty square of the next or previous
    // word (its first square when it is full), wrapping.
    void nextWord();
    void previousWord();
    void selectWord(int word);

    // Typing: the letter already in the cursor's cell is stepped over (its
    // marks stay), any other is written; then on to the next square of the
    // word that can be typed (the last square stays put), or with
    // skipFilled to the next empty square after it when there is one.
    // Letters are stored upper case. Returns false for a character the
    // puzzle cannot hold.
    bool type(QChar c);
    // Whether typing jumps over squares already filled (off by default, so
    // that a word typed whole lands in its own squares).
    void setSkipFilled(bool skip) { m_skipFilled = skip; }
    bool skipFilled() const { return m_skipFilled; }
    // Backspace clears the cursor's cell, or when it is empty the one
    // before it in the word (moving there); Delete clears the cursor's cell.
    void backspace();
    void deleteLetter();

    // Checks mark wrong letters (right ones stay); typing over a mark
    // clears it.
    CheckResult checkLetter();
    CheckResult checkWord();
    CheckResult checkPuzzle();
    void revealLetter();
    void revealWord();
    // Fills every square with its answer (giving up).
    void revealAll();
    // Empties the grid.
    void clear();

    bool isFull() const;
    bool isSolved() const;
    // Whether any square was revealed.
    bool anyRevealed() const;

    // The typed letters, one byte per cell 1..2500 (0 = empty), and the
    // revealed squares; for keeping progress.
    QByteArray letters() const;
    QByteArray revealedMask() const;
    // Takes saved letters back; false (and nothing changed) when they do
    // not fit this puzzle.
    bool restore(const QByteArray &letters, const QByteArray &revealed);

private:
    static bool inRange(int cell) { return cell >= 1 && cell <= 2500; }
    CheckResult check(const std::vector<int> &cells);
    void reveal(const std::vector<int> &cells);
    void moveWithinWord(int step);
    void goToWord(int word);

    int m_rows = 0;
    int m_columns = 0;
    std::vector<Word> m_words;
    std::vector<std::uint8_t> m_answer = std::vector<std::uint8_t>(2501, 0);
    std::vector<std::uint8_t> m_square = std::vector<std::uint8_t>(2501, 0);
    std::vector<std::uint8_t> m_typed = std::vector<std::uint8_t>(2501, 0);
    std::vector<bool> m_separator = std::vector<bool>(2501, false);
    std::vector<bool> m_wrong = std::vector<bool>(2501, false);
    std::vector<bool> m_revealed = std::vector<bool>(2501, false);
    std::vector<int> m_number = std::vector<int>(2501, 0);
    int m_cursor = 0;
    bool m_skipFilled = false;
    Direction m_direction = Direction::Across;
};

} // namespace gw
