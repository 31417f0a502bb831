#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace gw {

// One progress report of a fitting run: the two lines of the progress
// window. The last report of a run has `finished` set.
struct FitProgressReport
{
    int attempt = 0; // the attempt being made (or the last one, when finished)
    bool finished = false;
    bool aborted = false;
    QString firstLine;
    QString secondLine;
};

// How a fitting run reports its progress and learns of an abort. The run
// may be on a worker thread: `report` is called on that thread (before each
// attempt and once at the end) and must hand the text over to the window's
// thread itself; `abort` is read after every attempt, so setting it from
// any thread stops the run within one attempt. Both are used only when more
// than one attempt is configured.
struct FitProgress
{
    std::function<void(const FitProgressReport &)> report;
    const std::atomic<bool> *abort = nullptr;

    bool abortRequested() const { return abort && abort->load(std::memory_order_relaxed); }
};

} // namespace gw
