#pragma once

#include "core/layout/LayoutObject.h"
#include "core/render/LayoutImage.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace gw {

class PageLayout;

// The paper of a page: a driver paper code (256 for a custom size), the
// layout's size in inches and the orientation.
struct PaperSpec
{
    int code = 1;
    double widthInches = 8.5;
    double heightInches = 11;
    bool landscape = false;

    static PaperSpec of(const PageLayout &layout);
    // The size of a standard paper code in inches; false for other codes.
    static bool standardSize(int code, double &widthInches, double &heightInches);
    // The sheet the printer is asked for: a standard paper at the size the
    // layout and the preview use (B5 is 182 x 257 mm, Executive 7.25 x 10.5
    // inches), named as Qt names it; a custom size exactly as given.
    static QPageSize pageSize(int code, double widthInches, double heightInches);
    // The sheet as it lies: a standard paper's own size, turned for
    // landscape.
    QSizeF pageInches() const;
};

// A line of text the layout step placed: its left edge and baseline in
// device pixels. A boxed line (a header of the combined list) is framed by
// the box, drawn in the object's font colour before the text.
struct PlacedText
{
    QString text;
    double x = 0;
    double baseline = 0;
    bool boxed = false;
    double boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
};

// An object's rectangle on the page, in device pixels.
struct PageRect
{
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Where the grid's squares go and which letters show.
struct GridPlacement
{
    int columns = 0;
    int rows = 0;
    double left = 0;
    double top = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    bool useBoxes = true; // fill the shape's empty squares
    std::uint32_t boxColor = 0; // in the layout's colour coding
    std::array<bool, 2501> showLetter{}; // by cell index (row - 1) * 50 + column
    std::vector<PlacedText> numbers; // clue numbers, in the number font
};

// The geometry a clue or word list was laid out with.
struct ListGeometry
{
    double numberWidth = 0;
    double gap = 0;
    double indent = 0;
    double textWidth = 0; // clue lists: the text column
    double columnWidth = 0; // word list: a whole column
    int linesPerColumn = 0;
    int itemsThatFit = 0; // when the list overflowed: the clues or words drawn
};

// One layout object as the layout step decided it: its font size after
// Make It Fit and the lines it shows. Objects left out by the print parts
// are not in the result.
struct PlacedObject
{
    int slot = 0;
    LayoutObject object;
    PageRect rect;
    int fontSize = 0; // the text font's size in points, after shrinking
    std::vector<PlacedText> lines;
    GridPlacement grid; // Puzzle objects
    ListGeometry list; // clue and word lists
    bool fits = true;
    bool wordTooWide = false; // word list: a word is wider than its column at the size drawn
};

// Everything the layout step measured and decided for one page on one
// canvas; the painter draws it without measuring for placement again.
struct PageResult
{
    PaperSpec paper;
    double pageScale = 1;
    int pageWidth = 0; // device pixels
    int pageHeight = 0;
    int printWordCount = 0;
    std::vector<PlacedObject> objects;
    std::array<LayoutImage, 21> images{}; // by slot, for Image objects

    bool cluesOverflow = false;
    bool wordsOverflow = false;
    // The word list did not fit although Make It Fit took it to the smallest
    // size; and whether a word was wider than its column there.
    bool wordsAtSmallestSize = false;
    bool wordTooWide = false;
    std::array<bool, 21> textOverflow{}; // per Text object, index 0 = the first
    QStringList messages; // pictures that were not found, on the job's first run

    // The object laid out from a slot, or null.
    const PlacedObject *placed(int slot) const;
    // The font size an object ended up with (slot 1..20), 0 when not drawn.
    int fontSize(int slot) const;
    // The warnings to show after the first complete run, in order.
    QStringList overflowWarnings() const;
};

} // namespace gw
