#pragma once

#include "core/create/FitProgress.h"

#include <mutex>
#include <optional>

namespace gw {

// Hands a run's progress from the fitting thread to a window: the run
// leaves its latest report here (a lock and two shared strings, cheap enough
// for every attempt) and the window takes it on its own clock, so a window
// that looks a few times a second costs the run next to nothing and always
// shows the attempt in progress.
class FitProgressMailbox
{
public:
    // The progress a run reports through, with `abort` as its abort flag.
    FitProgress progress(const std::atomic<bool> *abort);

    // Called by the run's thread.
    void post(const FitProgressReport &report);
    // The report posted since the last take, if any.
    std::optional<FitProgressReport> take();

private:
    std::mutex m_mutex;
    FitProgressReport m_latest;
    bool m_fresh = false;
};

inline FitProgress FitProgressMailbox::progress(const std::atomic<bool> *abort)
{
    FitProgress p;
    p.report = [this](const FitProgressReport &report) { post(report); };
    p.abort = abort;
    return p;
}

inline void FitProgressMailbox::post(const FitProgressReport &report)
{
    const std::lock_guard lock(m_mutex);
    m_latest = report;
    m_fresh = true;
}

inline std::optional<FitProgressReport> FitProgressMailbox::take()
{
    const std::lock_guard lock(m_mutex);
    if (!m_fresh)
        return std::nullopt;
    m_fresh = false;
    return m_latest;
}

} // namespace gw
