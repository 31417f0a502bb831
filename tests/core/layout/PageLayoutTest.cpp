/*
 * Tests for `PageLayout` and `LayoutObject`, the fixed-size byte images of a page layout and its
 * object slots. The layout exposes typed accessors over one `PageLayout::Size` byte buffer, with
 * object slots numbered 1 to 20 starting at offset 88, each `LayoutObject::Size` bytes. The tests
 * pin the byte offsets, the built-in default page, zoom and unit rescaling, the defaults for new
 * objects and their names, and the handling of object counts read from damaged data.
 */
#include "core/layout/PageLayout.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// Strings are stored as a length byte followed by the characters: `b[0]` is 6 for "Page A", and at
// `slot2 + 1149` the length 5 of "p.png" comes before 'p'.
TEST(PageLayout, FieldOffsetsMatchTheFileFormat)
{
    static_assert(PageLayout::Size == 28868);
    static_assert(LayoutObject::Size == 1439);
    PageLayout layout;
    layout.setLayoutName(QStringLiteral("Page A"));
    layout.setPageWidth(8.5);
    layout.setObjectCount(3);
    layout.setDesignZoom(2);
    LayoutObject o;
    o.setKind(ObjKind::Circle);
    o.setBounds({1, 2, 3, -4});
    o.setImagePath(QStringLiteral("p.png"));
    o.setBorderWidth(7);
    layout.setObject(2, o);

    const auto b = layout.bytes();
    EXPECT_EQ(b[0], 6);
    EXPECT_EQ(b[1], 'P');
    EXPECT_EQ(b[49], 0x40); // high byte of 8.5
    EXPECT_EQ(b[63], 3);
    EXPECT_EQ(b[66], 2);
    // Slot 1 starts at offset 88, so slot 2 starts one object size later.
    const std::size_t slot2 = 88 + 1439;
    EXPECT_EQ(b[slot2], 13);
    EXPECT_EQ(b[slot2 + 18], 1);
    EXPECT_EQ(b[slot2 + 30], 0xFC); // bottom = -4
    EXPECT_EQ(b[slot2 + 1147], 7);
    EXPECT_EQ(b[slot2 + 1149], 5);
    EXPECT_EQ(b[slot2 + 1150], 'p');
    EXPECT_EQ(layout.object(2), o);
}

// A pattern fill followed by a copy from the bytes must keep every byte, padding included.
TEST(PageLayout, RoundTripsEveryByte)
{
    PageLayout layout;
    test::fillPattern(layout.bytes(), 7);
    const PageLayout copy(layout.bytes());
    EXPECT_EQ(test::toByteArray(copy.bytes()), test::toByteArray(layout.bytes()));
    // Rewriting an object through its accessors changes nothing else.
    LayoutObject o = copy.object(5);
    PageLayout again = copy;
    again.setObject(5, o);
    EXPECT_EQ(again, copy);
}

TEST(PageLayout, BuiltInDefault)
{
    const PageLayout d = PageLayout::builtInDefault();
    EXPECT_EQ(d.layoutName(), QStringLiteral("New Page"));
    EXPECT_EQ(d.paperName(), QStringLiteral("Letter"));
    // 408 and 528 are 8.5 and 11 inches at 48 pixels each.
    EXPECT_EQ(d.pageWidthPx(), 408);
    EXPECT_EQ(d.pageHeightPx(), 528);
    EXPECT_EQ(d.designZoom(), 0);
    EXPECT_TRUE(d.useInches());
    EXPECT_TRUE(d.portrait());
    ASSERT_EQ(d.objectCount(), 6);

    struct Expected
    {
        ObjKind kind;
        const char *name;
        LayoutRect bounds;
    };
    const Expected expected[] = {
        {ObjKind::Title, "Title", {48, 48, 360, 72}},
        {ObjKind::Puzzle, "Puzzle", {96, 76, 312, 292}},
        {ObjKind::AcrossHeader, "Across Header", {48, 297, 192, 312}},
        {ObjKind::DownHeader, "Down Header", {216, 297, 360, 312}},
        {ObjKind::AcrossClues, "Across Clues", {48, 316, 192, 484}},
        {ObjKind::DownClues, "Down Clues", {216, 316, 360, 484}},
    };
    // Slots are numbered from 1; the default fills slots 1 to 6.
    for (int slot = 1; slot <= 6; ++slot) {
        const LayoutObject o = d.object(slot);
        const Expected &e = expected[slot - 1];
        EXPECT_EQ(o.kind(), e.kind);
        EXPECT_EQ(o.name(), QString::fromLatin1(e.name));
        EXPECT_EQ(o.bounds(), e.bounds);
        EXPECT_EQ(o.font(), (LayoutFont{QStringLiteral("Arial"), 12, LayoutBlack}));
        EXPECT_EQ(o.textAlign(), 2);
        EXPECT_TRUE(o.transparent());
        EXPECT_TRUE(o.makeItFit());
        EXPECT_FALSE(o.useBorder());
        EXPECT_EQ(o.borderWidth(), 1);
        EXPECT_TRUE(o.text().isEmpty());
        EXPECT_EQ(o.fillColor(), e.kind == ObjKind::Puzzle ? LayoutBlack : LayoutWhite);
    }
    const LayoutObject puzzle = d.object(2);
    EXPECT_EQ(puzzle.numFont(), (LayoutFont{QStringLiteral("Arial"), 5, LayoutBlack}));
    EXPECT_EQ(puzzle.blockColor(), LayoutWhite);
    EXPECT_TRUE(puzzle.numbersHorizontal());
    EXPECT_EQ(puzzle.lineWidth(), 1);
    EXPECT_EQ(d.object(5).numColumns(), 1);
    // Slots after the sixth are zero.
    EXPECT_EQ(d.object(7), LayoutObject());
}

