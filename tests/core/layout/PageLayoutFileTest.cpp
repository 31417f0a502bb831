/*
 * Tests for the page layout library file and the single-layout .PAG export and import. The library
 * holds fixed-size layout records, 28868 bytes each with no header, addressed by record number
 * from 0. A .PAG file is a six-byte marker and version followed by one layout block.
 */
#include "core/layout/PageLayoutFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Starts from the built-in default so records differ only by name.
PageLayout namedLayout(const QString &name)
{
    PageLayout layout = PageLayout::builtInDefault();
    layout.setLayoutName(name);
    return layout;
}

class PageLayoutFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Appending A, B, C and D gives records 0 to 3; overwriting record 1 turns B into b2, and removing
// record 0 moves the rest down, leaving b2, C and D.
TEST_F(PageLayoutFileTest, LibraryOperations)
{
    const PageLayoutFile file(path(QStringLiteral("GWFPAGE.DAT")));
    for (const char *name : {"A", "B", "C"})
        ASSERT_TRUE(file.append(namedLayout(QString::fromLatin1(name))));
    // `append` returns the record number of the new layout.
    EXPECT_EQ(file.append(namedLayout(QStringLiteral("D"))).value(), 3);
    ASSERT_TRUE(file.overwrite(1, namedLayout(QStringLiteral("b2"))));
    ASSERT_TRUE(file.remove(0));
    const auto all = file.readAll();
    ASSERT_TRUE(all);
    QStringList names;
    for (const PageLayout &l : *all)
        names << l.layoutName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("b2"), QStringLiteral("C"), QStringLiteral("D")}));
    // Three records with no header: the size is exactly 3 × 28868.
    EXPECT_EQ(QFileInfo(file.path()).size(), 3 * 28868);
    EXPECT_FALSE(file.read(3)) << "past the end";
}

// When loading, no usable record gives the built-in default, and a record number outside the file
// falls back to record 0.
TEST_F(PageLayoutFileTest, LoadPageLayoutRules)
{
    const QString lib = path(QStringLiteral("GWFPAGE.DAT"));
    EXPECT_EQ(loadPageLayout(lib, 0), PageLayout::builtInDefault()) << "absent library";
    test::writeFile(lib, QByteArray());
    EXPECT_EQ(loadPageLayout(lib, 0), PageLayout::builtInDefault()) << "empty library";
    test::writeFile(lib, QByteArray(100, 'x'));
    EXPECT_EQ(loadPageLayout(lib, 0), PageLayout::builtInDefault()) << "less than one record";

    test::writeFile(lib, QByteArray());
    const PageLayoutFile file(lib);
    file.append(namedLayout(QStringLiteral("zero")));
    file.append(namedLayout(QStringLiteral("one")));
    EXPECT_EQ(loadPageLayout(lib, 1).layoutName(), QStringLiteral("one"));
    EXPECT_EQ(loadPageLayout(lib, 2).layoutName(), QStringLiteral("zero")) << "beyond the end gives record 0";
    EXPECT_EQ(loadPageLayout(lib, -1).layoutName(), QStringLiteral("zero"));
    // Passing the folder itself must still give the default rather than fail.
    EXPECT_EQ(loadPageLayout(dir.path(), 0), PageLayout::builtInDefault()) << "a folder cannot be read";
}

// The layout is filled with a byte pattern so that any byte lost or moved on the way shows up.
TEST_F(PageLayoutFileTest, PagFilesRoundTripByteForByte)
{
    PageLayout layout;
    test::fillPattern(layout.bytes(), 3);
    const QString pag = path(QStringLiteral("x.PAG"));
    ASSERT_TRUE(PageLayoutFile::exportPag(pag, layout));
    const QByteArray bytes = test::readFile(pag);
    // 6 bytes of "PAG1.0" plus the 28868-byte layout.
    ASSERT_EQ(bytes.size(), 28874);
    EXPECT_TRUE(bytes.startsWith("PAG1.0"));
    const auto back = PageLayoutFile::importPag(pag);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, layout);
}

TEST_F(PageLayoutFileTest, CorruptPagFilesAreRefused)
{
    // A full layout block; short bodies are cut from it by one byte.
    const QByteArray body(28868, '\x01');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool accepted;
    };
    // Only the first three bytes must read "PAG"; the next three may be any version, the body must
    // be whole, and bytes after it are ignored.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"marker only", QByteArray("PA"), false},
        {"wrong marker", "LAY1.0" + body, false},
        {"short body", "PAG1.0" + body.left(28867), false},
        {"no version", QByteArray("PAG"), false},
        {"exact", "PAG1.0" + body, true},
        {"any version, extra bytes", "PAG9.9" + body + "trailing", true},
    };
    for (const Case &c : cases) {
        const QString p = path(QString::fromLatin1(c.name));
        test::writeFile(p, c.bytes);
        const auto result = PageLayoutFile::importPag(p);
        EXPECT_EQ(bool(result), c.accepted) << c.name;
        if (!result) {
            EXPECT_EQ(result.error().kind, ImportError::Kind::Corrupt) << c.name;
        }
    }
    // A missing file is an Io error with a message, kept apart from Corrupt.
    const auto missing = PageLayoutFile::importPag(path(QStringLiteral("absent.PAG")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ImportError::Kind::Io);
    EXPECT_FALSE(missing.error().message.isEmpty());
}

TEST_F(PageLayoutFileTest, ExportIntoAMissingFolderReportsTheSystemError)
{
    // No folder is created on the way; the failure carries the system's message.
    const auto result = PageLayoutFile::exportPag(path(QStringLiteral("no/such/dir/x.PAG")), PageLayout());
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().message.isEmpty());
}

} // namespace
} // namespace gw
