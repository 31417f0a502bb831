/*
 * Checks LayoutDesign, the editor of one page layout. The tests cover placing objects (each of
 * kinds 1 to 10 at most once, at most 20 objects), moving and resizing them by their eight
 * handles, hit testing, stacking order, paper, unit and orientation, typed page sizes, rescaling
 * between zooms, and saving into a PageLayoutFile. Slots are numbered from 1, and a new object
 * takes the slot after the last one. Zooms 1, 2 and 3 give 48, 72 and 96 pixels to the inch, or 30
 * to the centimetre at zoom 2. Coordinates scale by the ratio of pixels per unit, truncating.
 * LayoutDesignSaveTest gives each save test its own library file in a temporary folder.
 */
#include "core/layout/LayoutDesign.h"

#include "core/layout/PageLayoutFile.h"

#include "support/FailingWrites.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// The two texts handed to every insertObject call. Kind 3 takes kDown and kind 4 takes kAcross.
const QString kAcross = QStringLiteral("ACROSS");
const QString kDown = QStringLiteral("DOWN");

// A design at the medium zoom (72 pixels to the inch) holding the given
// objects with their rectangles.
LayoutDesign designWith(std::initializer_list<std::pair<ObjKind, LayoutRect>> objects)
{
    // Zoom 2, so objects and page are measured at 72 pixels to the inch on the default 8.5 by 11
    // inch page.
    LayoutDesign d = LayoutDesign::newLayout(2);
    for (const auto &[kind, rect] : objects) {
        // An empty optional means the object was placed, at the given top-left point with its
        // kind's default size.
        EXPECT_FALSE(d.insertObject(kind, {rect.left, rect.top}, kAcross, kDown));
        // The new object sits in the last valid slot. It is copied, given the wanted rectangle,
        // and written back there.
        LayoutObject o = d.object(d.layout().validObjectCount());
        o.setBounds(rect);
        d.replaceObject(d.layout().validObjectCount(), o);
    }
    return d;
}

QStringList names(const LayoutDesign &d)
{
    QStringList out;
    for (int slot = 1; slot <= d.layout().validObjectCount(); ++slot)
        out << d.object(slot).name();
    return out;
}

TEST(LayoutDesignTest, ResizingMovesTheHandlesEdgesAndNormalises)
{
    // Rectangles are left, top, right, bottom.
    const LayoutRect start{100, 100, 200, 150};
    // Each handle moves only its own edges by the delta. Crossing the opposite edge swaps edges:
    // TopLeft by (150, 80) gives left 250 and top 180, which are normalised against right 200 and
    // bottom 150 into {200, 150, 250, 180}.
    const struct
    {
        Handle handle;
        QPoint delta;
        LayoutRect expected;
    } cases[] = {
        {Handle::TopLeft, {10, 5}, {110, 105, 200, 150}},
        {Handle::Top, {10, 5}, {100, 105, 200, 150}},
        {Handle::TopRight, {10, 5}, {100, 105, 210, 150}},
        {Handle::Left, {10, 5}, {110, 100, 200, 150}},
        {Handle::Right, {10, 5}, {100, 100, 210, 150}},
        {Handle::BottomLeft, {10, 5}, {110, 100, 200, 155}},
        {Handle::Bottom, {10, 5}, {100, 100, 200, 155}},
        {Handle::BottomRight, {-10, -5}, {100, 100, 190, 145}},
        // Past the opposite corner: the edges change places.
        {Handle::TopLeft, {150, 80}, {200, 150, 250, 180}},
        {Handle::BottomRight, {-130, -70}, {70, 80, 100, 100}},
        {Handle::Left, {120, 0}, {200, 100, 220, 150}},
        {Handle::Bottom, {0, -60}, {100, 90, 200, 100}},
    };
    for (const auto &c : cases) {
        LayoutDesign d = designWith({{ObjKind::Rectangle, start}});
        // Clearing the flag first shows that the resize itself marks the design modified.
        d.setModified(false);
        ASSERT_TRUE(d.resizeObject(1, c.handle, c.delta));
        EXPECT_EQ(d.object(1).bounds(), c.expected) << int(c.handle) << " by " << c.delta.x() << "," << c.delta.y();
        EXPECT_TRUE(d.isModified());
    }

    LayoutDesign d = designWith({{ObjKind::Rectangle, start}});
    ASSERT_TRUE(d.moveObject(1, {-120, 7}));
    // A move may leave the page: left 100 - 120 = -20 is kept.
    EXPECT_EQ(d.object(1).bounds(), (LayoutRect{-20, 107, 80, 157})) << "no clipping to the page";
    // Slot 2 is empty and slot 0 is never a slot, so both are refused.
    EXPECT_FALSE(d.moveObject(2, {1, 1}));
    EXPECT_FALSE(d.resizeObject(0, Handle::Top, {1, 1}));
}

