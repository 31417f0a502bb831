/*
 * Implements the export command, which writes puzzle N of a collection to an ipuz or Across Lite
 * file. execute checks --out and its extension first, then reads the record with readPrintable,
 * whose error line and code it passes on unchanged. Finally it hands the record to
 * exportPuzzleFile and prints the written path on success.
 */
#include "tools/cli/ExportCommand.h"

#include "core/exchange/PuzzleExchange.h"
#include "tools/cli/CommandSupport.h"

namespace gw {

ExportCommand::ExportCommand()
    : Command(QStringLiteral("export"), QStringLiteral("Writes a puzzle as an ipuz or Across Lite file."),
        QStringLiteral("export COLLECTION N --out FILE.ipuz|FILE.puz"),
        {QStringLiteral("export COLLECTION N --out FILE.ipuz|FILE.puz")},
        {QStringLiteral("Writes puzzle N for other crossword programs: ipuz (.ipuz) or Across Lite (.puz).")})
{
    // COLLECTION and N are both required, so execute can index args[0] and args[1].
    addCollectionArgument(true);
    addOption(QStringLiteral("out"), QStringLiteral("the file written; its extension chooses the format"),
        QStringLiteral("FILE.ipuz|FILE.puz"), Completion::Files);
}

int ExportCommand::execute(const QCommandLineParser &o, CommandContext &context)
{
    const QStringList args = o.positionalArguments();
    // The parser does not require --out, so its absence is caught here with the usage error.
    if (!o.isSet(QStringLiteral("out")))
        return usage(context);
    const QString out = o.value(QStringLiteral("out"));
    // The extension is checked before the collection is opened, so a bad name fails without
    // reading any file.
    if (!exchangeFormatOf(out))
        return usageError(context, QStringLiteral("%1: the format follows the extension: .ipuz or .puz").arg(out));
    PuzzleRecord record;
    if (const int refused = readPrintable(context, args[0], args[1], record))
        return refused;
    // A Refused error's message is shown as it is; any other error is reported as a write failure
    // on the output path.
    if (auto ok = exportPuzzleFile(record, out); !ok)
        return fail(context,
            ok.error().kind == ExchangeError::Kind::Refused
                ? ok.error().message
                : QStringLiteral("cannot write %1: %2").arg(out, ok.error().message));
    context.out << out << '\n';
    return 0;
}

} // namespace gw
