/*
 * Exercises LayoutSchematic, which draws a page layout as coloured object boxes and computes ruler
 * ticks and shortened labels for it. rulerTicks returns ticks of position, a second value that is
 * smaller for larger divisions, and a number on whole units. pageImage draws each object at the
 * layout's own size in its kind's colour, or its picture, with a black frame. fittedLabel shortens
 * a label to a width. Objects are added to a LayoutDesign by inserting them, then replacing each
 * with an edited copy.
 */
#include "core/render/LayoutSchematic.h"

#include "core/layout/LayoutDesign.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using Tick = LayoutSchematic::Tick;

// In inches a tick falls every 6 pixels, an eighth of 48: 24 on eighths, 21 on quarters, 18 on the
// half and 15 on the inch, which also carries its number. 1.3 x 48 = 62.4, so the ticks end at 60.
TEST(LayoutSchematicTest, RulerTicksByUnit)
{
    // 1.3 inches at 48 to the inch: the first inch counted back from its
    // end, the part beyond it forward as far as it reaches.
    EXPECT_EQ(LayoutSchematic::rulerTicks(1.3, 48, true),
        (std::vector<Tick>{{6, 24, 0}, {12, 21, 0}, {18, 24, 0}, {24, 18, 0}, {30, 24, 0}, {36, 21, 0}, {42, 24, 0},
            {48, 15, 1}, {54, 24, 0}, {60, 21, 0}}));
    // 1.25 centimetres at 20 to the centimetre: the half from 20.
    EXPECT_EQ(LayoutSchematic::rulerTicks(1.25, 20, false),
        (std::vector<Tick>{{2, 24, 0}, {4, 24, 0}, {6, 24, 0}, {8, 24, 0}, {10, 20, 0}, {12, 24, 0}, {14, 24, 0},
            {16, 24, 0}, {18, 24, 0}, {20, 15, 1}, {22, 24, 0}, {24, 24, 0}}));

    // Letter height, 11 x 96 = 1056, with one numbered tick per inch and the last at the end.
    const auto letter = LayoutSchematic::rulerTicks(11, 96, true);
    EXPECT_EQ(std::count_if(letter.begin(), letter.end(), [](const Tick &t) { return t.number > 0; }), 11);
    EXPECT_EQ(letter.back(), (Tick{1056, 15, 11}));
    // Negative and NaN lengths give no ticks at all.
    EXPECT_TRUE(LayoutSchematic::rulerTicks(-3, 96, true).empty());
    EXPECT_TRUE(LayoutSchematic::rulerTicks(std::nan(""), 96, true).empty());
}

// The colour a few pixels inside each box tells its kind, fill or picture apart, and the left edge
// must be the black frame.
TEST(LayoutSchematicTest, ObjectsInTheirKindsColours)
{
    LayoutMiniature::Colors colors;
    colors.title = QColor(255, 255, 0);
    colors.shapes = QColor(0, 0, 255);
    LayoutDesign d = LayoutDesign::newLayout(1);
    const struct
    {
        ObjKind kind;
        LayoutRect bounds;
        QColor inside; // a few pixels inside the top-left corner
    } cases[] = {
        {ObjKind::Title, {10, 10, 110, 40}, QColor(255, 255, 0)},
        {ObjKind::Text, {10, 50, 110, 100}, QColor(0xC0, 0xC0, 0xC0)},
        {ObjKind::Rectangle, {120, 10, 200, 60}, QColor(0, 0, 255)},
        {ObjKind::Rectangle, {120, 70, 200, 120}, QColor(255, 0, 0)}, // filled
        {ObjKind::Image, {210, 10, 260, 60}, Qt::white}, // no picture: the placeholder
        {ObjKind::Image, {210, 70, 260, 120}, QColor(0, 255, 0)}, // its picture
    };
    LayoutSchematic::Pictures pictures;
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    pictures.insert(QStringLiteral("/pictures/green.png"), green);
    for (const auto &c : cases) {
        // Each insertion must give a false result; the new object is the last valid one, so its
        // slot equals the count.
        ASSERT_FALSE(d.insertObject(c.kind, {0, 0}, {}, {}));
        const int slot = d.layout().validObjectCount();
        LayoutObject o = d.object(slot);
        o.setBounds(c.bounds);
        // The expected colour picks the edit: a fill of 0x0000FF, read as 0x00BBGGRR, is red.
        if (c.inside == QColor(255, 0, 0)) {
            o.setUseFill(true);
            o.setFillColor(0x0000FF);
        }
        if (c.inside == QColor(0, 255, 0)) {
            o.setImagePath(QStringLiteral("/pictures/green.png"));
            o.setUseBorder(true);
        }
        d.replaceObject(slot, o);
    }
    const QImage page = LayoutSchematic::pageImage(d.layout(), colors, pictures);
    // The picture takes the layout's own size, 408 x 528 for this layout.
    EXPECT_EQ(page.size(), QSize(408, 528));
    for (const auto &c : cases) {
        EXPECT_EQ(page.pixelColor(c.bounds.left + 3, c.bounds.top + 3), c.inside) << int(c.kind);
        EXPECT_EQ(page.pixelColor(c.bounds.left, c.bounds.top + 3), QColor(Qt::black)) << "framed";
    }
    EXPECT_EQ(page.pixelColor(300, 300), QColor(Qt::white));
}

// 91 / 3 = 30 in integer division, so the first column line lies at x = 30 and x = 31 is already
// in the across colour.
TEST(LayoutSchematicTest, ColumnLinesAndLabels)
{
    LayoutDesign d = LayoutDesign::newLayout(1);
    ASSERT_FALSE(d.insertObject(ObjKind::CombinedClues, {0, 0}, {}, {}));
    LayoutObject o = d.object(1);
    o.setBounds({0, 0, 91, 40});
    o.setNumColumns(3);
    d.replaceObject(1, o);
    LayoutMiniature::Colors colors;
    colors.across = QColor(200, 255, 200);
    const QImage page = LayoutSchematic::pageImage(d.layout(), colors, {});
    // Columns every 91 div 3 = 30 pixels, dotted.
    int dark = 0;
    // The line is dotted, so more than five dark pixels of the 38 are enough.
    for (int y = 1; y < 39; ++y)
        dark += page.pixelColor(30, y) == QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(dark, 5);
    EXPECT_EQ(page.pixelColor(31, 3), colors.across);

    const QFont font = LayoutSchematic::labelFont();
    EXPECT_EQ(
        LayoutSchematic::fittedLabel(QStringLiteral("Combined Clues"), font, 1000), QStringLiteral("Combined Clues"));
    // At 30 pixels the label keeps a prefix shorter than its 14 characters; at zero width nothing
    // is left.
    const QString cut = LayoutSchematic::fittedLabel(QStringLiteral("Combined Clues"), font, 30);
    EXPECT_TRUE(QStringLiteral("Combined Clues").startsWith(cut));
    EXPECT_LT(cut.size(), 14);
    EXPECT_TRUE(LayoutSchematic::fittedLabel(QStringLiteral("Title"), font, 0).isEmpty());
}

} // namespace
} // namespace gw
