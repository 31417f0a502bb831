// Records with out-of-range counts, lengths and cells pass through every
// accessor and operation without leaving the record (run under the
// sanitizer build too).
#include "core/puzzle/GwkFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/puzzle/PuzzleRecord.h"

#include "core/io/ByteFields.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

namespace F = PuzzleRecordFormat;

// A named change that writes an out-of-range value straight into a record, bypassing any checks.
struct Hostile
{
    const char *name;
    void (*apply)(PuzzleRecord &);
};

// Each entry attacks a different field: counts, start cells, string length bytes, grid size, word
// length and page layout objects.
const Hostile kHostile[] = {
    {"WordCount 5000", [](PuzzleRecord &r) { ByteFields::setI16(r.bytes(), F::WordCount, 5000); }},
    {"WordCount -1", [](PuzzleRecord &r) { ByteFields::setI16(r.bytes(), F::WordCount, -1); }},
    {"StartCell 0 and 9999",
        [](PuzzleRecord &r) {
            r.setStartCell(1, 0);
            r.setStartCell(2, 9999);
            r.setStartCell(3, -32768);
        }},
    {"length byte 255 on string[20]", [](PuzzleRecord &r) { r.bytes()[F::Category] = 255; }},
    {"length bytes 255 everywhere",
        [](PuzzleRecord &r) {
            r.bytes()[F::Title] = 255;
            r.bytes()[F::BonusQuestion] = 255;
            for (int i = 1; i <= 200; ++i) {
                // F::entry gives the offset of entry i in a table of fixed-width items, here 31
                // bytes per word and 151 per clue. Byte 0 of each item is its length.
                r.bytes()[F::entry(F::Words, 31, i)] = 255;
                r.bytes()[F::entry(F::Clues, 151, i)] = 255;
            }
        }},
    {"GridWidth 0, GridHeight 300",
        [](PuzzleRecord &r) {
            r.setGridWidth(0);
            r.setGridHeight(300);
        }},
    {"GridWidth -5", [](PuzzleRecord &r) { r.setGridWidth(-5); }},
    {"WordLength 30000", [](PuzzleRecord &r) { r.setWordLength(1, 30000); }},
    {"ObjectCount -3",
        [](PuzzleRecord &r) {
            PageLayout l = r.pageLayout();
            l.setObjectCount(-3);
            r.setPageLayout(l);
        }},
    {"ObjectCount 400, kind 99",
        [](PuzzleRecord &r) {
            PageLayout l = r.pageLayout();
            l.setObjectCount(400);
            LayoutObject o = l.object(1);
            o.setKindValue(99);
            l.setObject(1, o);
            r.setPageLayout(l);
        }},
};

// Reads every field at and past both ends of its range. It then runs the writing operations on a
// copy, so that any out-of-range index shows up under the sanitizer build.
void exerciseEverything(const PuzzleRecord &input)
{
    PuzzleRecord r = input;
    (void)r.versionTag();
    (void)r.category();
    (void)r.title();
    (void)r.bonusQuestion();
    // The texts read back are never longer than their capacity, even when the length byte claims
    // 255.
    EXPECT_LE(r.category().size(), 20);
    EXPECT_LE(r.title().size(), 35);
    // Indices -1, 0, 201 and 202 are outside the 1 to 200 entry range on purpose.
    for (int i = -1; i <= 202; ++i) {
        EXPECT_LE(r.word(i).size(), 30);
        EXPECT_LE(r.clue(i).size(), 150);
        (void)r.startCell(i);
        (void)r.wordLength(i);
        (void)r.clueNumber(i);
        (void)r.across(i);
        (void)r.used(i);
        // Walk the cells of the word as a renderer would, from a hostile
        // start cell and length: out-of-range cells read as 0.
        const int length = std::min<int>(std::max<int>(r.wordLength(i), 0), 50);
        // Down words step 50 cells per letter, the width of a grid row.
        for (int j = 0; j < length; ++j)
            (void)r.cell(r.startCell(i) + (r.across(i) ? j : 50 * j));
    }
    // Cells are numbered 1 to 2500, so -1, 0, 2501 and 9999 fall outside it and 1 and 2500 are its
    // edges.
    for (int k : {-1, 0, 1, 2500, 2501, 9999})
        (void)r.cell(k);
    // The used counts are clamped, unlike the stored values. Word count stays within 0 to 200 and
    // the grid height within 50.
    EXPECT_GE(r.usedWordCount(), 0);
    EXPECT_LE(r.usedWordCount(), 200);
    EXPECT_GE(r.usedGridWidth(), 0);
    EXPECT_LE(r.usedGridHeight(), 50);
    (void)r.countUsedWords();
    (void)r.canBeOutput();
    const PageLayout layout = r.pageLayout();
    // Slots 0 and validObjectCount + 1 lie just outside the valid objects.
    for (int slot = 0; slot <= layout.validObjectCount() + 1; ++slot) {
        const LayoutObject o = layout.object(slot);
        (void)o.name();
        (void)o.text();
        (void)o.imagePath();
        (void)o.font();
        (void)o.numFont();
    }
    const ShapeRecord shape = r.deriveShape();
    PuzzleRecord applied = r;
    applied.applyShape(shape);
    applied.resetForNewPuzzle(layout);
    applied.stampVersion(QStringLiteral(" v 5.0"));
}

