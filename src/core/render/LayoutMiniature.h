#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QColor>
#include <QImage>

namespace gw {

struct Settings;

// The small schematic of a page layout shown by the layout library, the
// print options and the word list editor: each object a coloured box by its
// kind, columns dotted, and optionally the puzzle's squares.
class LayoutMiniature
{
public:
    struct Colors
    {
        QColor face = QColor(240, 240, 240); // behind the page
        QColor title, puzzle, down, across, words, bonus, shapes;
        static Colors fromSettings(const Settings &settings);
    };

    // A bare layout.
    static void draw(QImage &target, const PageLayout &layout, const Colors &colors);
    // A puzzle's layout, with its grid when `withGrid`.
    static void draw(QImage &target, const PuzzleRecord &record, bool withGrid, const Colors &colors);

    // The windows' picture of a page: a picture of `size` in the face
    // colour holding the page as a white sheet of its own proportions, kept
    // `margin` pixels clear of the edges so that its outline shows; centred
    // or at the top. A page without a size leaves the face alone.
    enum class Placement { Centred, Top };
    static QImage sheet(QSize size, int margin, const PageLayout &layout, const Colors &colors,
        Placement placement = Placement::Centred);
    // The same for a puzzle's page, with its grid.
    static QImage sheet(QSize size, int margin, const PuzzleRecord &record, const Colors &colors,
        Placement placement = Placement::Centred);
};

} // namespace gw
