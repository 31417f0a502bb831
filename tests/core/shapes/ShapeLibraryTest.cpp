/*
 * Tests ShapeLibrary, which keeps shapes as records in a GWFLAY.DAT file inside a folder and lists
 * them as "WxH name" texts, along with the helpers that name copies uniquely. The fixture gives
 * each test a fresh temporary folder. add appends shapes, and texts reads back the sorted list.
 * Each listing entry keeps its record number in the file, and firstEqual finds a buffer shape by
 * size and squares. Importing .LAY files checks the header, the length and a size range of 1 to
 * 50, and a refused import leaves the library file byte for byte as it was.
 */
#include "core/shapes/ShapeLibrary.h"

#include "support/TestShapes.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace gw {
namespace {

ShapeRecord named(const QString &name, int width, int height)
{
    ShapeRecord shape = test::rectangle(width, height);
    shape.setName(name);
    return shape;
}

class ShapeLibraryTest : public ::testing::Test
{
protected:
    void add(std::initializer_list<ShapeRecord> shapes)
    {
        // An ASSERT inside this helper returns only from the helper, so a refused add skips the
        // remaining shapes while the test carries on as failed.
        for (const ShapeRecord &s : shapes)
            ASSERT_TRUE(library.add(s));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const ShapeEntry &e : library.list().entries)
            out << e.text;
        return out;
    }

    QTemporaryDir dir;
    // dir is declared first so that it exists before the library is built in it.
    ShapeLibrary library = ShapeLibrary::inFolder(dir.path() + QLatin1Char('/'));
};

// Sorting compares the whole text without regard to case, digits included, so "15x15 Star" comes
// before "5x5 a". Record numbers follow the order of adding, so "10x10 A", added fourth, is record
// 3 at the top.
TEST_F(ShapeLibraryTest, EntriesAreSortedByTextIgnoringCaseAndKeepTheirRecordNumbers)
{
    add({named(QStringLiteral("b"), 10, 10), named(QStringLiteral("Star"), 15, 15), named(QStringLiteral("a"), 5, 5),
        named(QStringLiteral("A"), 10, 10)});
    EXPECT_EQ(QFileInfo(library.path()).fileName(), QStringLiteral("GWFLAY.DAT"));
    const auto listing = library.list();
    ASSERT_FALSE(listing.readFailed);
    ASSERT_EQ(listing.entries.size(), 4u);
    EXPECT_EQ(texts(), QStringList({"10x10 A", "10x10 b", "15x15 Star", "5x5 a"}));
    EXPECT_EQ(listing.entries[0].record, 3);
    EXPECT_EQ(listing.entries[2].record, 1);
}

// Matching ignores names. The buffer matches "Holed" at 1; a full 10 x 10 matches both "Full" and
// "Holed again" and gives the first, 0; no match, or no buffer at all, gives -1.
TEST_F(ShapeLibraryTest, TheShapeLookedForIsFoundBySizeAndSquaresNotByName)
{
    ShapeRecord holed = named(QStringLiteral("Holed"), 10, 10);
    holed.setSquare(5, 5, false);
    add({named(QStringLiteral("Full"), 10, 10), holed, named(QStringLiteral("Holed again"), 10, 10)});
    ShapeRecord buffer = holed;
    buffer.setName(QStringLiteral("<Current Puzzle>"));
    EXPECT_EQ(library.list(&buffer).firstEqual, 1);
    buffer = named(QStringLiteral("Full"), 10, 10);
    EXPECT_EQ(library.list(&buffer).firstEqual, 0) << "the first of two equal shapes";
    buffer.setWidth(11);
    EXPECT_EQ(library.list(&buffer).firstEqual, -1);
    EXPECT_EQ(library.list().firstEqual, -1);
}

TEST_F(ShapeLibraryTest, AMissingFileListsAsAFailedRead)
{
    const auto listing = library.list();
    EXPECT_TRUE(listing.readFailed);
    EXPECT_TRUE(listing.entries.empty());
}

// shapeCopyName makes "WxH name" unique against the entries by adding the lowest free " (n)", then
// takes the size text out wherever it stands. That turns "Star 9x9 big" into "Star big (1)". A
// 50-character name is cut to 46 so that the result stays at 50.
TEST(ShapeCopyName, TheListTextIsMadeUniqueAndTheSizeTakenOutAgain)
{
    const QString fifty(50, QLatin1Char('n'));
    const struct
    {
        const char *name;
        QString shapeName;
        int size;
        QStringList entries;
        QString expected;
    } cases[] = {
        {"free", QStringLiteral("Star"), 15, {"15x15 Heart"}, QStringLiteral("Star")},
        {"taken", QStringLiteral("Star"), 15, {"15x15 Star"}, QStringLiteral("Star (1)")},
        {"(1) taken too", QStringLiteral("Star"), 15, {"15x15 Star", "15x15 Star (1)"}, QStringLiteral("Star (2)")},
        {"another size is another text", QStringLiteral("Star"), 15, {"10x10 Star"}, QStringLiteral("Star")},
        {"a full-length name keeps its number", fifty, 15, {"15x15 " + fifty},
            QString(46, QLatin1Char('n')) + QStringLiteral(" (1)")},
        {"the size text is taken out wherever it stands", QStringLiteral("Star 9x9 big"), 9, {"9x9 Star 9x9 big"},
            QStringLiteral("Star big (1)")},
    };
    for (const auto &c : cases) {
        const ShapeRecord shape = named(c.shapeName, c.size, c.size);
        EXPECT_EQ(shapeCopyName(shape, c.entries), c.expected) << c.name;
    }
    EXPECT_EQ(shapeEntryText(named(QStringLiteral("Star"), 15, 9)), QStringLiteral("15x9 Star"));
}

