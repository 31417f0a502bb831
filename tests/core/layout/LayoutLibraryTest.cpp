/*
 * Tests for the layout library: how layouts show up in the chooser list, how a layout is matched
 * and how a copy is named, and how layouts are imported, extracted from a puzzle collection or
 * copied into a library file. The list text and the names already taken flow into
 * `copiedLayoutName`, and the import, extract and copy functions use it to name what they append.
 * The file tests run in a temporary folder holding a `GWFPAGE.DAT` library, which is read back
 * after each change.
 */
#include "core/layout/LayoutLibrary.h"
#include "core/collection/LayoutExtraction.h"

#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Starts from the built-in default so that test layouts differ only in name, paper name and page
// size; with no size given the page is Letter, 8.5 by 11.
PageLayout layout(const QString &name, const QString &paper = QStringLiteral("Letter"), double w = 8.5, double h = 11)
{
    PageLayout l = PageLayout::builtInDefault();
    l.setLayoutName(name);
    l.setPaperName(paper);
    l.setPageWidth(w);
    l.setPageHeight(h);
    return l;
}

QStringList names(const std::vector<PageLayout> &layouts)
{
    QStringList out;
    for (const PageLayout &l : layouts)
        out << l.layoutName();
    return out;
}

// An entry reads "name (paper)", with two spaces and a marker added for the default layout; a
// Custom paper shows its size instead.
TEST(LayoutEntryText, NamePaperCustomSizeAndMarker)
{
    const struct
    {
        PageLayout layout;
        bool isDefault;
        const char *text;
        const char *name;
        const char *paper;
    } cases[] = {
        {layout(QStringLiteral("Page A")), false, "Page A (Letter)", "Page A", "Letter"},
        {layout(QStringLiteral("Page A"), QStringLiteral("A4"), 21, 29.7), true, "Page A (A4)  <<DEFAULT>>", "Page A",
            "A4"},
        // Whole units, inch marks even for centimetres, rounded like the number format.
        {layout(QStringLiteral("Poster"), QStringLiteral("Custom"), 11.6, 17.4), false, "Poster (Custom 12\" x 17\")",
            "Poster", "Custom 12\" x 17\""},
        {layout(QStringLiteral("Card"), QStringLiteral("Custom"), 30, 40), true,
            "Card (Custom 30\" x 40\")  <<DEFAULT>>", "Card", "Custom 30\" x 40\""},
        // The columns split at the last "(": a name with parentheses keeps them.
        {layout(QStringLiteral("Page A (1)")), false, "Page A (1) (Letter)", "Page A (1)", "Letter"},
        {layout(QString()), false, " (Letter)", "", "Letter"},
    };
    // Each case also checks that `entryColumns` recovers the name and paper from the text that
    // `layoutEntryText` produced.
    for (const auto &c : cases) {
        const QString text = layoutEntryText(c.layout, c.isDefault);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // The entry is built from the text, record 0 and the default flag, so the columns can come
        // only from the text.
        const EntryColumns columns = entryColumns({text, 0, c.isDefault});
        EXPECT_EQ(columns.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(columns.paper, QString::fromUtf8(c.paper)) << c.text;
    }
}

// The list is sorted by name ignoring case; Alpha (record 1) and alpha (record 3) compare equal
// and stay in record order.
TEST(LayoutEntries, SortedWithoutCaseAndMarkedByRecordNumber)
{
    const std::vector<PageLayout> layouts{layout(QStringLiteral("beta")), layout(QStringLiteral("Alpha")),
        layout(QStringLiteral("Gamma")), layout(QStringLiteral("alpha"))};
    const struct
    {
        qint64 defaultRecord;
        QStringList texts;
        std::vector<qint64> records;
    } cases[] = {
        {0, {"Alpha (Letter)", "alpha (Letter)", "beta (Letter)  <<DEFAULT>>", "Gamma (Letter)"}, {1, 3, 0, 2}},
        {2, {"Alpha (Letter)", "alpha (Letter)", "beta (Letter)", "Gamma (Letter)  <<DEFAULT>>"}, {1, 3, 0, 2}},
        // A default beyond the last record marks nothing.
        {4, {"Alpha (Letter)", "alpha (Letter)", "beta (Letter)", "Gamma (Letter)"}, {1, 3, 0, 2}},
        {-1, {"Alpha (Letter)", "alpha (Letter)", "beta (Letter)", "Gamma (Letter)"}, {1, 3, 0, 2}},
    };
    for (const auto &c : cases) {
        const auto entries = layoutEntries(layouts, c.defaultRecord);
        EXPECT_EQ(entryTexts(entries), c.texts) << c.defaultRecord;
        std::vector<qint64> records;
        int marked = 0;
        for (const LayoutEntry &e : entries) {
            records.push_back(e.record);
            marked += e.isDefault ? 1 : 0;
            // The marker goes by record number: only the entry whose record equals the default is
            // marked, so -1 and 4 mark none.
            EXPECT_EQ(e.isDefault, e.record == c.defaultRecord);
        }
        EXPECT_EQ(records, c.records);
        EXPECT_LE(marked, 1);
        // Record 0 is "beta", which sorts third, so its position is 2; no entry has record 7, so
        // its position is -1.
        EXPECT_EQ(entryPosition(entries, 0), 2);
        EXPECT_EQ(entryPosition(entries, 7), -1);
    }
}

TEST(LayoutEntries, MarkerFollowsTheRecordNumberAfterADeletion)
{
    // Deleting a record before the default one: the default stays record 1,
    // which is now the layout that followed it.
    std::vector<PageLayout> layouts{
        layout(QStringLiteral("A")), layout(QStringLiteral("B")), layout(QStringLiteral("C"))};
    layouts.erase(layouts.begin());
    const auto entries = layoutEntries(layouts, 1);
    EXPECT_EQ(entryTexts(entries), (QStringList{"B (Letter)", "C (Letter)  <<DEFAULT>>"}));
}

// A match needs the exact name, case included, and the same width and height; the paper name is
// ignored, and among several matches the highest record wins.
TEST(LayoutMatching, LastRecordWithNameAndSize)
{
    const std::vector<PageLayout> layouts{layout(QStringLiteral("Page")), layout(QStringLiteral("page")),
        layout(QStringLiteral("Page"), QStringLiteral("A4"), 21, 29.7), layout(QStringLiteral("Page")),
        layout(QStringLiteral("Wide"), QStringLiteral("Letter"), 11, 8.5)};
    const struct
    {
        PageLayout target;
        qint64 record;
    } cases[] = {
        {layout(QStringLiteral("Page")), 3}, // the last of two equal ones
        {layout(QStringLiteral("page")), 1}, // case counts
        {layout(QStringLiteral("PAGE")), -1},
        {layout(QStringLiteral("Page"), QStringLiteral("Custom"), 21, 29.7), 2}, // paper name is not compared
        {layout(QStringLiteral("Wide")), -1}, // same name, other orientation
        {layout(QStringLiteral("Wide"), QStringLiteral("Letter"), 11, 8.5), 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchingRecord(layouts, c.target), c.record) << c.target.layoutName().toStdString();
    // An empty library has no match.
    EXPECT_EQ(matchingRecord({}, layout(QStringLiteral("Page"))), -1);
}

// The copy takes the lowest free " (n)" suffix among the entries' name columns and is then cut to
// 20 characters. "ABCDEFGHIJKLMNOPQR (1)" has 22 characters and is cut to "ABCDEFGHIJKLMNOPQR (",
// and a full 20-character name loses the whole suffix.
TEST(LayoutCopyName, UniqueAmongEntriesAndCutToTheField)
{
    const struct
    {
        const char *name;
        QStringList entries;
        const char *copy;
    } cases[] = {
        {"Page A", {"Page A (Letter)"}, "Page A (1)"},
        {"Page A", {"Page A (Letter)", "Page A (1) (Letter)"}, "Page A (2)"},
        // The default entry ends in its marker and does not match.
        {"Page A", {"Page A (Letter)  <<DEFAULT>>"}, "Page A"},
        {"Poster", {"Poster (Custom 12\" x 17\")"}, "Poster (1)"},
        // A full 20-character name stays the same 20 characters.
        {"ABCDEFGHIJKLMNOPQRST", {"ABCDEFGHIJKLMNOPQRST (Letter)"}, "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNOPQR", {"ABCDEFGHIJKLMNOPQR (A4)"}, "ABCDEFGHIJKLMNOPQR ("},
        {"Other", {"Page A (Letter)"}, "Other"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(copiedLayoutName(QString::fromUtf8(c.name), c.entries), QString::fromUtf8(c.copy)) << c.name;
}

// Each test gets its own temporary folder, so every test starts with no library file.
class LayoutLibraryFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString library() const { return path(QStringLiteral("GWFPAGE.DAT")); }
    std::vector<PageLayout> all() const
    {
        // A library that is missing or cannot be read counts as empty here.
        return PageLayoutFile(library()).readAll().value_or(std::vector<PageLayout>{});
    }
    QTemporaryDir dir;
};

TEST_F(LayoutLibraryFileTest, ImportRefusesDamagedFilesAndNamesTheLayoutUniquely)
{
    const PageLayoutFile file(library());
    ASSERT_TRUE(file.append(layout(QStringLiteral("Page A"))));
    // Snapshot of the library with its one layout; each case starts from it, and a refused import
    // must leave it byte for byte.
    const QByteArray before = test::readFile(library());
    // The raw bytes of one layout; a .PAG file is a six-byte marker and version followed by this
    // block.
    const QByteArray block = test::toByteArray(layout(QStringLiteral("Page A")).bytes());
    const struct
    {
        const char *label;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"wrong marker", "LAY1.0" + block, false},
        {"short version", QByteArray("PAG1"), false},
        {"one byte short", "PAG1.0" + block.left(block.size() - 1), false},
        {"any version, extra bytes", "PAGx.y" + block + "trailing", true},
    };
    for (const auto &c : cases) {
        // Restoring the library first keeps an accepted case from changing the next case's
        // starting point.
        test::writeFile(library(), before);
        const QString pag = path(QStringLiteral("in.PAG"));
        test::writeFile(pag, c.bytes);
        // The entry list says which names are taken; "Page A (Letter)" makes the imported "Page A"
        // become "Page A (1)".
        const auto imported = importLayout(pag, library(), {QStringLiteral("Page A (Letter)")});
        EXPECT_EQ(bool(imported), c.accepted) << c.label;
        if (c.accepted) {
            // The imported layout is appended after the existing record 0, so its record is 1.
            EXPECT_EQ(*imported, 1);
            EXPECT_EQ(names(all()), (QStringList{"Page A", "Page A (1)"})) << "a name the library has is numbered";
        } else {
            EXPECT_EQ(imported.error().kind, LayoutImportError::Kind::Corrupt) << c.label;
            EXPECT_EQ(test::readFile(library()), before) << c.label;
        }
    }
    // A file that cannot be opened is a Read error with a message, not Corrupt.
    const auto missing = importLayout(path(QStringLiteral("missing.PAG")), library(), {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, LayoutImportError::Kind::Read);
    EXPECT_FALSE(missing.error().message.isEmpty());
}

TEST_F(LayoutLibraryFileTest, ExtractTakesAPuzzlesLayoutUnderAUniqueName)
{
    const QString collection = path(QStringLiteral("Puzzles.gw3"));
    // Listing puzzles in an absent collection gives nothing and must not create the file.
    EXPECT_TRUE(extractablePuzzles(collection).empty()) << "absent file";
    EXPECT_FALSE(QFileInfo::exists(collection)) << "nothing is created";

    std::vector<PuzzleRecord> puzzles;
    // Both puzzles carry the same A4 layout named "Page A".
    for (const char *title : {"Zoo", "Animals"}) {
        PuzzleRecord p = test::puzzle(QStringLiteral("Cat"), QString::fromLatin1(title));
        p.setPageLayout(layout(QStringLiteral("Page A"), QStringLiteral("A4"), 21, 29.7));
        puzzles.push_back(p);
    }
    ASSERT_TRUE(PuzzleCollectionFile(collection).appendPuzzles(puzzles));
    const auto titles = extractablePuzzles(collection);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].title, QStringLiteral("Zoo"));
    // Puzzles are numbered from 0 in file order, so "Animals" is record 1.
    EXPECT_EQ(titles[1].record, 1);

    // The names come only from this list, not from the library, which is still empty: "Page A" and
    // "Page A (1)" are taken, so the extracted layout becomes "Page A (2)" at record 0.
    const QStringList entries{"Page A (Letter)", "Page A (1) (Letter)"};
    const auto added = extractLayout(collection, 1, library(), entries);
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, 0);
    ASSERT_EQ(all().size(), 1u);
    EXPECT_EQ(all()[0].layoutName(), QStringLiteral("Page A (2)"));
    EXPECT_EQ(all()[0].paperName(), QStringLiteral("A4"));

    // The collection has only records 0 and 1, so record 5 fails to read and nothing is appended.
    const auto unreadable = extractLayout(collection, 5, library(), entries);
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error().kind, ExtractError::Kind::ReadPuzzle);
    EXPECT_EQ(all().size(), 1u);

    // 100 bytes are less than one puzzle record, so nothing is listed.
    test::writeFile(collection, QByteArray(100, 'x'));
    EXPECT_TRUE(extractablePuzzles(collection).empty()) << "a file without a whole record lists nothing";
}

TEST_F(LayoutLibraryFileTest, CopyAppendsUnderAUniqueName)
{
    ASSERT_TRUE(PageLayoutFile(library()).append(layout(QStringLiteral("Page A"))));
    // The copy gets the next record, 1, and a numbered name because "Page A" is among the entries.
    const auto copied = appendCopy(library(), layout(QStringLiteral("Page A")), {"Page A (Letter)"});
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, 1);
    EXPECT_EQ(names(all()), (QStringList{"Page A", "Page A (1)"}));
}

} // namespace
} // namespace gw
