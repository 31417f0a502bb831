#pragma once

#include "core/create/FitProgress.h"
#include "core/create/FitSlots.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

#include <cstdint>
#include <optional>

namespace gw {

struct FitOptions
{
    int attempts = 99; // "Creation Attempts"; below 1 runs one attempt
    bool shrink = false; // "Shrink"
    bool quickBool = false; // "Quick Bool": each attempt stops after its second pass
    std::optional<std::uint64_t> seed; // fixed seed; the clock when empty
};

struct FitRunResult
{
    int attempts = 0; // attempts made
    bool aborted = false;
};

// The fitting algorithm: a number of independent attempts, each placing the
// entries longest first at the first position in reading order that meets
// the adjacency rules and crosses enough letters; the four attempts that
// placed the most entries are kept in the fit slots, best first. The
// record is only read: every attempt starts from it. A run keeps no state
// outside its arguments, so runs on different threads do not meet; the
// window runs it on a worker thread and beeps when a run completes without
// an abort.
class PuzzleFitter
{
public:
    static FitRunResult generateFits(const PuzzleRecord &current, const ShapeRecord &shape, const FitOptions &options,
        FitSlots &slots, const FitProgress *progress = nullptr);
};

} // namespace gw