TEST_F(ShapeLibraryTest, ImportAppendsUnderAFreeNameAndRefusesCorruptFiles)
{
    add({named(QStringLiteral("Star"), 15, 15)});
    const QString lay = dir.filePath(QStringLiteral("star.LAY"));
    ASSERT_TRUE(library.exportLay(0, lay));

    // The texts passed in include each earlier import, so the copies become "Star (1)" at record 1
    // and then "Star (2)" at record 2.
    auto imported = library.importLay(lay, texts());
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->record, 1);
    EXPECT_EQ(imported->shape.name(), QStringLiteral("Star (1)"));
    imported = library.importLay(lay, texts());
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->shape.name(), QStringLiteral("Star (2)"));
    EXPECT_EQ(library.read(2)->name(), QStringLiteral("Star (2)"));

    // A snapshot taken after the two good imports; every refused import below must leave exactly
    // these bytes.
    const QByteArray before = test::readFile(library.path());
    const QByteArray good = test::readFile(lay);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } corrupt[] = {{"short", good.left(good.size() - 1)}, {"foreign", "PAG" + good.mid(3)}, {"empty", QByteArray()}};
    for (const auto &c : corrupt) {
        const QString p = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".LAY"));
        test::writeFile(p, c.bytes);
        const auto result = library.importLay(p, texts());
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().kind, ShapeImportError::Kind::Corrupt) << c.name;
    }
    const auto missing = library.importLay(dir.filePath(QStringLiteral("none.LAY")), texts());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ShapeImportError::Kind::Read);
    EXPECT_FALSE(missing.error().message.isEmpty());
    EXPECT_EQ(test::readFile(library.path()), before) << "nothing was added";
}

// Sizes outside 1..50 are refused as corrupt, whatever the squares; the
// edges of the range are taken.
TEST_F(ShapeLibraryTest, ImportRefusesASizeNoShapeCanHave)
{
    const struct
    {
        int width;
        int height;
        bool taken;
    } cases[] = {
        {200, -3, false},
        {0, 10, false},
        {10, 0, false},
        {51, 10, false},
        {10, 51, false},
        {-1, -1, false},
        {32767, 1, false},
        {1, 1, true},
        {50, 50, true},
    };
    for (const auto &c : cases) {
        // Squares are drawn at the size clamped to 0..50, then the raw size is written over it;
        // the int16 cast keeps 32767, -1 and -3 unchanged.
        ShapeRecord shape = test::rectangle(std::min(std::max(c.width, 0), 50), std::min(std::max(c.height, 0), 50));
        shape.setName(QStringLiteral("Odd"));
        shape.setWidth(std::int16_t(c.width));
        shape.setHeight(std::int16_t(c.height));
        const QString lay = dir.filePath(QStringLiteral("odd.LAY"));
        ASSERT_TRUE(ShapesFile::exportLay(lay, shape));
        // No library file exists before the first accepted import, so until then the snapshot is
        // empty bytes.
        const QByteArray before = QFileInfo::exists(library.path()) ? test::readFile(library.path()) : QByteArray();
        const auto result = library.importLay(lay, texts());
        EXPECT_EQ(bool(result), c.taken) << c.width << "x" << c.height;
        if (!c.taken) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().kind, ShapeImportError::Kind::Corrupt) << c.width << "x" << c.height;
            EXPECT_EQ(QFileInfo::exists(library.path()) ? test::readFile(library.path()) : QByteArray(), before)
                << "nothing added";
        }
    }
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("1x1 Odd"), QStringLiteral("50x50 Odd")}));
}

TEST_F(ShapeLibraryTest, ImportIntoALibraryThatCannotBeWrittenAddsNothing)
{
    const QString lay = dir.filePath(QStringLiteral("one.LAY"));
    ASSERT_TRUE(ShapesFile::exportLay(lay, named(QStringLiteral("One"), 5, 5)));
    // The folder does not exist, so the append fails and importLay, callable on a const library,
    // reports Add with a message.
    const ShapeLibrary blocked(dir.filePath(QStringLiteral("missing-folder/GWFLAY.DAT")));
    const auto result = blocked.importLay(lay, {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, ShapeImportError::Kind::Add);
    EXPECT_FALSE(result.error().message.isEmpty());
}

TEST_F(ShapeLibraryTest, ExportWritesTheStoredRecord)
{
    add({named(QStringLiteral("A"), 5, 5), named(QStringLiteral("B"), 7, 6)});
    const QString lay = dir.filePath(QStringLiteral("b.LAY"));
    const auto written = library.exportLay(1, lay);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->name(), QStringLiteral("B"));
    // The file is the header "LAY1.0" followed by the stored record's bytes.
    EXPECT_EQ(test::readFile(lay), "LAY1.0" + test::toByteArray(library.read(1)->bytes()));
    EXPECT_FALSE(library.exportLay(5, lay)) << "no such record";
}

TEST_F(ShapeLibraryTest, ReplaceWritesInPlace)
{
    add({named(QStringLiteral("A"), 5, 5), named(QStringLiteral("B"), 7, 6)});
    // Record 0 is overwritten, so "5x5 A" is gone and the list still has two entries.
    ASSERT_TRUE(library.replace(0, named(QStringLiteral("C"), 9, 9)));
    EXPECT_EQ(texts(), QStringList({"7x6 B", "9x9 C"}));
}

} // namespace
} // namespace gw
