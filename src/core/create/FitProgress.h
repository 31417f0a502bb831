#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace gw {

// One progress report of a fitting run: the two lines of the progress
// window. The last report of a run has `finished` set.
struct FitProgressReport
{
    int attempt = 0; // attempts done (or the last one, when finished)
    bool finished = false;
    bool aborted = false;
    QString firstLine;
    QString secondLine;
};

// How a fitting run reports its progress and learns of an abort. The run
// works on threads of its own: `report` is called on any of them, one call
// at a time (after each attempt is ranked, in attempt order, and once at
// the end), and must hand the text over to the window's thread itself;
// `abort` is read before every attempt begins and after every attempt, so
// setting it from any thread stops the run once the attempts under way are
// done. Both are used only when more than one attempt is configured, or
// when the run searches with a budget (a report after each round of steps,
// its second line the best fit so far).
struct FitProgress
{
    std::function<void(const FitProgressReport &)> report;
    const std::atomic<bool> *abort = nullptr;

    bool abortRequested() const { return abort && abort->load(std::memory_order_relaxed); }
};

} // namespace gw
