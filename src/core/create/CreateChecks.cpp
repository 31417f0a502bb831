/*
 * Validates a word list and its puzzle details before fitting, returning the message for the first
 * problem found. Shape measures come from the used width and height of the ShapeRecord. Every word
 * is checked before any clue, so a long word in a late row is reported before a long clue in an
 * early row. The word-and-clue warning counts incomplete rows and builds a singular or plural
 * sentence from them.
 */
#include "core/create/CreateChecks.h"

#include "core/puzzle/PuzzleRecordFormat.h"

#include <algorithm>

namespace gw {

int CreateChecks::puzzleSize(const ShapeRecord &shape) { return std::max(shape.usedWidth(), shape.usedHeight()); }

int CreateChecks::maximumWordSize(const ShapeRecord &shape)
{
    const int w = shape.usedWidth();
    const int h = shape.usedHeight();
    int best = 0;
    // Rows, then columns, are scanned 1-based as isSquare expects, with the run resetting at each
    // non-square. A row laid out as square, gap, square, square, square yields 3.
    for (int r = 1; r <= h; ++r) {
        int run = 0;
        for (int c = 1; c <= w; ++c) {
            run = shape.isSquare(r, c) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    for (int c = 1; c <= w; ++c) {
        int run = 0;
        for (int r = 1; r <= h; ++r) {
            run = shape.isSquare(r, c) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

std::optional<CreateChecks::Problem> CreateChecks::check(std::span<const Entry> entries, const ShapeRecord &shape)
{
    const int size = puzzleSize(shape);
    // The longest run is further capped by the record's WordCap, so a wide shape never allows
    // words longer than a record stores.
    const int maximum = std::min(maximumWordSize(shape), PuzzleRecordFormat::WordCap);
    const int n = int(entries.size());
    for (int i = 1; i <= n; ++i) {
        const QString &word = entries[std::size_t(i - 1)].word;
        // The size check comes first, so a word longer than the puzzle gets that message even if
        // it also exceeds the maximum; lengths are QString sizes in UTF-16 units.
        if (word.size() > size)
            return Problem{
                i, QStringLiteral("The word, \"%1\", is larger than the\r\npuzzle size of %2.").arg(word).arg(size)};
        if (word.size() > maximum)
            return Problem{i,
                QStringLiteral("The word, \"%1\", is greater than the\r\nmaximum word size of %2.\r\n"
                               "You will need to change the puzzle shape or correct the word.")
                    .arg(word)
                    .arg(maximum)};
    }
    for (int i = 1; i <= n; ++i) {
        const Entry &e = entries[std::size_t(i - 1)];
        // Clue lengths are checked only after every word has passed.
        if (e.clue.size() > PuzzleRecordFormat::ClueCap)
            return Problem{i,
                QStringLiteral("The length of the clue for the word, \"%1\", is too long.\r\n"
                               "The maximum clue length is %2.")
                    .arg(e.word)
                    .arg(PuzzleRecordFormat::ClueCap)};
    }
    return std::nullopt;
}

std::optional<CreateChecks::TitleProblem> CreateChecks::titleCheck(
    const QString &title, const QString &category, const ShapeRecord &shape)
{
    const auto problem = [](Field field, const QString &text) {
        return TitleProblem{field, text + QStringLiteral("\r\nPlease correct.")};
    };
    // Stops at the first failure in the order title, category, height, width; the shape checks use
    // the full height and width, not the used ones.
    if (title.isEmpty())
        return problem(Field::Title, QStringLiteral("You must specify a title for the puzzle."));
    if (category.isEmpty())
        return problem(Field::Category, QStringLiteral("You must specify a category for the puzzle."));
    if (shape.height() <= 0)
        return problem(
            Field::Shape, QStringLiteral("The puzzle height is too small.  Choose a valid shape for this puzzle."));
    if (shape.width() <= 0)
        return problem(
            Field::Shape, QStringLiteral("The puzzle width is too small.  Choose a valid shape for this puzzle."));
    return std::nullopt;
}

std::optional<QString> CreateChecks::wordClueWarning(std::span<const Entry> entries)
{
    int wordsWithoutClues = 0;
    int cluesWithoutWords = 0;
    for (const Entry &e : entries) {
        // A row with neither a word nor a clue counts toward neither total, and whitespace counts
        // as text.
        if (!e.word.isEmpty() && e.clue.isEmpty())
            ++wordsWithoutClues;
        else if (e.word.isEmpty() && !e.clue.isEmpty())
            ++cluesWithoutWords;
    }
    if (wordsWithoutClues == 0 && cluesWithoutWords == 0)
        return std::nullopt;
    QString pieces;
    if (wordsWithoutClues == 1)
        pieces = QStringLiteral("1 word without a clue");
    else if (wordsWithoutClues > 1)
        pieces = QString::number(wordsWithoutClues) + QStringLiteral(" words without clues");
    if (cluesWithoutWords > 0) {
        if (!pieces.isEmpty())
            pieces += QStringLiteral(" and ");
        // The blank before the clue count is part of the message as users
        // know it, also after " and ".
        pieces += cluesWithoutWords == 1 ? QStringLiteral(" 1 clue without a word")
                                         : QString::number(cluesWithoutWords) + QStringLiteral(" clues without words");
    }
    // The verb follows the first piece: 1 word without a clue and 3 clues without words give
    // "Warning: There is 1 word without a clue and 3 clues without words."
    const bool single = wordsWithoutClues == 1 || (wordsWithoutClues == 0 && cluesWithoutWords == 1);
    return QStringLiteral("Warning: There %1 %2.").arg(single ? QStringLiteral("is") : QStringLiteral("are"), pieces);
}

} // namespace gw
