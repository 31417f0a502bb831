#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace gw {

// Where the bug-report program lives and what it is told. It is a separate
// program ("gridwright-bugreport"): given a product label, the settings key
// and an error log it shows the report and saves it for the user to send;
// given a product label and a web address it shows its set-up window.
namespace BugReporter {

inline const QString ProgramFile = QStringLiteral("gridwright-bugreport");
inline const QString SettingsKey = QStringLiteral("Software\\Quillborne Software Solutions\\Gridwright 5");

// The folders tried in order, each with a trailing separator: the shared
// files folder + "Quillborne Software Solutions/", the program's folder,
// "../Common Files/" beside the program's folder; the reverse of that
// order for a portable installation.
QStringList candidateFolders(const QString &programFolder, const QString &commonFilesFolder, bool portable);
// The program in the first candidate folder that holds it; the last
// candidate when none does.
QString locate(const QString &programFolder, const QString &commonFilesFolder, bool portable);

// The arguments for a report: product label, settings key, log file and,
// when it is not blank, the extra text.
QStringList reportArguments(const QString &productLabel, const QString &logFile, const QString &extra);
// The arguments of the set-up mode: product label and web address.
QStringList configureArguments(const QString &productLabel, const QString &webAddress);

// True when a web address leads nowhere real: empty, not a web address, or
// on a name reserved for examples and tests ("example.com", ".example",
// ".invalid", ".test", ".localhost"). Such an address is not shown as the
// product's.
bool isPlaceholderAddress(const QString &webAddress);

// The product label of a crash report: the product name, followed by a
// blank and the extra text when that is not blank.
QString productLabel(const QString &productName, const QString &extra);

// Starts the program detached; false when it could not be started.
bool start(const QString &program, const QStringList &arguments);

} // namespace BugReporter

// A report that a crash left behind for the next start to offer: a marker
// file beside the log naming it.
namespace PendingReport {

// The marker of a log file.
QString markerFor(const QString &logFile);
// Leaves the marker (best effort).
void leave(const QString &logFile);
// The log file named by the first marker found for one of the logs, and
// removes every marker; nothing when there is none or the log is gone.
std::optional<QString> take(const QStringList &logFiles);

} // namespace PendingReport

} // namespace gw
