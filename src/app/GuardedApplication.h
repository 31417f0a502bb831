#pragma once

#include <QApplication>

namespace gw {

// The application object: an exception that reaches the event loop ends in
// the error log and the bug-report program instead of leaving Qt's loop.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace gw
