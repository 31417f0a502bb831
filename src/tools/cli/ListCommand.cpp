/*
 * Implements the list subcommand. It checks that the collection argument names an existing regular
 * file and reads only the per-puzzle summaries. It prints one tab-separated line per puzzle: its
 * number, category, title, word count, WIDTHxHEIGHT size and whether it is generated.
 */
#include "tools/cli/ListCommand.h"

#include "core/puzzle/PuzzleCollectionFile.h"

#include <QFileInfo>

namespace gw {

ListCommand::ListCommand()
    : Command(QStringLiteral("list"), QStringLiteral("Lists the puzzles of a collection file."),
        QStringLiteral("list COLLECTION"), {QStringLiteral("list COLLECTION")},
        {QStringLiteral("Lists the puzzles of a collection file: number, category, title, words, size, state.")})
{
    addCollectionArgument(false);
}

int ListCommand::execute(const QCommandLineParser &parser, CommandContext &context)
{
    const QString file = parser.positionalArguments().first();
    const PuzzleCollectionFile collection(file);
    // A missing path or a folder gets a plain "No such file" message before summaries is called;
    // constructing collection above reads nothing that this depends on.
    if (!QFileInfo(file).isFile())
        return fail(context, QStringLiteral("cannot read %1: No such file").arg(file));
    // Only the few fields shown are read, so a file of any size lists in
    // little memory.
    const auto ok = collection.summaries();
    if (!ok)
        return fail(context, QStringLiteral("cannot read %1: %2").arg(file, ok.error().message));
    // Numbers count from 0, matching the record number that show takes.
    qint64 n = 0;
    for (const PuzzleCollectionFile::Summary &r : *ok) {
        context.out << n++ << '\t' << r.category << '\t' << r.title << '\t' << r.wordCount << '\t' << r.gridWidth << 'x'
                    << r.gridHeight << '\t' << (r.generated ? "generated" : "not generated") << '\n';
    }
    return 0;
}

} // namespace gw