// The factors are fixed values, not exact ratios: 72 to 48 pixels per inch gives 0.667 and 72 to
// 96 gives 1.334, where 96 / 72 would be 1.333.
TEST(PageLayout, ZoomChangeRescalesWithTheFactorsAsUsed)
{
    EXPECT_DOUBLE_EQ(PageLayout::zoomFactor(2, 1), 0.667);
    EXPECT_DOUBLE_EQ(PageLayout::zoomFactor(2, 3), 1.334);
    EXPECT_DOUBLE_EQ(PageLayout::zoomFactor(1, 3), 2.0);
    EXPECT_DOUBLE_EQ(PageLayout::zoomFactor(3, 2), 0.75);
    EXPECT_DOUBLE_EQ(PageLayout::zoomFactor(9, 1), 0.667) << "an unknown zoom counts as 2";

    PageLayout layout;
    LayoutObject o;
    o.setBounds({72, 72, 216, 90});
    layout.appendObject(o);
    o.setBounds({1, -1, 3, 3});
    layout.appendObject(o);
    // 72 × 0.667 = 48.02 gives 48 and 216 × 0.667 = 144.07 gives 144; -1 × 0.667 = -0.667
    // truncates to 0.
    layout.scaleObjects(PageLayout::zoomFactor(2, 1));
    EXPECT_EQ(layout.object(1).bounds(), (LayoutRect{48, 48, 144, 60}));
    EXPECT_EQ(layout.object(2).bounds(), (LayoutRect{0, 0, 2, 2})) << "truncated toward zero";
}

// Pixels per unit are 48, 72 and 96 per inch and 20, 30 and 40 per centimetre at zooms 1 to 3; any
// other zoom counts as zoom 2.
TEST(PageLayout, pixelsPerUnit)
{
    struct Case
    {
        int zoom;
        bool inches;
        int ppu;
    };
    const Case cases[] = {{1, true, 48}, {2, true, 72}, {3, true, 96}, {1, false, 20}, {2, false, 30}, {3, false, 40},
        {0, true, 72}, {7, false, 30}};
    for (const Case &c : cases)
        EXPECT_EQ(PageLayout::pixelsPerUnit(c.zoom, c.inches), c.ppu) << c.zoom << c.inches;
}

