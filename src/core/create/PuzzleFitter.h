#pragma once

#include "core/create/FitProgress.h"
#include "core/create/FitSlots.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

#include <cstdint>
#include <optional>

namespace gw {

struct Settings;

// How an attempt chooses where each entry goes. Classic takes the first
// position in reading order; Dense weighs every position the entry could
// take and keeps the one that crosses most and stays closest to the words
// already placed, so more entries find room.
enum class FitPlacement {
    Classic,
    Dense,
};

// The "Placement" setting: 1 is Dense; every other value, whatever a
// settings file holds, is Classic.
inline FitPlacement placementFromSetting(int value) { return value == 1 ? FitPlacement::Dense : FitPlacement::Classic; }

inline int placementSetting(FitPlacement placement) { return placement == FitPlacement::Dense ? 1 : 0; }

// The "Search Time" setting, in milliseconds: one of the four choices the
// word list editor offers (half a second, one, three or ten); any other
// value, whatever a settings file holds, is one second.
inline constexpr int SearchTimeChoices[] = {500, 1000, 3000, 10000};
inline constexpr int DefaultSearchTime = 1000;
inline int searchTimeFromSetting(int milliseconds)
{
    for (const int choice : SearchTimeChoices) {
        if (milliseconds == choice)
            return choice;
    }
    return DefaultSearchTime;
}

struct FitOptions
{
    int attempts = 99; // "Creation Attempts"; below 1 runs one attempt
    bool shrink = false; // "Shrink"
    bool quickBool = false; // "Quick Bool": each attempt stops after its second pass
    std::optional<std::uint64_t> seed; // fixed seed; the clock when empty
    FitPlacement placement = FitPlacement::Classic;
    int threads = 0; // threads the attempts run on; 0 = one per core. The fits do not depend on it.
    // A Dense run with a budget searches instead of making `attempts`
    // attempts: fresh fits and improvements of the best ones, on every
    // core, until the budget is spent, ranked by words, then crossings,
    // then the smaller box. The budget is time (`seconds` above 0) or,
    // for runs that must come out the same every time, work: `searchSteps`
    // steps, each a fresh attempt or a round of improvements of one fit.
    // A budget in steps gives the same fits on any number of threads.
    // Classic ignores both.
    double seconds = 0;
    int searchSteps = 0;

    bool searches() const { return placement == FitPlacement::Dense && (seconds > 0 || searchSteps > 0); }

    // The options the program's settings give: "Creation Attempts",
    // "Shrink", "Quick Bool", "Placement" and, for Dense, "Search Time";
    // `seed` fixed, or the clock.
    static FitOptions fromSettings(const Settings &settings, std::optional<std::uint64_t> seed = std::nullopt);
};

struct FitRunResult
{
    int attempts = 0; // attempts made (a search: its steps)
    bool aborted = false;
};

// The fitting algorithm: a number of independent attempts, each placing the
// entries longest first at the first position in reading order that meets
// the adjacency rules and crosses enough letters; the four attempts that
// placed the most entries are kept in the fit slots, best first. The
// record is only read: every attempt starts from it. Each attempt draws
// from its own random stream (FitRandom::attemptSeed), so the attempts run
// on several threads at once and are ranked in the order of their numbers:
// a seed gives the same fits whatever the number of threads. A run keeps no
// state outside its arguments, so runs on different threads do not meet;
// the window runs it on a worker thread and beeps when a run completes
// without an abort. A Dense run with a budget (FitOptions::searches)
// searches instead: fresh attempts and improvements of the best fits found,
// until the budget is spent.
class PuzzleFitter
{
public:
    static FitRunResult generateFits(const PuzzleRecord &current, const ShapeRecord &shape, const FitOptions &options,
        FitSlots &slots, const FitProgress *progress = nullptr);
};

} // namespace gw
