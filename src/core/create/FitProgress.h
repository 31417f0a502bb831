#pragma once

#include <QString>

namespace gw {

// What a fitting run tells the progress window, and how it learns of an
// abort. Used only when more than one attempt is configured.
class FitProgress
{
public:
    virtual ~FitProgress() = default;
    // The two lines of the progress window; it repaints.
    virtual void showText(const QString &firstLine, const QString &secondLine) = 0;
    // Lets the window system process pending events.
    virtual void processEvents() { }
    // True once the user asked to stop.
    virtual bool abortRequested() = 0;
    // The run completed without an abort.
    virtual void beep() { }
};

} // namespace gw
