/*
 * Measures finished fits and keeps the slots that hold them. FitQuality counts the words, letters
 * and crossings of a record's placed words, plus the area of their bounding box. FitSlots owns
 * heap-allocated slots plus a spare; a slot counts as filled while its placedCount is above zero,
 * and clear resets only those counts, leaving the records in place. applyFit copies a chosen slot
 * into the current puzzle and restores the slot's used flags.
 */
#include "core/create/FitSlots.h"

#include <algorithm>
#include <vector>

namespace gw {

FitQuality FitQuality::of(const PuzzleRecord &record)
{
    FitQuality q;
    q.words = record.usedWordCount();
    constexpr int Side = 50;
    // Cells are numbered 1..2500 row by row on a 50-wide board, so index 0 is unused; a down word
    // steps by 50, so a start of 52 covers 52, 102, 152.
    std::vector<std::uint8_t> cover(Side * Side + 1, 0);
    int top = Side + 1;
    int bottom = 0;
    int left = Side + 1;
    int right = 0;
    for (int i = 1; i <= q.words; ++i) {
        const int step = record.across(i) ? 1 : Side;
        for (int k = 0; k < record.wordLength(i); ++k) {
            const int p = record.startCell(i) + step * k;
            if (p < 1 || p > Side * Side)
                break; // a hostile record: its words stop at the board's edge
            // The first visit to a cell adds a letter and every later visit adds a crossing, so a
            // cell shared by three words counts as two crossings.
            if (cover[std::size_t(p)]++ == 0)
                ++q.letters;
            else
                ++q.crossings;
            const int row = (p - 1) / Side + 1;
            const int column = (p - 1) % Side + 1;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    // With no cells covered, bottom stays below top and the area is 0; words spanning rows 2..4
    // and columns 3..7 give 3 * 5 = 15.
    q.boxArea = bottom >= top ? (bottom - top + 1) * (right - left + 1) : 0;
    return q;
}

QString FitQuality::summary() const
{
    return QStringLiteral("%1 %2, %3 %4")
        .arg(words)
        .arg(words == 1 ? QStringLiteral("word") : QStringLiteral("words"))
        .arg(crossings)
        .arg(crossings == 1 ? QStringLiteral("crossing") : QStringLiteral("crossings"));
}

FitSlots::FitSlots()
{
    for (auto &slot : m_slots)
        slot = std::make_unique<Slot>();
    m_spare = std::make_unique<Slot>();
}

void FitSlots::clear()
{
    for (auto &slot : m_slots)
        slot->placedCount = 0;
}

int FitSlots::filled() const
{
    int n = 0;
    // Counts only the leading filled slots, stopping at the first empty one.
    while (n < Count && m_slots[std::size_t(n)]->placedCount > 0)
        ++n;
    return n;
}

bool FitSlots::sameFit(const PuzzleRecord &a, const PuzzleRecord &b)
{
    const int width = a.usedGridWidth();
    const int height = a.usedGridHeight();
    const int words = a.usedWordCount();
    // Cheap size and count comparisons come first; only the used area of the grid is then
    // compared, cell by cell.
    if (width != b.usedGridWidth() || height != b.usedGridHeight() || words != b.usedWordCount()
        || a.acrossCount() != b.acrossCount())
        return false;
    constexpr int Side = PuzzleRecord::GridSize;
    // Blank cells compare equal whether they are stored as zero or as a space.
    const auto letter = [](std::uint8_t cell) { return cell == 0 ? std::uint8_t(' ') : cell; };
    for (int row = 1; row <= height; ++row) {
        for (int column = 1; column <= width; ++column) {
            const int p = (row - 1) * Side + column;
            if (letter(a.cell(p)) != letter(b.cell(p)))
                return false;
        }
    }
    for (int i = 1; i <= words; ++i) {
        if (a.startCell(i) != b.startCell(i) || a.across(i) != b.across(i) || a.wordLength(i) != b.wordLength(i)
            || a.word(i) != b.word(i))
            return false;
    }
    return true;
}

void FitSlots::applyFit(const Slot &slot, PuzzleRecord &current, const QString &versionLabel)
{
    current = slot.record;
    current.setGenerated(true);
    current.stampVersion(versionLabel);
    // Every used flag is cleared first, so flags beyond the fit's word count cannot carry over
    // from the slot's record.
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        current.setUsed(i, false);
    for (int i = 1; i <= current.usedWordCount(); ++i)
        current.setUsed(i, slot.used[std::size_t(i - 1)]);
}

} // namespace gw