TEST(LayoutDesignTest, HandleUnderThePointerCornersFirst)
{
    // Each handle is a square from 2 pixels before to 3 after its point: the top-left covers
    // 98..103, so 104 is outside it.
    const LayoutRect r{100, 100, 200, 160}; // middles 150, 130
    const struct
    {
        QPoint at;
        Handle expected;
    } cases[] = {
        {{98, 98}, Handle::TopLeft},
        {{103, 103}, Handle::TopLeft},
        {{104, 103}, Handle::None},
        {{197, 98}, Handle::TopRight},
        {{202, 103}, Handle::TopRight},
        {{98, 157}, Handle::BottomLeft},
        {{202, 162}, Handle::BottomRight},
        {{147, 100}, Handle::Top},
        {{152, 160}, Handle::Bottom},
        {{100, 127}, Handle::Left},
        {{200, 132}, Handle::Right},
        {{150, 130}, Handle::None},
    };
    // Corners are tried before edge middles; the tiny rectangle below shows this.
    for (const auto &c : cases)
        EXPECT_EQ(LayoutDesign::handleAt(r, c.at), c.expected) << c.at.x() << "," << c.at.y();
    // On a tiny object the squares overlap and the corner wins.
    EXPECT_EQ(LayoutDesign::handleAt({10, 10, 12, 12}, {11, 11}), Handle::TopLeft);

    // The boxes run from the top-left (0) through the top middle (1) to the bottom-right (7).
    const auto boxes = LayoutDesign::handleRects(r);
    EXPECT_EQ(boxes[0], (LayoutRect{98, 98, 103, 103}));
    EXPECT_EQ(boxes[1], (LayoutRect{147, 98, 152, 103}));
    EXPECT_EQ(boxes[7], (LayoutRect{197, 157, 202, 162}));
}

