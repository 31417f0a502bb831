#pragma once

#include "core/layout/PageLayout.h"
#include "core/render/PageCanvas.h"
#include "core/render/PageResult.h"

#include <functional>
#include <vector>

namespace gw {

class PrintJob;

// The layout step of a page: measures on a canvas and decides the paper,
// the scale, the font sizes after Make It Fit, where each line of text goes,
// what did not fit and the pictures' messages. It sets fonts on the canvas
// to measure but draws nothing; PagePainter draws the result.
class PageLayouter
{
public:
    explicit PageLayouter(const PrintJob &job);

    // Sets the paper on the canvas, finds the scale and loads the pictures.
    PageResult beginPage(PageCanvas &canvas) const;
    // Lays out the objects the print parts select, in layout order.
    void layOut(PageCanvas &canvas, PageResult &page) const;

    static constexpr int MaxFontPoints = 400;
    // The smallest size Make It Fit gives a list or a text block.
    static constexpr int MinFitPoints = 3;

private:
    // The text font of an object at a size (what measuring depends on).
    static void applyFont(PageCanvas &c, const LayoutObject &o, double size);
    static int startSize(const LayoutObject &o);
    PageRect objectRect(const PageResult &page, const LayoutObject &o) const;
    void placeTextLine(PageCanvas &c, PlacedObject &p, const QString &text) const;
    void placeGrid(PageCanvas &c, const PageResult &page, PlacedObject &p) const;
    bool placeTextBlock(PageCanvas &c, PlacedObject &p) const;
    void placeClueList(PageCanvas &c, const PageResult &page, PlacedObject &p, bool down) const;
    void placeCombinedClues(PageCanvas &c, const PageResult &page, PlacedObject &p) const;
    void placeWordList(PageCanvas &c, const PageResult &page, PlacedObject &p) const;

    struct WrappedClue
    {
        QString text;
        std::vector<int> lineLengths; // characters per line
        bool tooWide = false; // a word wider than the column
        bool tooLong = false; // more than seven lines
    };
    QString clueText(int entry) const;
    WrappedClue wrapClue(const PageCanvas &c, const QString &text, double width, bool makeItFit) const;
    void clueGeometry(const PageCanvas &c, const PlacedObject &p, int largestNumber, ListGeometry &g) const;
    void placeClue(PlacedObject &p, int entry, const WrappedClue &w, double x, double lineHeight, int line) const;
    // Make It Fit for the lists and text blocks: runs `test`, then shrinks
    // while it fails.
    static int shrinkToFit(
        PageCanvas &c, const LayoutObject &o, int size, const bool &fits, const std::function<void()> &test);

    const PrintJob &m_job;
};

} // namespace gw
