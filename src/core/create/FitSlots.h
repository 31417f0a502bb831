#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <array>
#include <memory>

namespace gw {

// How well a fit knits, read from its record: the placed words, the
// squares two of them share (crossings), the squares holding a letter and
// the box around the letters. Among fits with as many words, one with more
// crossings makes a better-knit puzzle, and then a smaller box.
struct FitQuality
{
    int words = 0;
    int crossings = 0;
    int letters = 0;
    int boxArea = 0;

    static FitQuality of(const PuzzleRecord &record);
    double crossingsPerWord() const { return words > 0 ? double(crossings) / words : 0.0; }
    // The share of the letters that belong to two words.
    double crossingShare() const { return letters > 0 ? double(crossings) / letters : 0.0; }
    // "24 words, 31 crossings": why a fit ranks where it does.
    QString summary() const;
};

// The four best fits of a run, best first ("Best Fit" .. "Fourth Best
// Fit"). The record buffers are allocated once and reused by every run.
class FitSlots
{
public:
    static constexpr int Count = 4;

    struct Slot
    {
        int placedCount = 0; // 0 = empty
        PuzzleRecord record;
        std::array<bool, PuzzleRecord::MaxWords> used{}; // per entry, index 0 = entry 1
    };

    FitSlots();

    Slot &operator[](int i) { return *m_slots[std::size_t(i)]; } // 0..3
    const Slot &operator[](int i) const { return *m_slots[std::size_t(i)]; }

    void clear();

    // Saving a chosen fit: the fit's record becomes the current record,
    // generated, stamped with the version label, with Used set from the fit
    // for its placed entries.
    static void applyFit(const Slot &slot, PuzzleRecord &current, const QString &versionLabel);
    // Ranks a fit by its placed count (strictly better than a slot's to go
    // above it) and returns the slot it went into, or -1 when discarded. The
    // slot's record is handed to `fill` to write.
    template <typename Fill> int offer(int placed, Fill &&fill);

private:
    std::array<std::unique_ptr<Slot>, Count> m_slots;
};

template <typename Fill> int FitSlots::offer(int placed, Fill &&fill)
{
    for (int i = 0; i < Count; ++i) {
        if (placed > m_slots[std::size_t(i)]->placedCount) {
            // The last slot's buffer is reused for the new fit.
            std::unique_ptr<Slot> reused = std::move(m_slots[Count - 1]);
            for (int k = Count - 1; k > i; --k)
                m_slots[std::size_t(k)] = std::move(m_slots[std::size_t(k - 1)]);
            m_slots[std::size_t(i)] = std::move(reused);
            Slot &slot = *m_slots[std::size_t(i)];
            slot.placedCount = placed;
            fill(slot);
            return i;
        }
    }
    return -1;
}

} // namespace gw
