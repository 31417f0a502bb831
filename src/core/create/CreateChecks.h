#pragma once

#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

#include <QString>

#include <optional>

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

    // The first entry (1..WordCount) that is too long for the shape or whose
    // clue is too long, in the order the editor checks them.
    static std::optional<Problem> check(const PuzzleRecord &record, const ShapeRecord &shape);
};

} // namespace gw
