/*
 * Dispatches gridwright-cli's command line. run wraps runCommand so that a thrown exception ends
 * as a message and exit status 1. runCommand reads the first word as help, --completion or a
 * command name, and passes the remaining words to the matching command with a context holding the
 * output streams and the settings environment. The commands are made once in the constructor and
 * owned by m_commands. Their order sets the usage text and the completion script's command list,
 * and decides which one runs when two share a name, since the first match wins.
 */
#include "tools/cli/CliCommands.h"

#include "tools/cli/BashCompletion.h"
#include "tools/cli/ConfigCommand.h"
#include "tools/cli/CreateCommand.h"
#include "tools/cli/ExportCommand.h"
#include "tools/cli/ImportCommand.h"
#include "tools/cli/LayoutsCommand.h"
#include "tools/cli/ListCommand.h"
#include "tools/cli/PrintCommand.h"
#include "tools/cli/RenderCommand.h"
#include "tools/cli/ShapesCommand.h"
#include "tools/cli/ShowCommand.h"
#include "tools/cli/WebCommand.h"

#include <exception>
#include <new>

namespace gw {

// The streams are kept by reference, so they must outlive this object.
CliCommands::CliCommands(QTextStream &out, QTextStream &err)
    : m_out(out)
    , m_err(err)
{
    // In the order the help lists them.
    m_commands.push_back(std::make_unique<CreateCommand>());
    m_commands.push_back(std::make_unique<ListCommand>());
    m_commands.push_back(std::make_unique<ShowCommand>());
    m_commands.push_back(std::make_unique<RenderCommand>());
    m_commands.push_back(std::make_unique<PrintCommand>());
    m_commands.push_back(std::make_unique<ExportCommand>());
    m_commands.push_back(std::make_unique<ImportCommand>());
    m_commands.push_back(std::make_unique<ShapesCommand>());
    m_commands.push_back(std::make_unique<LayoutsCommand>());
    m_commands.push_back(std::make_unique<WebCommand>());
    m_commands.push_back(std::make_unique<ConfigCommand>());
}

CliCommands::~CliCommands() = default;

QString CliCommands::usageText() const
{
    QString text = QStringLiteral("usage: gridwright-cli COMMAND [ARGUMENTS]\n"
                                  "\n"
                                  "Commands:\n");
    // Each command supplies its own overview lines, in the order of m_commands.
    for (const auto &command : m_commands)
        text += command->overviewText();
    text += QStringLiteral("  COMMAND --help, help COMMAND\n"
                           "      Shows the usage and every option of COMMAND.\n"
                           "  --completion bash\n"
                           "      Prints a bash completion script for the commands and their options.\n"
                           "  help, --help, -h\n"
                           "      Shows this text.\n"
                           "\n"
                           "Exit status: 0 done, 1 the input was refused or a file could not be read or written,\n"
                           "2 the command line was wrong.\n");
    return text;
}

const Command *CliCommands::find(const QString &name) const
{
    for (const auto &command : m_commands) {
        if (command->name() == name)
            return command.get();
    }
    return nullptr;
}

// Returns 2, the status for a wrong command line, so callers can return its result directly.
int CliCommands::usageError(const QString &message)
{
    m_err << "gridwright-cli: " << message << '\n';
    return 2;
}

int CliCommands::run(const QStringList &arguments)
{
    // Whatever goes wrong ends in a message and an exit status, never an
    // abort (memory running out on a huge file, for one).
    try {
        return runCommand(arguments);
    } catch (const std::bad_alloc &) {
        m_err << "gridwright-cli: out of memory\n";
    } catch (const std::exception &e) {
        m_err << "gridwright-cli: " << e.what() << '\n';
    }
    // Reached only after an exception; it uses the same status as refused input.
    return 1;
}

int CliCommands::runCommand(const QStringList &arguments)
{
    // No words at all is a command-line error: the usage goes to err rather than out, with status
    // 2.
    if (arguments.isEmpty()) {
        m_err << usageText();
        return 2;
    }
    const QString &word = arguments.first();
    if (word == QLatin1String("help") || word == QLatin1String("--help") || word == QLatin1String("-h")) {
        // Only "help NAME" with exactly one name shows a command's help. "--help NAME", "-h NAME"
        // or "help a b" fall through to the overall usage with status 0, and an unknown NAME gives
        // status 2.
        if (arguments.size() == 2 && word == QLatin1String("help")) {
            if (const Command *command = find(arguments[1])) {
                m_out << command->helpText();
                return 0;
            }
            return usageError(QStringLiteral("unknown command %1").arg(arguments[1]));
        }
        m_out << usageText();
        return 0;
    }
    // Only the exact pair "--completion bash" is accepted. The script goes to out so it can be
    // redirected into a file.
    if (word == QLatin1String("--completion")) {
        if (arguments.size() != 2 || arguments[1] != QLatin1String("bash"))
            return usageError(QStringLiteral("usage: gridwright-cli --completion bash"));
        m_out << bashCompletion(m_commands);
        return 0;
    }
    for (const auto &command : m_commands) {
        if (command->name() == word) {
            // A context is built for each run from the same streams and the optional settings
            // environment, which stays empty unless setSettingsEnvironment was called.
            CommandContext context{m_out, m_err, m_settingsEnvironment};
            return command->run(arguments.mid(1), context);
        }
    }
    // An unknown first word prints the error, a blank line and the usage, all to err.
    m_err << "gridwright-cli: unknown command " << word << "\n\n" << usageText();
    return 2;
}

} // namespace gw