TEST(LayoutDesignTest, HitTestFindsTheHighestSlotEdgesIncluded)
{
    // Slots 1 and 2 overlap in the square 50..100. Slot 3 stands apart.
    const LayoutDesign d = designWith({{ObjKind::Title, {0, 0, 100, 100}}, {ObjKind::Puzzle, {50, 50, 150, 150}},
        {ObjKind::Rectangle, {200, 200, 210, 210}}});
    const struct
    {
        QPoint at;
        int slot;
    } cases[] = {
        {{10, 10}, 1},
        {{75, 75}, 2}, // both hold it: the later one
        {{100, 100}, 2},
        {{150, 150}, 2}, // right and bottom edges belong to the object
        {{151, 150}, 0},
        {{200, 210}, 3},
        {{-1, 0}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(d.hitTest(c.at), c.slot) << c.at.x() << "," << c.at.y();
}

TEST(LayoutDesignTest, KindsOneToTenOnceAndTwentyObjectsAtMost)
{
    // Kinds 1 to 10 are single-use, and after placing one it can be neither armed again nor
    // offered.
    LayoutDesign d = LayoutDesign::newLayout(2);
    for (int k = 1; k <= 10; ++k) {
        const auto kind = static_cast<ObjKind>(k);
        ASSERT_TRUE(d.canArm(kind));
        ASSERT_FALSE(d.insertObject(kind, {k, 2 * k}, kAcross, kDown));
        EXPECT_FALSE(d.canArm(kind)) << k;
        EXPECT_TRUE(d.kindGreyed(kind)) << k;
    }
    EXPECT_EQ(d.object(3).text(), kDown);
    EXPECT_EQ(d.object(4).text(), kAcross);
    // 2 by 0.25 inches at 72 to the inch is 144 by 18 pixels from the point (1, 2).
    EXPECT_EQ(d.object(1).bounds(), (LayoutRect{1, 2, 145, 20})) << "a title is 2 x 0.25 inches at 72 to the inch";
    EXPECT_EQ(d.object(10).name(), QStringLiteral("Text 1"));
    EXPECT_EQ(d.object(7).name(), QStringLiteral("Words"));

    // Kinds 11 to 13 (Image, Rectangle, Circle) may repeat and are numbered per kind. Ten of them
    // take the count from 10 to 20.
    for (int i = 0; i < 10; ++i) {
        const auto kind = static_cast<ObjKind>(11 + i % 3);
        ASSERT_TRUE(d.canArm(kind));
        EXPECT_FALSE(d.kindGreyed(kind));
        ASSERT_FALSE(d.insertObject(kind, {0, 0}, kAcross, kDown));
    }
    EXPECT_EQ(names(d).mid(10, 4), (QStringList{"Image 1", "Rectangle 1", "Circle 1", "Image 2"}));
    ASSERT_TRUE(d.isFull());
    for (int k = 11; k <= 13; ++k) {
        EXPECT_FALSE(d.canArm(static_cast<ObjKind>(k)));
        EXPECT_TRUE(d.kindGreyed(static_cast<ObjKind>(k)));
    }
    // The refusal comes back as the warning text, with nothing placed.
    const auto refused = d.insertObject(ObjKind::Circle, {0, 0}, kAcross, kDown);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused,
        QStringLiteral("Warning: Each puzzle layout may contain a maximum of 20 objects. This layout already "
                       "contains 20 items."));
    EXPECT_EQ(d.layout().objectCount(), 20);

    // A kind freed by deleting may be placed again, and the full layout
    // still arms an unused kind 1..10 (dropping it is then refused).
    d.deleteObject(10);
    EXPECT_TRUE(d.canArm(ObjKind::Text));
    EXPECT_FALSE(d.isFull());
    ASSERT_FALSE(d.insertObject(ObjKind::Circle, {0, 0}, kAcross, kDown));
    EXPECT_TRUE(d.canArm(ObjKind::Text));
    // Inserting returns a message here because the Circle placed just before filled the layout
    // again.
    EXPECT_TRUE(d.insertObject(ObjKind::Text, {0, 0}, kAcross, kDown));
}

TEST(LayoutDesignTest, DeleteAndOrderMoveTheOtherSlots)
{
    LayoutDesign d = LayoutDesign::newLayout(2);
    for (const ObjKind k : {ObjKind::Title, ObjKind::Puzzle, ObjKind::Image, ObjKind::Circle})
        ASSERT_FALSE(d.insertObject(k, {0, 0}, kAcross, kDown));
    // Bringing slot 1 forward returns its new slot, 4, and the objects above it each move down
    // one.
    EXPECT_EQ(d.bringToFront(1), 4);
    EXPECT_EQ(names(d), (QStringList{"Puzzle", "Image 1", "Circle 1", "Title"}));
    EXPECT_EQ(d.sendToBack(3), 1);
    EXPECT_EQ(names(d), (QStringList{"Circle 1", "Puzzle", "Image 1", "Title"}));
    // An object already at the back or the front keeps its slot and the order is unchanged.
    EXPECT_EQ(d.sendToBack(1), 1);
    EXPECT_EQ(d.bringToFront(4), 4);
    EXPECT_EQ(names(d), (QStringList{"Circle 1", "Puzzle", "Image 1", "Title"}));

    // Deleting slot 2 shifts every later object down one and frees its kind.
    d.deleteObject(2);
    EXPECT_EQ(names(d), (QStringList{"Circle 1", "Image 1", "Title"}));
    EXPECT_EQ(d.layout().objectCount(), 3);
    EXPECT_EQ(d.layout().object(4), LayoutObject{}) << "the freed slot is cleared";
    EXPECT_FALSE(d.kindUsed(ObjKind::Puzzle));
    // Deleting an empty slot changes nothing.
    d.deleteObject(4); // no object there
    EXPECT_EQ(d.layout().objectCount(), 3);
}

TEST(LayoutDesignTest, PaperUnitAndOrientation)
{
    LayoutDesign d = designWith({{ObjKind::Rectangle, {72, 72, 144, 144}}});
    // setPaper returns true only for a paper to warn about. A4 switches the page to centimetres
    // without moving objects.
    EXPECT_FALSE(d.setPaper(QStringLiteral("A4")));
    EXPECT_FALSE(d.layout().useInches());
    EXPECT_DOUBLE_EQ(d.layout().pageWidth(), 21);
    EXPECT_DOUBLE_EQ(d.layout().pageHeight(), 29.7);
    // 21 cm at 30 to the centimetre.
    EXPECT_EQ(d.pageWidthPx(), 630) << "30 pixels to the centimetre";
    EXPECT_EQ(d.object(1).bounds(), (LayoutRect{72, 72, 144, 144})) << "choosing a paper does not rescale";

    d.setPortrait(false);
    EXPECT_DOUBLE_EQ(d.layout().pageWidth(), 29.7);
    EXPECT_TRUE(d.setPaper(QStringLiteral("B5"))) << "an odd paper to warn about";
    // In landscape B5 is 25.7 by 18.2 cm.
    EXPECT_DOUBLE_EQ(d.layout().pageWidth(), 25.7) << "landscape exchanges the table's sizes";
    EXPECT_DOUBLE_EQ(d.layout().pageHeight(), 18.2);
    // Custom has no table size, so the current landscape width stays.
    EXPECT_TRUE(d.setPaper(QStringLiteral("Custom")));
    EXPECT_DOUBLE_EQ(d.layout().pageWidth(), 25.7) << "a custom paper keeps its size in landscape";
    EXPECT_EQ(d.layout().paperName(), QStringLiteral("Custom"));

    // Turning the page can leave an object reaching past it: the designer
    // names it.
    LayoutDesign tall = designWith({{ObjKind::Rectangle, {72, 72, 144, 700}}});
    // At 72 to the inch the portrait page is 792 pixels high, so a bottom of 700 fits. In
    // landscape the height is 8.5 times 72 = 612, so the object overflows.
    EXPECT_TRUE(tall.objectsOffPage().isEmpty()) << tall.pageHeightPx();
    tall.setPortrait(false);
    EXPECT_EQ(tall.objectsOffPage(), QStringList{tall.object(1).name()}) << tall.pageHeightPx();
    tall.setPortrait(true);
    EXPECT_TRUE(tall.objectsOffPage().isEmpty());

    LayoutDesign letter = designWith({{ObjKind::Rectangle, {72, 72, 144, 144}}});
    // Going to centimetres converts 8.5 by 11 inches into 21.59 by 27.94 cm and rescales objects
    // from 72 to the inch to 30 to the centimetre. 72 pixels (2.54 cm) become 76.2, truncated to
    // 76, and the page width 647.7 becomes 647.
    letter.setInches(false);
    EXPECT_DOUBLE_EQ(letter.layout().pageWidth(), 21.59);
    EXPECT_DOUBLE_EQ(letter.layout().pageHeight(), 27.94);
    EXPECT_EQ(letter.object(1).bounds(), (LayoutRect{76, 76, 152, 152}));
    EXPECT_EQ(letter.pixelsPerUnit(), 30);
    EXPECT_EQ(letter.pageWidthPx(), 647);
}

TEST(LayoutDesignTest, WidthAndHeightChecks)
{
    const struct
    {
        const char *text;
        bool inches;
        bool width;
        const char *problem; // nullptr: taken
    } cases[] = {
        {"3", true, true, nullptr},
        {"18.00", true, true, nullptr},
        {"2.99", true, true, "Width must be between 3 and 18 inches.  Please re-enter width."},
        {"abc", true, true, "Width must be between 3 and 18 inches.  Please re-enter width."},
        {"46.5", false, true, "Width must be between 7 and 46 centimeters.  Please re-enter width."},
        {" 10 ", false, false, nullptr},
        {"3.9", true, false, "Height must be between 4 and 18 inches.  Please re-enter height."},
        {"9", false, false, "Height must be between 10 and 46 centimeters.  Please re-enter height."},
    };
    // Accepted ranges: width 3 to 18 inches or 7 to 46 cm, height 4 to 18 inches or 10 to 46 cm.
    // Surrounding spaces are trimmed. A refused entry leaves the layout as it was, yet still marks
    // the design modified.
    for (const auto &c : cases) {
        LayoutDesign d = LayoutDesign::newLayout(1);
        d.setPaper(QStringLiteral("Custom"));
        d.setInches(c.inches);
        const PageLayout before = d.layout();
        d.setModified(false);
        const QString text = QString::fromLatin1(c.text);
        const auto problem = c.width ? d.setPageWidthText(text) : d.setPageHeightText(text);
        EXPECT_TRUE(d.isModified()) << "a checked entry counts as a change either way";
        if (c.problem) {
            EXPECT_EQ(problem.value_or(QString()), QString::fromLatin1(c.problem)) << c.text;
            EXPECT_EQ(d.layout(), before) << c.text;
        } else {
            EXPECT_FALSE(problem) << c.text;
            EXPECT_DOUBLE_EQ(c.width ? d.layout().pageWidth() : d.layout().pageHeight(), text.trimmed().toDouble());
            // Page pixels are the size times pixels per unit, truncated.
            EXPECT_EQ(d.pageWidthPx(), int(d.layout().pageWidth() * d.pixelsPerUnit()));
        }
    }
}

TEST(LayoutDesignTest, OpeningRescalesFromTheSavedZoom)
{
    // The title rectangle of the built-in default is replaced so the scaled numbers are easy to
    // follow.
    PageLayout saved = PageLayout::builtInDefault();
    LayoutObject title = saved.object(1);
    title.setBounds({96, 97, 300, 31});
    saved.setObject(1, title);
    const struct
    {
        int savedZoom;
        int zoom;
        LayoutRect expected;
    } cases[] = {
        {3, 1, {48, 48, 150, 15}}, // halved, truncating
        {2, 1, {64, 64, 200, 20}}, // by 0.667
        {1, 3, {192, 194, 600, 62}},
        {2, 2, {96, 97, 300, 31}},
        // Not recorded (the built-in default): the zoom its 408 page
        // pixels imply, 48 to the inch, so the objects keep their place on
        // the page at every zoom.
        {0, 3, {192, 194, 600, 62}},
        {0, 2, {144, 145, 450, 46}},
        {0, 1, {96, 97, 300, 31}},
    };
    // From zoom 3 to 1 the factor is 48 / 96: 97 becomes 48.5, truncated to 48. From zoom 2 to 1
    // it is 48 / 72: 97 becomes 64.67, truncated to 64. A recorded zoom of 0 counts as zoom 1.
    for (const auto &c : cases) {
        saved.setDesignZoom(std::int16_t(c.savedZoom));
        const LayoutDesign d = LayoutDesign::modifyLayout(saved, 0, c.zoom);
        EXPECT_EQ(d.object(1).bounds(), c.expected) << c.savedZoom << " -> " << c.zoom;
        EXPECT_EQ(LayoutDesign::copyLayout(saved, c.zoom).object(1).bounds(), c.expected);
        EXPECT_EQ(d.pageWidthPx(), int(8.5 * PageLayout::pixelsPerUnit(c.zoom, true)));
        // Opening sets the paper again, which counts as a change.
        EXPECT_TRUE(d.isModified()) << "opening sets the paper again";
        EXPECT_FALSE(d.openedOnOddPaper());
    }

    // A zoom change in the designer scales from the zoom it shows: saved
    // at Medium, and not recorded (its 48 page pixels to the inch are the
    // Small zoom) opened at Small.
    saved.setDesignZoom(2);
    LayoutDesign d = LayoutDesign::modifyLayout(saved, 0, 2);
    // From 72 to 96 to the inch: 97 times 4/3 is 129.33, truncated to 129. The page becomes 11
    // inches of 96 pixels.
    d.setZoom(3);
    EXPECT_EQ(d.object(1).bounds(), (LayoutRect{128, 129, 400, 41}));
    EXPECT_EQ(d.pageHeightPx(), 11 * 96);
    saved.setDesignZoom(0);
    LayoutDesign unrecorded = LayoutDesign::modifyLayout(saved, 0, 1);
    unrecorded.setZoom(3);
    EXPECT_EQ(unrecorded.object(1).bounds(), (LayoutRect{192, 194, 600, 62}));
    saved.setDesignZoom(2);

    // Executive is an odd paper and sets the page width to 7.25 inches.
    saved.setPaperName(QStringLiteral("Executive"));
    EXPECT_TRUE(LayoutDesign::modifyLayout(saved, 0, 2).openedOnOddPaper());
    EXPECT_DOUBLE_EQ(LayoutDesign::modifyLayout(saved, 0, 2).layout().pageWidth(), 7.25);
    saved.setPaperName(QStringLiteral("Folio")); // no entry: nothing chosen
    EXPECT_FALSE(LayoutDesign::modifyLayout(saved, 0, 2).isModified());

    // A stored count beyond the slots is kept to what the layout holds.
    saved.setObjectCount(300);
    // The stored count of 300 is cut to the 20 slots.
    EXPECT_EQ(LayoutDesign::modifyLayout(saved, 0, 2).layout().objectCount(), 20);
}

TEST(LayoutDesignTest, ALayoutWithoutAZoomKeepsItsPageThroughTheDesigner)
{
    // The built-in default has no design zoom; saved from the designer at
    // Medium or Large, its objects take the same part of the page as
    // before, so that it prints at the same size.
    const PageLayout original = PageLayout::builtInDefault();
    // A design zoom of 0 means none was recorded. effectiveDesignZoom derives one from the page
    // pixels.
    ASSERT_EQ(original.designZoom(), 0);
    EXPECT_EQ(original.effectiveDesignZoom(), 1);
    for (const int zoom : {1, 2, 3}) {
        const PageLayout saved = LayoutDesign::modifyLayout(original, 0, zoom).layout();
        for (int slot = 1; slot <= original.validObjectCount(); ++slot) {
            const LayoutRect before = original.object(slot).bounds();
            const LayoutRect after = saved.object(slot).bounds();
            // Each object's right and bottom edges must stay within 1% of the page's width and
            // height after the rescale.
            EXPECT_NEAR(double(after.right) / saved.pageWidthPx(), double(before.right) / original.pageWidthPx(), 0.01)
                << "zoom " << zoom << " slot " << slot;
            EXPECT_NEAR(
                double(after.bottom) / saved.pageHeightPx(), double(before.bottom) / original.pageHeightPx(), 0.01)
                << "zoom " << zoom << " slot " << slot;
        }
    }
    // The page pixels decide; centimetres too (30 to the centimetre is 2).
    PageLayout metric = original;
    metric.setUseInches(false);
    metric.setPageWidth(21);
    metric.setPageHeight(29.7);
    metric.setPageWidthPx(630);
    metric.setPageHeightPx(891);
    // 630 pixels over 21 cm is 30 to the centimetre, which is zoom 2.
    EXPECT_EQ(metric.effectiveDesignZoom(), 2);
    metric.setPageWidthPx(0);
    metric.setPageHeightPx(0);
    EXPECT_EQ(metric.effectiveDesignZoom(), 2) << "no pixels: the designer's medium zoom";
}

TEST(LayoutDesignTest, RestoringAStateFromAnotherZoomRescalesIt)
{
    LayoutDesign d = designWith({{ObjKind::Rectangle, {72, 72, 144, 144}}});
    const PageLayout atMedium = d.layout();
    d.setZoom(1);
    // Restoring a state taken at zoom 2 while showing zoom 1 scales it by 48 / 72: 72 becomes 48,
    // and the page width becomes 8.5 times 48 = 408.
    d.restore(atMedium, 2);
    EXPECT_EQ(d.object(1).bounds(), (LayoutRect{48, 48, 96, 96}));
    EXPECT_EQ(d.pageWidthPx(), 408);
}

class LayoutDesignSaveTest : public ::testing::Test
{
protected:
    // Each test gets a fresh library in its own temporary folder.
    QString library() const { return dir.filePath(QStringLiteral("GWFPAGE.DAT")); }
    QStringList libraryNames() const
    {
        QStringList out;
        // An unreadable library gives an empty list.
        for (const PageLayout &l : PageLayoutFile(library()).readAll().value_or(std::vector<PageLayout>{}))
            out << l.layoutName();
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(LayoutDesignSaveTest, NewAndCopyAppendModifyOverwrites)
{
    LayoutDesign created = LayoutDesign::newLayout(3);
    ASSERT_FALSE(created.insertObject(ObjKind::Title, {10, 10}, kAcross, kDown));
    // save returns the record index, trims the name, and creates the file when it is missing.
    EXPECT_EQ(created.save(library(), QStringLiteral("  My Page  ")).value(), 0) << "the file is created";
    EXPECT_FALSE(created.isModified());
    const PageLayout stored = PageLayoutFile(library()).read(0).value();
    EXPECT_EQ(stored.layoutName(), QStringLiteral("My Page"));
    EXPECT_EQ(stored.designZoom(), 3);
    // At zoom 3 the page is 8.5 times 96 = 816 pixels wide. The title is 192 by 24 pixels from
    // (10, 10).
    EXPECT_EQ(stored.pageWidthPx(), 816);
    EXPECT_EQ(stored.object(1).bounds(), (LayoutRect{10, 10, 202, 34}));
    // Saved again, the layout goes over the record it got.
    EXPECT_EQ(created.save(library(), QStringLiteral("My Page 2")).value(), 0);

    LayoutDesign copy = LayoutDesign::copyLayout(stored, 1);
    // A copy appends after the existing record and records the zoom it was made at.
    EXPECT_EQ(copy.save(library(), QStringLiteral("My Page (1)")).value(), 1);
    EXPECT_EQ(PageLayoutFile(library()).read(1).value().designZoom(), 1);

    LayoutDesign modified = LayoutDesign::modifyLayout(stored, 0, 2);
    // Modifying record 0 writes over it, and the name is cut to its first 20 characters.
    EXPECT_EQ(modified.save(library(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")).value(), 0);
    EXPECT_EQ(libraryNames(), (QStringList{"ABCDEFGHIJKLMNOPQRST", "My Page (1)"}));
}

TEST_F(LayoutDesignSaveTest, AFailedSaveKeepsTheChanges)
{
    // The library starts with one record, so a successful save of a new layout lands at 1.
    ASSERT_TRUE(PageLayoutFile(library()).append(PageLayout::builtInDefault()));
    LayoutDesign d = LayoutDesign::newLayout(2);
    ASSERT_FALSE(d.insertObject(ObjKind::Puzzle, {5, 5}, kAcross, kDown));
    const PageLayout before = d.layout();
    {
        // Within this scope the save is expected to fail.
        test::FailingWrites full(0);
        const auto written = d.save(library(), QStringLiteral("Full"));
        ASSERT_FALSE(written);
        EXPECT_FALSE(written.error().message.isEmpty());
    }
    EXPECT_TRUE(d.isModified());
    EXPECT_EQ(d.layout(), before);
    // The design stays in New mode after the failure, so the retry appends instead of writing over
    // a record.
    EXPECT_EQ(d.mode(), LayoutDesign::Mode::New);
    // Once the disk has room, the layout is appended as it would have been.
    EXPECT_EQ(d.save(library(), QStringLiteral("Full")).value(), 1);
}

} // namespace
} // namespace gw
