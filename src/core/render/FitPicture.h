#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QColor>
#include <QSize>

#include <bitset>

class QPainter;

namespace gw {

// The picture of a fit shown by the fit chooser and its enlarged view: the
// grid's lines, the squares no word uses in black, the cells outside the
// shape in the face colour and the letters centred in their cells.
class FitPicture
{
public:
    // The side of one cell for a grid of `columns` x `rows` in a picture of
    // `size`. In the enlarged view a grid dimension below 2 takes the whole
    // picture's side instead of a share of it.
    static int cellSize(int columns, int rows, QSize size, bool enlarged);
    // The largest point size from 20 down to 5 whose "W" is lower than a
    // cell of side `cell`; 4 when none is.
    static int letterPointSize(int cell);
    // Squares by cell index ((row - 1) * 50 + column).
    using CellMarks = std::bitset<PuzzleRecord::GridSize * PuzzleRecord::GridSize + 1>;
    // The light blue of the squares where no letter may be typed because a
    // word ends next to them.
    static QColor endSquareColor() { return QColor(11, 169, 244); }

    // Paints the fit into the rectangle (0, 0, size); an empty slot is only
    // the face colour. Empty squares among `marked` are filled with
    // `markColor` instead of black.
    static void paint(QPainter &painter, const PuzzleRecord *fit, QSize size, bool enlarged,
        const QColor &face = QColor(240, 240, 240), const CellMarks *marked = nullptr,
        const QColor &markColor = endSquareColor());
};

} // namespace gw
