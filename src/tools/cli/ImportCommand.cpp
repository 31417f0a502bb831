/*
 * Implements the import subcommand. It checks that --out was given and that the file's extension
 * names an exchange format, then loads the page layout that new puzzles get from the data folder's
 * layout library. It passes the file, collection, category and layout to importPuzzleFile. A
 * failure is reported by its kind: a refused or unreadable source file, or otherwise an unwritable
 * collection. On success, warnings go to the error stream and one tab-separated line goes to the
 * output.
 */
#include "tools/cli/ImportCommand.h"

#include "core/exchange/PuzzleExchange.h"
#include "core/layout/PageLayoutFile.h"
#include "tools/cli/CommandSupport.h"

namespace gw {

ImportCommand::ImportCommand()
    : Command(QStringLiteral("import"),
        QStringLiteral("Appends the crossword of an ipuz or Across Lite file to a collection."),
        QStringLiteral("import FILE.ipuz|FILE.puz --out COLLECTION [--category NAME]"),
        {QStringLiteral("import FILE.ipuz|FILE.puz --out COLLECTION [--category NAME]")},
        {QStringLiteral("Appends the crossword of an ipuz or Across Lite file to COLLECTION as a generated"),
            QStringLiteral("puzzle with the default page layout, under NAME (\"Imported\" when not given) and a"),
            QStringLiteral("title no puzzle of that category has.")})
{
    addArgument(QStringLiteral("FILE"), QStringLiteral("the .ipuz or .puz file"), Completion::Files);
    addOption(QStringLiteral("out"), QStringLiteral("the collection the puzzle is appended to"),
        QStringLiteral("COLLECTION"), Completion::Files);
    addOption(QStringLiteral("category"), QStringLiteral("the puzzle's category (\"Imported\" unless given)"),
        QStringLiteral("NAME"));
}

int ImportCommand::execute(const QCommandLineParser &o, CommandContext &context)
{
    // --out has no default, so when it is missing the usage text is shown rather than an error
    // about a guessed collection.
    if (!o.isSet(QStringLiteral("out")))
        return usage(context);
    const QString out = o.value(QStringLiteral("out"));
    const QString file = o.positionalArguments().first();
    // The format is decided by the extension alone, before any settings or files are read.
    if (!exchangeFormatOf(file))
        return usageError(context, QStringLiteral("%1: the format follows the extension: .ipuz or .puz").arg(file));
    // The layout a new puzzle gets in the program.
    const auto settings = programSettings(context);
    // The layout is looked up by the default-page record number from the settings, in the layout
    // library of the data folder.
    const PageLayout layout = loadPageLayout(
        settings->dataFolder() + QLatin1String(PageLayoutFile::FileName), settings->settings.pageLayouts.defaultPage);
    const auto imported = importPuzzleFile(file, out, o.value(QStringLiteral("category")), layout);
    if (!imported) {
        const ExchangeError &e = imported.error();
        if (e.kind == ExchangeError::Kind::Refused)
            return fail(context, QStringLiteral("%1: %2").arg(file, e.message));
        if (e.kind == ExchangeError::Kind::Read)
            return fail(context, QStringLiteral("cannot read %1: %2").arg(file, e.message));
        // Any kind other than Refused or Read falls through to here and names the collection, not
        // the source file.
        return fail(context, QStringLiteral("cannot write %1: %2").arg(out, e.message));
    }
    // What the collection could not keep of the file.
    for (const QString &warning : imported->warnings)
        context.err << "warning: " << warning << '\n';
    // Record number, category and the title the puzzle was given, which may differ from the file's
    // own title, let a script find the new puzzle.
    context.out << imported->record << '\t' << imported->category << '\t' << imported->title << '\n';
    return 0;
}

} // namespace gw
