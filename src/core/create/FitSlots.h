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
// Fit"), no two the same: a fit equal to one already kept is not kept
// again, so a run that finds fewer different fits leaves the last slots
// empty. The record buffers are allocated once and reused by every run.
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
    // The number of slots holding a fit; they come first.
    int filled() const;

    // Two fits are the same when they have the same size, the same letters
    // in the same squares and the same words placed at the same starts in
    // the same directions. (Squares without a letter are not told apart:
    // two fits shrunk from the same letters at different places of a shape
    // show the same puzzle.)
    static bool sameFit(const PuzzleRecord &a, const PuzzleRecord &b);

    // Saving a chosen fit: the fit's record becomes the current record,
    // generated, stamped with the version label, with Used set from the fit
    // for its placed entries.
    static void applyFit(const Slot &slot, PuzzleRecord &current, const QString &versionLabel);
    // Ranks a fit by its placed count (strictly better than a slot's to go
    // above it) and returns the slot it went into, or -1 when discarded: no
    // better than the fourth, or the same as a fit already kept (which has
    // as many words and so ranks above it). A slot's record is handed to
    // `fill` to write.
    template <typename Fill> int offer(int placed, Fill &&fill);

private:
    std::array<std::unique_ptr<Slot>, Count> m_slots;
    // The buffer a fit is written into before it is compared with the kept
    // ones; it changes places with the slot a kept fit drops.
    std::unique_ptr<Slot> m_spare;
};

template <typename Fill> int FitSlots::offer(int placed, Fill &&fill)
{
    int at = 0;
    while (at < Count && placed <= m_slots[std::size_t(at)]->placedCount)
        ++at;
    if (at == Count)
        return -1;
    Slot &candidate = *m_spare;
    candidate.placedCount = placed;
    fill(candidate);
    for (int k = 0; k < at; ++k) {
        const Slot &kept = *m_slots[std::size_t(k)];
        if (kept.placedCount == placed && sameFit(kept.record, candidate.record))
            return -1;
    }
    std::unique_ptr<Slot> dropped = std::move(m_slots[Count - 1]);
    for (int k = Count - 1; k > at; --k)
        m_slots[std::size_t(k)] = std::move(m_slots[std::size_t(k - 1)]);
    m_slots[std::size_t(at)] = std::move(m_spare);
    m_spare = std::move(dropped);
    return at;
}

} // namespace gw
