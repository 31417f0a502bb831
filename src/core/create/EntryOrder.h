#pragma once

#include <algorithm>
#include <span>
#include <utility>

namespace gw {

// Orders and numbers the placed entries of a puzzle the way a finished fit
// holds them: sorted by start square (entries with the same start keep
// their order), numbered in reading order of their start squares (an
// across and a down entry that start on the same square share a number),
// then every across entry ahead of every down entry, each group by number.
// `E` has the members `startCell`, `clueNumber` and `across` (zero for a
// down entry); everything else in it moves along. Returns the number of
// across entries.
template <class E> int orderAndNumberEntries(std::span<E> entries)
{
    const int count = int(entries.size());
    std::stable_sort(entries.begin(), entries.end(), [](const E &a, const E &b) { return a.startCell < b.startCell; });
    int number = 0;
    for (int i = 0; i < count; ++i) {
        if (i == 0 || entries[std::size_t(i)].startCell != entries[std::size_t(i - 1)].startCell)
            ++number;
        entries[std::size_t(i)].clueNumber = decltype(E::clueNumber)(number);
    }
    // Across before down: every pass swaps a down entry with the one after
    // it, whatever that one is.
    for (int pass = 1; pass < count; ++pass) {
        for (int i = 0; i + 1 < count; ++i) {
            if (!entries[std::size_t(i)].across)
                std::swap(entries[std::size_t(i)], entries[std::size_t(i + 1)]);
        }
    }
    const int acrossCount
        = int(std::count_if(entries.begin(), entries.end(), [](const E &e) { return bool(e.across); }));
    const auto byNumber = [](const E &a, const E &b) { return a.clueNumber < b.clueNumber; };
    std::stable_sort(entries.begin(), entries.begin() + acrossCount, byNumber);
    std::stable_sort(entries.begin() + acrossCount, entries.end(), byNumber);
    return acrossCount;
}

} // namespace gw
