#pragma once

#include "core/errors/ErrorLog.h"

#include <QString>

#include <exception>

namespace gw {

// The program's last line of defence against unexpected errors.
//
// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) write the error
// log from the signal handler itself: only write(2) on buffers prepared in
// advance, no allocation, no locks; then they leave a marker so that the
// next start offers the report, and end the program with the signal.
// Other unexpected errors (an exception reaching the event loop or
// std::terminate, a fatal Qt message) write the log normally, start the
// bug-report program with it and end the program at once. Only the first
// error is handled; later ones during that are ignored.
namespace CrashHandler {

// Installs the handlers for the log (which must outlive the program's run).
// `reporter`: the bug-report program; `productName`: the product label's
// first part.
void install(ErrorLog &log, const QString &reporter, const QString &productName);
// Prepares the signal handler's buffers again (after the log's folder
// changed).
void refresh();

// Handles an unexpected error that is not a signal: writes the log, starts
// the bug-report program (or, when that fails, leaves the report for the
// next start) and ends the program with exit status 3.
[[noreturn]] void fail(ErrorDetails error);
// The details of the exception being handled (inside a catch block or a
// terminate handler): its type and message.
ErrorDetails describe(const std::exception_ptr &exception);
// The stack of the caller, one frame a line.
QStringList stackTrace(int skip = 0);

// The intentionally generated crash of the diagnostics window: a write
// through a null pointer.
[[noreturn]] void generateCrash();

} // namespace CrashHandler

} // namespace gw
