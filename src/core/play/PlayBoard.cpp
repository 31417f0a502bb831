/*
 * Holds a crossword being solved. The constructor turns each used entry of a PuzzleRecord into a
 * word, which is a list of cell numbers 1..2500 stepping 1 across and 50 down. It also copies the
 * answer bytes into per-cell arrays. Typed letters, wrong marks and revealed marks live in
 * parallel per-cell arrays that typing, checking and revealing update together. The cursor is a
 * cell plus a direction, and the moves keep a direction in which some word passes through the
 * cursor. letters, revealedMask and restore turn the typed state into 2500-byte strings and back.
 */
#include "core/play/PlayBoard.h"

#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"

#include <algorithm>

namespace gw {

PlayBoard::PlayBoard(const PuzzleRecord &record, const QString &separators)
    : m_rows(record.usedGridHeight())
    , m_columns(record.usedGridWidth())
{
    const QByteArray separatorBytes = Cp1252::encode(separators);
    // A cell counts as in the grid only within the used rows and columns, so a word can't run into
    // the unused part of the 50 × 50 cell numbering.
    const auto inGrid = [&](int cell) { return inRange(cell) && rowOf(cell) <= m_rows && columnOf(cell) <= m_columns; };
    for (int i = 1; i <= record.usedWordCount(); ++i) {
        if (!record.used(i))
            continue;
        Word w;
        w.entry = i;
        w.number = record.clueNumber(i);
        w.direction = record.across(i) ? Direction::Across : Direction::Down;
        w.clue = record.clue(i);
        const int step = record.across(i) ? 1 : 50;
        const int length = std::clamp<int>(record.wordLength(i), 0, 50);
        for (int k = 0; k < length; ++k) {
            const int cell = record.startCell(i) + step * k;
            // A word running off its row or out of the grid ends there.
            if (!inGrid(cell) || (step == 1 && k > 0 && columnOf(cell) == 1))
                break;
            const std::uint8_t b = record.cell(cell);
            // A NUL or blank cell ends the word early, so a stored length longer than the letters
            // present is cut short.
            if (b == 0 || b == 0x20)
                break;
            w.cells.push_back(cell);
        }
        // A word with no cells is dropped, so every kept word has at least one cell, which
        // goToWord relies on.
        if (w.cells.empty())
            continue;
        for (const int cell : w.cells) {
            m_answer[std::size_t(cell)] = record.cell(cell);
            m_separator[std::size_t(cell)] = separatorBytes.contains(char(record.cell(cell)));
        }
        // When two words start in the same cell, the first in entry order gives that cell its
        // number.
        int &n = m_number[std::size_t(w.cells.front())];
        if (n == 0)
            n = w.number;
        m_words.push_back(std::move(w));
    }
    // Across words come first, then down words, each ordered by clue number. The stable sort keeps
    // equal numbers in entry order, and word indices elsewhere refer to this order.
    std::stable_sort(m_words.begin(), m_words.end(), [](const Word &a, const Word &b) {
        if (a.direction != b.direction)
            return a.direction == Direction::Across;
        return a.number < b.number;
    });
    for (int row = 1; row <= m_rows; ++row) {
        for (int column = 1; column <= m_columns; ++column) {
            const int cell = cellAt(row, column);
            // A shape square holds a nonzero byte but belongs to no word.
            m_square[std::size_t(cell)] = record.cell(cell) != 0 && m_answer[std::size_t(cell)] == 0;
        }
    }
    if (!m_words.empty()) {
        m_direction = m_words.front().direction;
        goToWord(0);
    }
}

bool PlayBoard::isLetterCell(int cell) const { return inRange(cell) && m_answer[std::size_t(cell)] != 0; }

bool PlayBoard::isShapeSquare(int cell) const { return inRange(cell) && m_square[std::size_t(cell)] != 0; }

bool PlayBoard::isSeparator(int cell) const { return inRange(cell) && m_separator[std::size_t(cell)]; }

QChar PlayBoard::answer(int cell) const
{
    return isLetterCell(cell) ? Cp1252::decodeByte(m_answer[std::size_t(cell)]) : QChar();
}

QChar PlayBoard::shown(int cell) const
{
    if (isSeparator(cell))
        return answer(cell);
    if (!isLetterCell(cell) || m_typed[std::size_t(cell)] == 0)
        return {};
    return Cp1252::decodeByte(m_typed[std::size_t(cell)]);
}

int PlayBoard::number(int cell) const { return inRange(cell) ? m_number[std::size_t(cell)] : 0; }

int PlayBoard::wordAt(int cell, Direction direction) const
{
    for (std::size_t w = 0; w < m_words.size(); ++w) {
        const Word &word = m_words[w];
        if (word.direction == direction && std::find(word.cells.begin(), word.cells.end(), cell) != word.cells.end())
            return int(w);
    }
    return -1;
}

void PlayBoard::setCursor(int cell)
{
    // Only letter cells take the cursor. Every letter cell lies in some word, so a flipped
    // direction always has a word through the cell.
    if (!isLetterCell(cell))
        return;
    m_cursor = cell;
    if (wordAt(cell, m_direction) < 0)
        m_direction = m_direction == Direction::Across ? Direction::Down : Direction::Across;
}

void PlayBoard::setDirection(Direction direction)
{
    if (wordAt(m_cursor, direction) >= 0)
        m_direction = direction;
}

void PlayBoard::click(int cell)
{
    if (cell == m_cursor)
        toggleDirection();
    else
        setCursor(cell);
}

void PlayBoard::toggleDirection()
{
    setDirection(m_direction == Direction::Across ? Direction::Down : Direction::Across);
}

void PlayBoard::arrow(int rowStep, int columnStep)
{
    // An arrow in the other direction first only turns the cursor, and only when a word runs that
    // way through it. Otherwise the cursor moves.
    const Direction wanted = columnStep != 0 ? Direction::Across : Direction::Down;
    if (wanted != m_direction && wordAt(m_cursor, wanted) >= 0) {
        m_direction = wanted;
        return;
    }
    int row = rowOf(m_cursor);
    int column = columnOf(m_cursor);
    // Steps over cells that are not letters until it reaches a letter cell. At the grid edge the
    // cursor stays put.
    for (;;) {
        row += rowStep;
        column += columnStep;
        if (row < 1 || row > m_rows || column < 1 || column > m_columns)
            return;
        if (isLetterCell(cellAt(row, column))) {
            setCursor(cellAt(row, column));
            if (wordAt(m_cursor, wanted) >= 0)
                m_direction = wanted;
            return;
        }
    }
}

void PlayBoard::goToWord(int word)
{
    if (word < 0 || word >= int(m_words.size()))
        return;
    const Word &w = m_words[std::size_t(word)];
    m_direction = w.direction;
    int target = 0;
    for (const int cell : w.cells) {
        if (isEditable(cell) && m_typed[std::size_t(cell)] == 0) {
            target = cell;
            break;
        }
    }
    // When the word is already filled, the cursor goes to its first editable square, or to its
    // first square if none is editable.
    if (target == 0) {
        const auto editable = std::find_if(w.cells.begin(), w.cells.end(), [&](int c) { return isEditable(c); });
        target = editable != w.cells.end() ? *editable : w.cells.front();
    }
    m_cursor = target;
}

void PlayBoard::nextWord()
{
    if (m_words.empty())
        return;
    const int now = currentWord();
    goToWord(now < 0 ? 0 : (now + 1) % int(m_words.size()));
}

void PlayBoard::previousWord()
{
    if (m_words.empty())
        return;
    const int now = currentWord();
    const int count = int(m_words.size());
    // Adding count before the modulo keeps the index non-negative. With 5 words, previous from 0
    // is (0 + 4) % 5 = 4, and from no word it is the last word.
    goToWord(now < 0 ? count - 1 : (now + count - 1) % count);
}

void PlayBoard::selectWord(int word) { goToWord(word); }

void PlayBoard::moveWithinWord(int step)
{
    const int w = currentWord();
    if (w < 0)
        return;
    const std::vector<int> &cells = m_words[std::size_t(w)].cells;
    auto at = std::find(cells.begin(), cells.end(), m_cursor) - cells.begin();
    for (auto k = at + step; k >= 0 && k < qsizetype(cells.size()); k += step) {
        if (isEditable(cells[std::size_t(k)])) {
            m_cursor = cells[std::size_t(k)];
            return;
        }
    }
}

bool PlayBoard::type(QChar c)
{
    // Only a printable Cp1252 character on an editable cursor is accepted. Blanks are refused, as
    // are characters outside Cp1252 and, after upper-casing, bytes up to 0x20 and 0x7F.
    if (!isEditable(m_cursor) || c.isSpace() || !Cp1252::canEncode(QString(c)))
        return false;
    const std::uint8_t b = upcaseLetter(Cp1252::encodeChar(c));
    if (b <= 0x20 || b == 0x7F)
        return false;
    // Typing the same letter again keeps its wrong and revealed marks, while a different letter
    // clears both.
    if (m_typed[std::size_t(m_cursor)] != b) {
        m_typed[std::size_t(m_cursor)] = b;
        m_wrong[std::size_t(m_cursor)] = false;
        m_revealed[std::size_t(m_cursor)] = false;
    }
    // With skipFilled on to the next empty square of the word when there is
    // one after this square; otherwise simply to the next square.
    if (const int w = currentWord(); m_skipFilled && w >= 0) {
        const std::vector<int> &cells = m_words[std::size_t(w)].cells;
        auto at = std::find(cells.begin(), cells.end(), m_cursor);
        if (at != cells.end())
            ++at;
        const auto empty = std::find_if(
            at, cells.end(), [&](int cell) { return isEditable(cell) && m_typed[std::size_t(cell)] == 0; });
        if (empty != cells.end()) {
            m_cursor = *empty;
            return true;
        }
    }
    // This runs without skipFilled, or when no empty square follows. At the word's end the cursor
    // stays, and typing still succeeds.
    moveWithinWord(1);
    return true;
}

void PlayBoard::backspace()
{
    // A filled square is cleared where it is. Otherwise the cursor steps back one editable square
    // and clears that, and at the start of a word nothing changes.
    if (isEditable(m_cursor) && m_typed[std::size_t(m_cursor)] != 0) {
        deleteLetter();
        return;
    }
    const int before = m_cursor;
    moveWithinWord(-1);
    if (m_cursor != before)
        deleteLetter();
}

void PlayBoard::deleteLetter()
{
    if (!isEditable(m_cursor))
        return;
    m_typed[std::size_t(m_cursor)] = 0;
    m_wrong[std::size_t(m_cursor)] = false;
    m_revealed[std::size_t(m_cursor)] = false;
}

PlayBoard::CheckResult PlayBoard::check(const std::vector<int> &cells)
{
    CheckResult result;
    for (const int cell : cells) {
        if (!isEditable(cell))
            continue;
        // Typed letters are stored upper-cased, so they are compared with the upper-cased answer.
        const std::uint8_t typed = m_typed[std::size_t(cell)];
        if (typed == 0) {
            ++result.empty;
        } else if (typed == upcaseLetter(m_answer[std::size_t(cell)])) {
            ++result.right;
        } else {
            ++result.wrong;
            m_wrong[std::size_t(cell)] = true;
        }
    }
    return result;
}

PlayBoard::CheckResult PlayBoard::checkLetter() { return check({m_cursor}); }

PlayBoard::CheckResult PlayBoard::checkWord()
{
    const int w = currentWord();
    return w < 0 ? CheckResult{} : check(m_words[std::size_t(w)].cells);
}

PlayBoard::CheckResult PlayBoard::checkPuzzle()
{
    std::vector<int> all;
    for (int cell = 1; cell <= 2500; ++cell) {
        if (isEditable(cell))
            all.push_back(cell);
    }
    return check(all);
}

void PlayBoard::reveal(const std::vector<int> &cells)
{
    for (const int cell : cells) {
        if (!isEditable(cell))
            continue;
        const std::uint8_t right = upcaseLetter(m_answer[std::size_t(cell)]);
        // A square that already holds the right letter keeps its revealed mark as it was. Every
        // square reached loses its wrong mark.
        if (m_typed[std::size_t(cell)] != right) {
            m_typed[std::size_t(cell)] = right;
            m_revealed[std::size_t(cell)] = true;
        }
        m_wrong[std::size_t(cell)] = false;
    }
}

void PlayBoard::revealLetter() { reveal({m_cursor}); }

void PlayBoard::revealWord()
{
    const int w = currentWord();
    if (w >= 0)
        reveal(m_words[std::size_t(w)].cells);
}

void PlayBoard::revealAll()
{
    // A cell shared by an across and a down word is reached twice, and the second pass finds it
    // right and changes nothing.
    for (const Word &w : m_words)
        reveal(w.cells);
}

void PlayBoard::clear()
{
    std::fill(m_typed.begin(), m_typed.end(), 0);
    std::fill(m_wrong.begin(), m_wrong.end(), false);
    std::fill(m_revealed.begin(), m_revealed.end(), false);
    if (!m_words.empty())
        goToWord(0);
}

bool PlayBoard::isFull() const
{
    for (int cell = 1; cell <= 2500; ++cell) {
        if (isEditable(cell) && m_typed[std::size_t(cell)] == 0)
            return false;
    }
    return true;
}

bool PlayBoard::isSolved() const
{
    if (m_words.empty())
        return false;
    for (int cell = 1; cell <= 2500; ++cell) {
        if (isEditable(cell) && m_typed[std::size_t(cell)] != upcaseLetter(m_answer[std::size_t(cell)]))
            return false;
    }
    return true;
}

bool PlayBoard::anyRevealed() const
{
    return std::find(m_revealed.begin(), m_revealed.end(), true) != m_revealed.end();
}

QByteArray PlayBoard::letters() const
{
    // Byte cell - 1 holds the typed letter of that cell, or 0 for an empty square.
    QByteArray bytes(2500, '\0');
    for (int cell = 1; cell <= 2500; ++cell)
        bytes[cell - 1] = char(m_typed[std::size_t(cell)]);
    return bytes;
}

QByteArray PlayBoard::revealedMask() const
{
    QByteArray bytes(2500, '0');
    for (int cell = 1; cell <= 2500; ++cell) {
        if (m_revealed[std::size_t(cell)])
            bytes[cell - 1] = '1';
    }
    return bytes;
}

bool PlayBoard::restore(const QByteArray &letters, const QByteArray &revealed)
{
    // Everything is validated before anything is written, so a rejected restore leaves the board
    // as it was.
    if (letters.size() != 2500)
        return false;
    for (int cell = 1; cell <= 2500; ++cell) {
        if (letters.at(cell - 1) != 0 && !isEditable(cell))
            return false;
    }
    for (int cell = 1; cell <= 2500; ++cell) {
        m_typed[std::size_t(cell)] = std::uint8_t(letters.at(cell - 1));
        // A revealed mask of the wrong size is ignored rather than rejected, which leaves no
        // square marked revealed. Wrong marks are not restored.
        m_revealed[std::size_t(cell)] = revealed.size() == 2500 && revealed.at(cell - 1) == '1';
        m_wrong[std::size_t(cell)] = false;
    }
    if (!m_words.empty())
        goToWord(0);
    return true;
}

} // namespace gw
