/*
 * Gives typed access to the fixed-size byte image m_bytes of one puzzle record. Each getter and
 * setter reads or writes one field at its PuzzleRecordFormat offset through ByteFields, so changes
 * land directly in the bytes that are saved. Per-entry fields are arrays found with F::entry(base,
 * stride, i), and grid cells are numbered from 1 in the grid block. resetForNewPuzzle, applyShape,
 * deriveShape and stampVersion each act on several fields at once.
 */
#include "core/puzzle/PuzzleRecord.h"

#include "core/io/ByteFields.h"

#include <algorithm>
#include <cstring>

namespace gw {

namespace F = PuzzleRecordFormat;
using BF = ByteFields;

QString PuzzleRecord::versionTag() const { return BF::shortString(m_bytes, F::VersionTag, F::VersionTagCap); }
void PuzzleRecord::setVersionTag(const QString &t) { BF::setShortString(m_bytes, F::VersionTag, F::VersionTagCap, t); }
QString PuzzleRecord::category() const { return BF::shortString(m_bytes, F::Category, F::CategoryCap); }
void PuzzleRecord::setCategory(const QString &c) { BF::setShortString(m_bytes, F::Category, F::CategoryCap, c); }
QString PuzzleRecord::title() const { return BF::shortString(m_bytes, F::Title, F::TitleCap); }
void PuzzleRecord::setTitle(const QString &t) { BF::setShortString(m_bytes, F::Title, F::TitleCap, t); }
std::int16_t PuzzleRecord::gridWidth() const { return BF::i16(m_bytes, F::GridWidth); }
void PuzzleRecord::setGridWidth(std::int16_t w) { BF::setI16(m_bytes, F::GridWidth, w); }
std::int16_t PuzzleRecord::gridHeight() const { return BF::i16(m_bytes, F::GridHeight); }
void PuzzleRecord::setGridHeight(std::int16_t h) { BF::setI16(m_bytes, F::GridHeight, h); }
// Stored sizes are clamped to 0..GridSize before loops use them; for example, a stored width of -3
// gives 0 columns.
int PuzzleRecord::usedGridWidth() const { return std::clamp<int>(gridWidth(), 0, GridSize); }
int PuzzleRecord::usedGridHeight() const { return std::clamp<int>(gridHeight(), 0, GridSize); }

std::uint8_t PuzzleRecord::cell(int k) const
{
    // Cell numbers start at 1. 0 or a number past GridCells reads 0, and in setCell writes
    // nothing.
    if (k < 1 || k > int(F::GridCells))
        return 0;
    return m_bytes[F::Grid + std::size_t(k - 1)];
}

void PuzzleRecord::setCell(int k, std::uint8_t value)
{
    if (k >= 1 && k <= int(F::GridCells))
        m_bytes[F::Grid + std::size_t(k - 1)] = value;
}

std::uint8_t PuzzleRecord::cellAt(int row, int column) const
{
    // Row and column are each checked against GridSize before cellIndex turns them into a cell
    // number; outside that square reads 0.
    if (row < 1 || row > GridSize || column < 1 || column > GridSize)
        return 0;
    return cell(cellIndex(row, column));
}

void PuzzleRecord::setCellAt(int row, int column, std::uint8_t value)
{
    if (row >= 1 && row <= GridSize && column >= 1 && column <= GridSize)
        setCell(cellIndex(row, column), value);
}

std::int16_t PuzzleRecord::wordCount() const { return BF::i16(m_bytes, F::WordCount); }
// Only the word count is clamped on write, through clampWords; the across and down counts are
// stored as given.
void PuzzleRecord::setWordCount(std::int16_t n) { BF::setI16(m_bytes, F::WordCount, std::int16_t(clampWords(n))); }
std::int16_t PuzzleRecord::acrossCount() const { return BF::i16(m_bytes, F::AcrossCount); }
void PuzzleRecord::setAcrossCount(std::int16_t n) { BF::setI16(m_bytes, F::AcrossCount, n); }
std::int16_t PuzzleRecord::downCount() const { return BF::i16(m_bytes, F::DownCount); }
void PuzzleRecord::setDownCount(std::int16_t n) { BF::setI16(m_bytes, F::DownCount, n); }

// Entry accessors: an entry number outside 1..200 reads as empty / 0 and
// writes nothing (ByteFields drops accesses that would leave the record, but
// a wrong entry must not land in a neighbouring field either).
QString PuzzleRecord::word(int i) const
{
    return validEntry(i) ? BF::shortString(m_bytes, F::entry(F::Words, F::WordCap + 1, i), F::WordCap) : QString();
}
void PuzzleRecord::setWord(int i, const QString &w)
{
    if (validEntry(i))
        BF::setShortString(m_bytes, F::entry(F::Words, F::WordCap + 1, i), F::WordCap, w);
}
QString PuzzleRecord::clue(int i) const
{
    return validEntry(i) ? BF::shortString(m_bytes, F::entry(F::Clues, F::ClueCap + 1, i), F::ClueCap) : QString();
}
void PuzzleRecord::setClue(int i, const QString &c)
{
    if (validEntry(i))
        BF::setShortString(m_bytes, F::entry(F::Clues, F::ClueCap + 1, i), F::ClueCap, c);
}

// The int16 arrays use a stride of two bytes per entry.
std::int16_t PuzzleRecord::entryI16(std::size_t base, int i) const
{
    return validEntry(i) ? BF::i16(m_bytes, F::entry(base, 2, i)) : std::int16_t(0);
}

void PuzzleRecord::setEntryI16(std::size_t base, int i, std::int16_t v)
{
    if (validEntry(i))
        BF::setI16(m_bytes, F::entry(base, 2, i), v);
}

std::int16_t PuzzleRecord::startCell(int i) const { return entryI16(F::StartCell, i); }
void PuzzleRecord::setStartCell(int i, std::int16_t v) { setEntryI16(F::StartCell, i, v); }
std::int16_t PuzzleRecord::wordLength(int i) const { return entryI16(F::WordLength, i); }
void PuzzleRecord::setWordLength(int i, std::int16_t v) { setEntryI16(F::WordLength, i, v); }
std::int16_t PuzzleRecord::clueNumber(int i) const { return entryI16(F::ClueNumber, i); }
void PuzzleRecord::setClueNumber(int i, std::int16_t v) { setEntryI16(F::ClueNumber, i, v); }

bool PuzzleRecord::across(int i) const { return validEntry(i) && BF::boolean(m_bytes, F::entry(F::Across, 1, i)); }
void PuzzleRecord::setAcross(int i, bool on)
{
    if (validEntry(i))
        BF::setBoolean(m_bytes, F::entry(F::Across, 1, i), on);
}
bool PuzzleRecord::used(int i) const { return validEntry(i) && BF::boolean(m_bytes, F::entry(F::Used, 1, i)); }
void PuzzleRecord::setUsed(int i, bool on)
{
    if (validEntry(i))
        BF::setBoolean(m_bytes, F::entry(F::Used, 1, i), on);
}

bool PuzzleRecord::generated() const { return BF::boolean(m_bytes, F::Generated); }
void PuzzleRecord::setGenerated(bool on) { BF::setBoolean(m_bytes, F::Generated, on); }

PageLayout PuzzleRecord::pageLayout() const
{
    // The layout is built from the PageLayout::Size bytes at its offset; setPageLayout copies the
    // same number of bytes back.
    return PageLayout(std::span(m_bytes).subspan(F::PageLayout, PageLayout::Size));
}

void PuzzleRecord::setPageLayout(const PageLayout &layout)
{
    std::memcpy(m_bytes.data() + F::PageLayout, layout.bytes().data(), PageLayout::Size);
}

QString PuzzleRecord::bonusQuestion() const { return BF::shortString(m_bytes, F::BonusQuestion, F::BonusQuestionCap); }
void PuzzleRecord::setBonusQuestion(const QString &q)
{
    BF::setShortString(m_bytes, F::BonusQuestion, F::BonusQuestionCap, q);
}
bool PuzzleRecord::showLetterCount() const { return BF::boolean(m_bytes, F::ShowLetterCount); }
void PuzzleRecord::setShowLetterCount(bool on) { BF::setBoolean(m_bytes, F::ShowLetterCount, on); }

void PuzzleRecord::resetForNewPuzzle(const PageLayout &layout)
{
    for (int i = 1; i <= MaxWords; ++i) {
        // Only the length bytes are cleared; the characters behind them are
        // leftovers that no reader looks at.
        BF::setU8(m_bytes, F::entry(F::Words, F::WordCap + 1, i), 0);
        BF::setU8(m_bytes, F::entry(F::Clues, F::ClueCap + 1, i), 0);
        setUsed(i, false);
    }
    // Cells, start cells, lengths, clue numbers, directions, the across and down counts, the
    // letter-count flag and the version tag are not touched here.
    setCategory({});
    setTitle({});
    setBonusQuestion({});
    setGridWidth(15);
    setGridHeight(15);
    setWordCount(0);
    setGenerated(false);
    setPageLayout(layout);
}

void PuzzleRecord::applyShape(const ShapeRecord &shape)
{
    setGridWidth(shape.width());
    setGridHeight(shape.height());
    // Each cell is rewritten: a shape square that is set gives 0x20 and every other cell 0, so
    // earlier grid contents are lost. The puzzle then counts as not generated.
    for (int k = 1; k <= int(F::GridCells); ++k)
        setCell(k, shape.mask(k) != 0 ? 0x20 : 0);
    setGenerated(false);
}

ShapeRecord PuzzleRecord::deriveShape(const QString &name) const
{
    ShapeRecord shape;
    shape.setName(name);
    shape.setWidth(gridWidth());
    shape.setHeight(gridHeight());
    // Cells outside the puzzle's rectangle do not belong to it, and a shape
    // keeps them 0.
    for (int row = 1; row <= usedGridHeight(); ++row) {
        // For example, a record 10 wide and 12 high sets rows 1..12 and columns 1..10; a square is
        // on wherever the cell is nonzero.
        for (int column = 1; column <= usedGridWidth(); ++column)
            shape.setSquare(row, column, cellAt(row, column) != 0);
    }
    return shape;
}

int PuzzleRecord::countUsedWords() const
{
    int n = 0;
    // Only entries 1..usedWordCount are counted, so a used flag left set past the count does not
    // add.
    for (int i = 1; i <= usedWordCount(); ++i)
        n += used(i) ? 1 : 0;
    return n;
}

// The label is cut to VersionTagCap characters before it is stored.
void PuzzleRecord::stampVersion(const QString &versionLabel) { setVersionTag(versionLabel.left(F::VersionTagCap)); }

} // namespace gw