// The factor 1.0583333 is 2.54 × 30 / 72, the centimetre pixels over the inch pixels at the
// default zoom.
TEST(PageLayout, UnitChangeKeepsPhysicalSize)
{
    PageLayout layout = PageLayout::builtInDefault();
    layout.changeUnit(false);
    EXPECT_FALSE(layout.useInches());
    EXPECT_DOUBLE_EQ(layout.pageWidth(), 21.59);
    EXPECT_DOUBLE_EQ(layout.pageHeight(), 27.94);
    // (48, 48, 360, 72) * 1.0583333333333333, truncated.
    EXPECT_EQ(layout.object(1).bounds(), (LayoutRect{50, 50, 381, 76}));

    layout.changeUnit(true);
    EXPECT_TRUE(layout.useInches());
    EXPECT_DOUBLE_EQ(layout.pageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(layout.pageHeight(), 11.0);
    // Truncation loses a pixel on the way back: 50 × 72 / 76.2 = 47.24 gives 47, while 381 gives
    // exactly 360.
    EXPECT_EQ(layout.object(1).bounds(), (LayoutRect{47, 47, 360, 71}));

    const PageLayout before = layout;
    layout.changeUnit(true);
    EXPECT_EQ(layout, before) << "already in inches";
}

// Sizes are fixed in units and scaled by pixels per unit: a title is 2 × 0.25 units (144 × 18 at
// 72, 40 × 5 at 20), a puzzle 3 × 3, and an across header at 30 gives 60 × 7 because 7.5 pixels
// becomes 7.
TEST(PageLayout, NewObjectDefaults)
{
    struct Case
    {
        ObjKind kind;
        int ppu;
        int w, h;
    };
    const Case sizes[] = {
        {ObjKind::Title, 72, 144, 18},
        {ObjKind::Title, 20, 40, 5},
        {ObjKind::Puzzle, 48, 144, 144},
        {ObjKind::WordList, 30, 60, 90},
        {ObjKind::BonusQuestion, 96, 384, 24},
        {ObjKind::CombinedClues, 40, 160, 120},
        {ObjKind::Circle, 72, 144, 144},
        {ObjKind::AcrossHeader, 30, 60, 7},
    };
    for (const Case &c : sizes) {
        const LayoutObject o = PageLayout::newObject(c.kind, 10, 20, QStringLiteral("n"), c.ppu, {}, {});
        EXPECT_EQ(o.bounds(), (LayoutRect{10, 20, 10 + c.w, 20 + c.h})) << int(c.kind) << " at " << c.ppu;
    }

    const QString across = QStringLiteral("ACROSS");
    const QString down = QStringLiteral("DOWN");
    const auto make = [&](ObjKind k) { return PageLayout::newObject(k, 0, 0, QStringLiteral("x"), 48, across, down); };
    // Combined clues always read "Across:Down" and get two columns, whatever header texts are
    // passed; the header objects take the passed text.
    EXPECT_EQ(make(ObjKind::CombinedClues).text(), QStringLiteral("Across:Down"));
    EXPECT_EQ(make(ObjKind::CombinedClues).numColumns(), 2);
    EXPECT_EQ(make(ObjKind::DownHeader).text(), down);
    EXPECT_EQ(make(ObjKind::AcrossHeader).text(), across);
    EXPECT_EQ(make(ObjKind::Title).textAlign(), 2);
    EXPECT_EQ(make(ObjKind::Text).textAlign(), 1);
    EXPECT_FALSE(make(ObjKind::Image).useBorder());
    EXPECT_TRUE(make(ObjKind::Rectangle).useBorder());
    EXPECT_FALSE(make(ObjKind::Puzzle).transparent());
    EXPECT_FALSE(make(ObjKind::Image).transparent());
    EXPECT_TRUE(make(ObjKind::Text).transparent());
    EXPECT_EQ(make(ObjKind::Puzzle).fillColor(), LayoutBlack);
    EXPECT_EQ(make(ObjKind::Text).fillColor(), LayoutWhite);
    EXPECT_EQ(make(ObjKind::Text).font(), (LayoutFont{QStringLiteral("Arial"), 10, LayoutBlack}));
    // Object names are cut to 15 characters.
    EXPECT_EQ(PageLayout::newObject(ObjKind::Text, 0, 0, QStringLiteral("A name far too long"), 48, {}, {}).name(),
        QStringLiteral("A name far too "));
}

// Some kinds get a fixed name; rectangles and circles are numbered one past the count of that kind
// already on the page.
TEST(PageLayout, NewObjectNames)
{
    PageLayout layout = PageLayout::builtInDefault();
    EXPECT_EQ(layout.newObjectName(ObjKind::WordList), QStringLiteral("Words"));
    EXPECT_EQ(layout.newObjectName(ObjKind::CombinedClues), QStringLiteral("Combined Clues"));
    EXPECT_EQ(layout.newObjectName(ObjKind::Rectangle), QStringLiteral("Rectangle 1"));
    layout.appendObject(PageLayout::newObject(ObjKind::Rectangle, 0, 0, QStringLiteral("Rectangle 1"), 48, {}, {}));
    EXPECT_EQ(layout.newObjectName(ObjKind::Rectangle), QStringLiteral("Rectangle 2"));
    EXPECT_EQ(layout.newObjectName(ObjKind::Circle), QStringLiteral("Circle 1"));
}

// A count read from damaged data is kept as it is, but every use clamps it to 0 to 20, so scaling,
// unit changes, counting and naming stay within the 20 slots.
TEST(PageLayout, HostileCountsAreClampedWhereUsed)
{
    for (std::int16_t count : {std::int16_t(-3), std::int16_t(400), std::int16_t(21)}) {
        PageLayout layout;
        // A different pattern for each count, offset so the seed is never negative.
        test::fillPattern(layout.bytes(), unsigned(count + 1000));
        layout.setObjectCount(count);
        EXPECT_EQ(layout.objectCount(), count) << "stored as read";
        EXPECT_GE(layout.validObjectCount(), 0);
        EXPECT_LE(layout.validObjectCount(), 20);
        layout.scaleObjects(1.5);
        layout.changeUnit(!layout.useInches());
        (void)layout.countOfKind(ObjKind::Text);
        (void)layout.newObjectName(ObjKind::Image);
        // Appending works only below 20 objects; a negative count appends into slot 1.
        EXPECT_EQ(layout.appendObject(LayoutObject()), count < 20) << "a negative count appends as slot 1";
        EXPECT_EQ(layout.object(0), LayoutObject());
        EXPECT_EQ(layout.object(21), LayoutObject());
    }
    LayoutObject weird;
    weird.setKindValue(99);
    EXPECT_FALSE(weird.hasValidKind());
    // An unknown kind value has an empty name.
    EXPECT_EQ(objKindName(99), QString());
}

} // namespace
} // namespace gw
