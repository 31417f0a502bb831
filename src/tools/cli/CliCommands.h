#pragma once

#include "core/config/PrefStore.h"
#include "tools/cli/Command.h"

#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>
#include <vector>

namespace gw {

// gridwright-cli: finds the command named by the first word and runs it on
// the rest; the overall help and the shell completion script are made from
// the commands. run() returns the process exit code: 0 on success; after
// writing a one-line error to `err`, 1 when the input was refused or a file
// could not be read or written, 2 when the command line was wrong.
class CliCommands
{
public:
    CliCommands(QTextStream &out, QTextStream &err);
    ~CliCommands();

    int run(const QStringList &arguments);

    // The settings location the commands work on: the program's (beside the
    // executable, as the program finds it) unless set here.
    void setSettingsEnvironment(ConfigEnvironment env) { m_settingsEnvironment = std::move(env); }

    const std::vector<std::unique_ptr<Command>> &commands() const { return m_commands; }
    // `gridwright-cli --help`.
    QString usageText() const;

private:
    int runCommand(const QStringList &arguments);
    const Command *find(const QString &name) const;
    int usageError(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
    std::optional<ConfigEnvironment> m_settingsEnvironment;
    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace gw
