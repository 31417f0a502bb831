#pragma once

#include "core/config/PrefStore.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace gw {

struct LibraryKind;
class PuzzleRecord;

// The commands of gridwright-cli. Each returns the process exit code: 0 on
// success; after writing a one-line error to `err`, 1 when the input was
// refused or a file could not be read or written, 2 when the command line
// was wrong.
class CliCommands
{
public:
    CliCommands(QTextStream &out, QTextStream &err);

    int run(const QStringList &arguments);

    // The settings location the config command works on: the program's
    // (beside the executable, as the program finds it) unless set here.
    void setSettingsEnvironment(ConfigEnvironment env) { m_settingsEnvironment = std::move(env); }

private:
    int create(const QStringList &args);
    int list(const QStringList &args);
    int show(const QStringList &args);
    int render(const QStringList &args);
    int runCommand(const QStringList &arguments);
    int print(const QStringList &args);
    // Reads puzzle `number` of a collection for output; 0, or the exit code
    // after the error was written.
    int readPrintable(const QString &collectionFile, const QString &number, PuzzleRecord &record);
    int exportPuzzle(const QStringList &args);
    int importPuzzle(const QStringList &args);
    int shapes(const QStringList &args);
    int layouts(const QStringList &args);
    int config(const QStringList &args);
    int web(const QStringList &args);
    template <typename Library> int libraryCommand(const QStringList &args, const LibraryKind &kind);
    static QString usageText();
    int fail(const QString &message);
    int usageError(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
    std::optional<ConfigEnvironment> m_settingsEnvironment;
};

} // namespace gw
