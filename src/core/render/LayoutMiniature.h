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

    // DrawLayoutMiniatureOfLayout: a bare layout.
    static void draw(QImage &target, const PageLayout &layout, const Colors &colors);
    // DrawLayoutMiniature: a puzzle's layout, with its grid when `withGrid`.
    static void draw(QImage &target, const PuzzleRecord &record, bool withGrid, const Colors &colors);
};

} // namespace gw
