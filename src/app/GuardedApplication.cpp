/*
 * Passes every event through QApplication::notify; any exception escaping a handler becomes a
 * described error with a stack trace given to CrashHandler::fail.
 */
#include "app/GuardedApplication.h"

#include "core/errors/CrashHandler.h"

namespace gw {

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorDetails error = CrashHandler::describe(std::current_exception());
        error.stack = CrashHandler::stackTrace();
        CrashHandler::fail(std::move(error));
    }
}

} // namespace gw
