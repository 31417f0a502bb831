#pragma once

#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

#include <QString>

#include <optional>
#include <span>

namespace gw {

// The checks the word list editor makes before it runs the fitting
// algorithm, with the messages it shows.
class CreateChecks
{
public:
    // The larger of the shape's width and height.
    static int puzzleSize(const ShapeRecord &shape);
    // The longest run of squares in any row or column of the shape.
    static int maximumWordSize(const ShapeRecord &shape);

    struct Problem
    {
        int entry; // 1-based
        QString message;
    };

    // A row of the word list as the user typed it.
    struct Entry
    {
        QString word;
        QString clue;
    };

    // The first entry (1-based) that is too long for the shape or whose clue
    // is too long, in the order the editor checks them. The checks look at
    // the text as entered, before it is cut to the record's field sizes, so
    // a word longer than a record holds is refused rather than cut: the
    // maximum word size is never more than those 30 characters.
    static std::optional<Problem> check(std::span<const Entry> entries, const ShapeRecord &shape);

    // The field a refused title check sends the user back to.
    enum class Field { Title, Category, Shape };
    struct TitleProblem
    {
        Field field;
        QString message; // ends with "Please correct."
    };
    // Before saving or creating: a title and a category are given (already
    // trimmed), and the shape has a height and a width.
    static std::optional<TitleProblem> titleCheck(
        const QString &title, const QString &category, const ShapeRecord &shape);

    // Rows with a word but no clue, or a clue but no word: the warning
    // "Warning: There are 2 words without clues." (a cell counts as empty
    // only when it holds no text at all). Nothing when every row has both.
    static std::optional<QString> wordClueWarning(std::span<const Entry> entries);
};

} // namespace gw
