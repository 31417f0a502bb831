#pragma once

#include "core/puzzle/PuzzleRecord.h"
#include "core/render/PageCanvas.h"
#include "core/render/PageResult.h"

#include <QColor>

namespace gw {

// Draws a laid-out page on any canvas: the grid from the record's squares,
// and the texts, pictures, shapes and frames where the layout step put
// them. It measures nothing for placement and changes no state of its own.
class PagePainter
{
public:
    explicit PagePainter(const PuzzleRecord &record);

    void paint(const PageResult &page, PageCanvas &canvas) const;

    // A colour in the layout's coding (0x00BBGGRR; system colours black).
    static QColor toColor(std::uint32_t layoutColor);

private:
    void drawGrid(PageCanvas &c, const PlacedObject &p) const;
    // Any text object: title, headers, bonus question, text block, lists.
    void drawTextBlock(PageCanvas &c, const PlacedObject &p) const;
    void drawPicture(PageCanvas &c, const PageResult &page, const PlacedObject &p) const;
    void drawShape(PageCanvas &c, const PlacedObject &p) const;
    void drawBorder(PageCanvas &c, const LayoutObject &o, const PageRect &r) const;
    void applyFont(PageCanvas &c, const LayoutObject &o, double size) const;

    const PuzzleRecord &m_record;
};

} // namespace gw
