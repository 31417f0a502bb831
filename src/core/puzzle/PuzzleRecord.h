#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/shapes/ShapeRecord.h"

#include "core/io/PackedRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace gw {

// One whole puzzle: 69,623 packed bytes, the same in memory and on disk.
// No field is validated on reading: counts, lengths and cell indices come
// back as stored. Entry and cell numbers outside their ranges read as empty
// and are ignored when written, and the used...() helpers give the stored
// counts clamped to what the record can hold.
class PuzzleRecord : public PackedRecord<PuzzleRecordFormat::Size>
{
public:
    using PackedRecord::PackedRecord;
    static constexpr int MaxWords = PuzzleRecordFormat::MaxWords;
    static constexpr int GridSize = PuzzleRecordFormat::GridSize;

    QString versionTag() const;
    void setVersionTag(const QString &tag);
    QString category() const;
    void setCategory(const QString &category);
    QString title() const;
    void setTitle(const QString &title);
    std::int16_t gridWidth() const;
    void setGridWidth(std::int16_t w);
    std::int16_t gridHeight() const;
    void setGridHeight(std::int16_t h);

    // Cell index 1..2500 ((row - 1) * 50 + column); 0 outside that range.
    std::uint8_t cell(int cellIndex) const;
    void setCell(int cellIndex, std::uint8_t value);
    std::uint8_t cellAt(int row, int column) const;
    void setCellAt(int row, int column, std::uint8_t value);

    std::int16_t wordCount() const;
    void setWordCount(std::int16_t n); // clamped to 0..200
    std::int16_t acrossCount() const;
    void setAcrossCount(std::int16_t n);
    std::int16_t downCount() const;
    void setDownCount(std::int16_t n);

    // Per-word entries, i = 1..200.
    QString word(int i) const;
    void setWord(int i, const QString &word);
    QString clue(int i) const;
    void setClue(int i, const QString &clue);
    std::int16_t startCell(int i) const;
    void setStartCell(int i, std::int16_t cell);
    std::int16_t wordLength(int i) const;
    void setWordLength(int i, std::int16_t length);
    std::int16_t clueNumber(int i) const;
    void setClueNumber(int i, std::int16_t number);
    bool across(int i) const;
    void setAcross(int i, bool across);
    bool used(int i) const;
    void setUsed(int i, bool used);

    bool generated() const;
    void setGenerated(bool on);

    PageLayout pageLayout() const;
    void setPageLayout(const PageLayout &layout);

    QString bonusQuestion() const;
    void setBonusQuestion(const QString &question);
    bool showLetterCount() const;
    void setShowLetterCount(bool on);

    // The stored counts clamped to what the record holds.
    int usedWordCount() const { return clampWords(wordCount()); }
    int usedGridWidth() const;
    int usedGridHeight() const;

    // Resets for a new puzzle: words, clues and flags of all entries cleared,
    // category, title and bonus question empty, a 15 x 15 grid, no words,
    // not generated, and the given page layout.
    void resetForNewPuzzle(const PageLayout &layout);
    // Takes the shape's size and squares (0x20 where the shape has a square,
    // 0 elsewhere) and clears Generated.
    void applyShape(const ShapeRecord &shape);
    // The shape of the puzzle: a square wherever the cell is not 0.
    ShapeRecord deriveShape(const QString &name = QString()) const;
    // Entries 1..WordCount whose Used flag is set.
    int countUsedWords() const;
    // A puzzle can be printed or played once a fit was saved with at least
    // one word in it.
    bool canBeOutput() const { return generated() && countUsedWords() > 0; }
    // Writes VersionTag from the version label (its first five characters).
    void stampVersion(const QString &versionLabel);

    friend bool operator==(const PuzzleRecord &, const PuzzleRecord &) = default;

    static int clampWords(int n) { return n < 0 ? 0 : (n > MaxWords ? MaxWords : n); }
    static bool validEntry(int i) { return i >= 1 && i <= MaxWords; }

private:
    std::int16_t entryI16(std::size_t base, int i) const;
    void setEntryI16(std::size_t base, int i, std::int16_t v);
};

} // namespace gw
