#include "core/create/CreateChecks.h"

#include <algorithm>

namespace gw {

int CreateChecks::puzzleSize(const ShapeRecord &shape) { return std::max(shape.usedWidth(), shape.usedHeight()); }

int CreateChecks::maximumWordSize(const ShapeRecord &shape)
{
    const int w = shape.usedWidth();
    const int h = shape.usedHeight();
    int best = 0;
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

std::optional<CreateChecks::Problem> CreateChecks::check(const PuzzleRecord &record, const ShapeRecord &shape)
{
    const int size = puzzleSize(shape);
    const int maximum = maximumWordSize(shape);
    const int n = record.usedWordCount();
    for (int i = 1; i <= n; ++i) {
        const QString word = record.word(i);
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
        if (record.clue(i).size() > 150)
            return Problem{i,
                QStringLiteral("The length of the clue for the word, \"%1\", is too long.\r\n"
                               "The maximum clue length is 150.")
                    .arg(record.word(i))};
    }
    return std::nullopt;
}

} // namespace gw
