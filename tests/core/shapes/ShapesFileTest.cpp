/*
 * Tests ShapeRecord, a fixed 2555-byte record holding a name, a width, a height and a mask of 2500
 * cells, and ShapesFile, which stores these records back to back in one file and reads and writes
 * single .LAY files. Records are addressed by number from 0.
 */
#include "core/shapes/ShapesFile.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

ShapeRecord square(const QString &name, int size)
{
    ShapeRecord shape;
    shape.setName(name);
    shape.setWidth(std::int16_t(size));
    shape.setHeight(std::int16_t(size));
    for (int r = 1; r <= size; ++r)
        for (int c = 1; c <= size; ++c)
            shape.setSquare(r, c, true);
    return shape;
}

// Byte 0 holds the name's length, 4 for "Star"; the width is at byte 51 and the height at 53, and
// mask cell i sits at byte 54 + i. Mask indexes outside 1..2500 and row 51 read as 0, and writes
// to them are ignored, so the bytes round-trip unchanged.
TEST(ShapeRecord, LayoutAndCellIndex)
{
    static_assert(ShapeRecord::Size == 2555);
    ShapeRecord shape;
    shape.setName(QStringLiteral("Star"));
    shape.setWidth(10);
    shape.setHeight(12);
    shape.setSquare(2, 1, true);
    EXPECT_EQ(cellIndex(2, 1), 51);
    EXPECT_EQ(shape.bytes()[0], 4);
    EXPECT_EQ(shape.bytes()[51], 10);
    EXPECT_EQ(shape.bytes()[53], 12);
    EXPECT_EQ(shape.bytes()[55 + 50], 1) << "cell 51 is mask byte 51";
    EXPECT_EQ(shape.mask(51), 1);
    EXPECT_EQ(shape.mask(0), 0);
    EXPECT_EQ(shape.mask(2501), 0);
    shape.setMask(2501, 1); // ignored
    shape.setSquare(51, 1, true); // ignored
    EXPECT_EQ(shape, ShapeRecord(shape.bytes()));
}

TEST(ShapeRecord, SameShapeIgnoresTheName)
{
    ShapeRecord a = square(QStringLiteral("A"), 5);
    ShapeRecord b = square(QStringLiteral("B"), 5);
    EXPECT_TRUE(a.sameShape(b));
    b.setSquare(3, 3, false);
    EXPECT_FALSE(a.sameShape(b));
    EXPECT_FALSE(a.sameShape(square(QStringLiteral("A"), 6)));
}

class ShapesFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ShapesFile file{dir.filePath(QStringLiteral("GWFLAY.DAT"))};
};

// No header precedes the records, so two left means 2 x 2555 bytes. A number past the end returns
// true with no change.
TEST_F(ShapesFileTest, AppendOverwriteDelete)
{
    for (int size : {5, 6, 7, 8})
        ASSERT_TRUE(file.append(square(QStringLiteral("S%1").arg(size), size)));
    ASSERT_TRUE(file.overwrite(2, square(QStringLiteral("seven"), 7)));
    ASSERT_TRUE(file.remove(3)) << "the last record";
    EXPECT_EQ(file.count().value(), 3);
    ASSERT_TRUE(file.remove(0)) << "the first record";
    const auto all = file.readAll();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].name(), QStringLiteral("S6"));
    EXPECT_EQ((*all)[1].name(), QStringLiteral("seven"));
    EXPECT_EQ(QFileInfo(file.path()).size(), 2 * 2555);
    EXPECT_TRUE(file.remove(7)) << "a number outside the file changes nothing";
    EXPECT_EQ(file.count().value(), 2);
}

TEST_F(ShapesFileTest, OverwriteDoesNotCreateTheFile)
{
    // overwrite fails on a missing file rather than creating it.
    EXPECT_FALSE(file.overwrite(0, square(QStringLiteral("x"), 5)));
    EXPECT_FALSE(QFileInfo::exists(file.path()));
}

// A .LAY file is a 6-byte header plus one record, 2561 bytes in all. Import checks the letters
// "LAY" and the length but not the version digits, so "LAY2.7" loads.
TEST_F(ShapesFileTest, LayFiles)
{
    ShapeRecord shape;
    test::fillPattern(shape.bytes(), 11);
    const QString lay = dir.filePath(QStringLiteral("s.LAY"));
    ASSERT_TRUE(ShapesFile::exportLay(lay, shape));
    const QByteArray bytes = test::readFile(lay);
    EXPECT_EQ(bytes.size(), 2561);
    EXPECT_TRUE(bytes.startsWith("LAY1.0"));
    auto back = ShapesFile::importLay(lay);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, shape);

    const QByteArray body(2555, '\0');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool accepted;
    };
    const Case cases[] = {{"short", "LAY1.0" + body.left(2554), false}, {"foreign", "PAG1.0" + body, false},
        {"two letters", QByteArray("LA"), false}, {"other version", "LAY2.7" + body, true}};
    for (const Case &c : cases) {
        const QString p = dir.filePath(QString::fromLatin1(c.name));
        test::writeFile(p, c.bytes);
        const auto result = ShapesFile::importLay(p);
        EXPECT_EQ(bool(result), c.accepted) << c.name;
        if (!result) {
            EXPECT_EQ(result.error().kind, ImportError::Kind::Corrupt) << c.name;
        }
    }
}

} // namespace
} // namespace gw