TEST(HostileRecords, EveryAccessorAndOperationStaysInside)
{
    for (const Hostile &h : kHostile) {
        SCOPED_TRACE(h.name);
        PuzzleRecord r;
        // The pattern fills every byte with non-zero values, so nothing depends on a zeroed
        // record.
        test::fillPattern(r.bytes(), 99);
        h.apply(r);
        exerciseEverything(r);
    }
}

TEST(HostileRecords, StoredValuesAreKeptAsRead)
{
    PuzzleRecord r;
    ByteFields::setI16(r.bytes(), F::WordCount, 5000);
    r.setGridHeight(300);
    EXPECT_EQ(r.wordCount(), 5000);
    EXPECT_EQ(r.gridHeight(), 300);
    // The raw 5000 and 300 are kept, while the used forms clamp to 200 and 50.
    EXPECT_EQ(r.usedWordCount(), 200);
    EXPECT_EQ(r.usedGridHeight(), 50);
}

// Hostile records are appended, indexed and read back, and must come back unchanged before being
// exercised again.
TEST(HostileRecords, SurviveTheCollectionFile)
{
    QTemporaryDir dir;
    const PuzzleCollectionFile file(dir.filePath(QStringLiteral("h.gw3")));
    std::vector<PuzzleRecord> records;
    for (const Hostile &h : kHostile) {
        PuzzleRecord r;
        test::fillPattern(r.bytes(), 5);
        h.apply(r);
        records.push_back(r);
    }
    ASSERT_TRUE(file.appendPuzzles(records));
    const auto index = file.buildIndex();
    EXPECT_EQ(index.status, PuzzleCollectionFile::IndexResult::Status::Ok);
    EXPECT_EQ(index.index.puzzleCount(), int(records.size()));
    for (qint64 n = 0; n < qint64(records.size()); ++n) {
        const auto back = file.read(n);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, records[std::size_t(n)]) << "byte for byte";
        exerciseEverything(*back);
    }
}

TEST(HostileRecords, GwkWithHostileCounts)
{
    QTemporaryDir dir;
    // Every byte 0xFF makes each 16-bit count read as -1 and each string length byte 255.
    QByteArray puzzle(GwkFormat::Size, '\xFF'); // every count -1, every length 255
    const QString path = dir.filePath(QStringLiteral("h.gwk"));
    test::writeFile(path, QByteArray("GWK\0", 4) + puzzle);
    const auto gwk = GwkFile::read(path);
    ASSERT_TRUE(gwk);
    PuzzleRecord r;
    gwk->convertInto(r, QStringLiteral(" v 5.0"));
    // On conversion, the word count is clamped into 0 to 200, while the grid width is copied as
    // read.
    EXPECT_EQ(r.wordCount(), 0) << "a count of -1 is stored within 0..200";
    EXPECT_EQ(r.gridWidth(), -1) << "the grid size is kept as read";
    exerciseEverything(r);

    QByteArray many(GwkFormat::Size, '\0');
    many[GwkFormat::WordCount] = char(0x88);
    // The count is little-endian, so 0x88 then 0x13 is 0x1388, 5000.
    many[GwkFormat::WordCount + 1] = char(0x13); // 5000
    test::writeFile(path, QByteArray("GWK\0", 4) + many);
    const auto gwk2 = GwkFile::read(path);
    ASSERT_TRUE(gwk2);
    gwk2->convertInto(r, QStringLiteral(" v 5.0"));
    EXPECT_EQ(r.wordCount(), 200);
    // The 5000 is clamped to 200, and all 200 entries end up counted as used.
    EXPECT_EQ(r.countUsedWords(), 200);
}

} // namespace
} // namespace gw
