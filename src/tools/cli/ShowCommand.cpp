/*
 * Implements the show subcommand. It checks the record number against the collection's count,
 * reads that one puzzle, and prints its grid as text followed by its ACROSS and DOWN clues, each
 * with its clue number and word. gridText walks the used rows and columns starting from 1.
 */
#include "tools/cli/ShowCommand.h"

#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/text/Cp1252.h"

#include <algorithm>

namespace gw {

namespace {

// The grid a line a row: # outside the shape, . an empty square.
QString gridText(const PuzzleRecord &r)
{
    QString out;
    for (int row = 1; row <= r.usedGridHeight(); ++row) {
        for (int column = 1; column <= r.usedGridWidth(); ++column) {
            // Any byte other than 0 and 0x20 is taken as a letter and decoded from code page 1252.
            const std::uint8_t cell = r.cellAt(row, column);
            out += cell == 0 ? QChar(u'#') : cell == 0x20 ? QChar(u'.') : Cp1252::decodeByte(cell);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

ShowCommand::ShowCommand()
    : Command(QStringLiteral("show"), QStringLiteral("Shows a puzzle's grid, clues and words."),
        QStringLiteral("show COLLECTION N"), {QStringLiteral("show COLLECTION N")},
        {QStringLiteral("Shows puzzle N (counted from 0): its fields, words, clues and grid.")})
{
    addCollectionArgument(true);
}

int ShowCommand::execute(const QCommandLineParser &parser, CommandContext &context)
{
    const QStringList args = parser.positionalArguments();
    const auto n = commandLineNumber(args[1]);
    // The number is checked before the collection is opened, so a bad argument never touches the
    // file.
    if (!n || *n < 0)
        return usageError(context, QStringLiteral("record number %1 is not a number from 0").arg(args[1]));
    const PuzzleCollectionFile collection(args.first());
    const auto count = collection.count();
    if (!count)
        return fail(context, QStringLiteral("cannot read %1: %2").arg(args.first(), count.error().message));
    // E.g. a collection of 12 puzzles accepts 0 to 11, and 12 is refused here.
    if (*n >= *count)
        return fail(context,
            QStringLiteral("%1 holds %2 puzzles; there is no record %3").arg(args.first()).arg(*count).arg(*n));
    const auto r = collection.read(*n);
    if (!r)
        return fail(context, QStringLiteral("cannot read %1: %2").arg(args.first(), r.error().message));
    context.out << gridText(*r);
    // Words 1 to acrossCount are across and the rest are down; the clamp keeps a negative or
    // oversized stored acrossCount from sending either loop outside the used words.
    const int across = std::clamp<int>(r->acrossCount(), 0, r->usedWordCount());
    context.out << "ACROSS\n";
    for (int i = 1; i <= across; ++i)
        context.out << r->clueNumber(i) << ". " << r->clue(i) << " (" << r->word(i) << ")\n";
    context.out << "DOWN\n";
    for (int i = across + 1; i <= r->usedWordCount(); ++i)
        context.out << r->clueNumber(i) << ". " << r->clue(i) << " (" << r->word(i) << ")\n";
    return 0;
}

} // namespace gw
