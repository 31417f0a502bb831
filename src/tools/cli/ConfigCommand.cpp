/*
 * Implements the config command, which takes two required positional words: "export" or "import",
 * then a file. execute builds the program's settings from the context's environment and routes
 * their warnings to standard error as single lines. An export loads every settings group before
 * writing; an import reads the file straight in. A stop message from either path exits with code
 * 1.
 */
#include "tools/cli/ConfigCommand.h"

#include "core/config/AppSettings.h"
#include "tools/cli/CommandSupport.h"

namespace gw {

ConfigCommand::ConfigCommand()
    : Command(QStringLiteral("config"),
        QStringLiteral("Writes the program's settings to a configuration file, or reads one into them."),
        QStringLiteral("config export|import FILE"),
        {QStringLiteral("config export FILE"), QStringLiteral("config import FILE")},
        {QStringLiteral("Writes the program's settings to a configuration file, or reads one into them, in the"),
            QStringLiteral("settings location in use (as PrefLocation.ini beside the program chooses).")})
{
    // The completion words are offered by the shell, but the parser accepts any word; execute
    // checks it.
    addArgument(QStringLiteral("export|import"), QStringLiteral("write the settings out, or read them in"),
        Completion::Words, {QStringLiteral("export"), QStringLiteral("import")});
    addArgument(QStringLiteral("FILE"), QStringLiteral("the configuration file"), Completion::Files);
}

int ConfigCommand::execute(const QCommandLineParser &parser, CommandContext &context)
{
    const QStringList args = parser.positionalArguments();
    // run's count check guarantees both positional words, so args[0] and args[1] exist.
    const bool exporting = args[0] == QLatin1String("export");
    // Any word other than export or import gives the usage error, code 2.
    if (!exporting && args[0] != QLatin1String("import"))
        return usage(context);
    AppSettings settings(context.environment());
    // Warnings met while reading or writing the settings are shown; the
    // message the transfer stops with is the error.
    settings.setMessageSink(
        [&context](const ConfigMessage &m) { context.err << "gridwright-cli: " << oneLine(m.text) << '\n'; });
    if (exporting) {
        // The export saves the settings first, as the program holds them.
        settings.loadAll();
        // An empty optional means the export finished; a returned message is the reason it
        // stopped.
        if (const auto stopped = settings.exportConfiguration(args[1]))
            return fail(context, oneLine(stopped->text));
    } else if (const auto stopped = settings.importConfiguration(args[1])) {
        return fail(context, oneLine(stopped->text));
    }
    return 0;
}

} // namespace gw
