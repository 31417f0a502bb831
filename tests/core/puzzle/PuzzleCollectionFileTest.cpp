/*
 * Tests the collection file, a flat run of fixed 69623-byte puzzle records, along with the index
 * built from it. The index groups titles by category, folding case. The tests cover reading,
 * appending, saving in place or as new, deleting and truncating. They also cover how the file
 * behaves when it is missing, ends in a partial record, is read-only, crosses a size limit, is a
 * folder or is a named pipe. Most tests share a fixture that gives each test a fresh temporary
 * folder and a collection path inside it.
 */
#include "core/puzzle/PuzzleCollectionFile.h"

#include "core/exchange/PuzzleExchange.h"
#include "core/puzzle/GwkFile.h"
#include "core/shapes/ShapesFile.h"

#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace gw {
namespace {

using Status = PuzzleCollectionFile::IndexResult::Status;

using test::puzzle;

// Returns the titles of all records in file order. A failed read is flagged by the expectation and
// yields an empty list.
QStringList titlesOf(const PuzzleCollectionFile &file)
{
    QStringList out;
    const auto all = file.readAll();
    EXPECT_TRUE(all);
    for (const PuzzleRecord &r : all.value_or(std::vector<PuzzleRecord>{}))
        out << r.title();
    return out;
}

class CollectionTest : public ::testing::Test
{
protected:
    // Appends all given records in one call, so a test starts from a known file.
    void fill(std::initializer_list<std::pair<const char *, const char *>> entries)
    {
        std::vector<PuzzleRecord> records;
        for (const auto &[category, title] : entries)
            records.push_back(puzzle(QString::fromLatin1(category), QString::fromLatin1(title)));
        ASSERT_TRUE(file.appendPuzzles(records));
    }

    // dir is declared before file because file's path is built from dir, and members are built in
    // declaration order.
    QTemporaryDir dir;
    PuzzleCollectionFile file{dir.filePath(QStringLiteral("Puzzles.gw3"))};
};

TEST_F(CollectionTest, IndexFoldsCategoriesAndKeepsTheFirstSpelling)
{
    // Category bytes are Windows-1252, so "\xC9t\xE9" and "\xE9T\xC9" are one category when
    // accents fold with case, as are Animals and ANIMALS. An empty category is a category of its
    // own.
    fill({{"Animals", "Cats"}, {"Food", "Bread"}, {"ANIMALS", "Dogs"}, {"", "Untitled"}, {"\xC9t\xE9", "Sun"},
        {"\xE9T\xC9", "Sea"}});
    const auto result = file.buildIndex();
    ASSERT_EQ(result.status, Status::Ok);
    const PuzzleIndex &index = result.index;
    EXPECT_EQ(index.categoryNames(),
        (QStringList{QStringLiteral("Animals"), QStringLiteral("Food"), QString(), QStringLiteral("\u00c9t\u00e9")}));
    ASSERT_EQ(index.puzzleCount(), 6);
    EXPECT_EQ(index.titles()[2].category, 0);
    // A title's key is category * 65536 + record. Record 5 in category 3 gives 3 * 65536 + 5.
    EXPECT_EQ(index.titles()[2].key(), 0 * 65536 + 2);
    EXPECT_EQ(index.titles()[5].key(), 3 * 65536 + 5);
    // titlesIn lists a category's titles in record order. Dogs is record 2, the second of Animals.
    const auto animals = index.titlesIn(0);
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[1].title, QStringLiteral("Dogs"));
    EXPECT_EQ(animals[1].record, 2);
}

TEST_F(CollectionTest, MissingFileIsCreatedEmptyAndEmptyFileHasNoPuzzles)
{
    ASSERT_FALSE(QFileInfo::exists(file.path()));
    const auto result = file.buildIndex();
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_TRUE(QFileInfo::exists(file.path()));
    EXPECT_EQ(QFileInfo(file.path()).size(), 0);
    EXPECT_EQ(result.index.puzzleCount(), 0);
    EXPECT_TRUE(result.index.categoryNames().isEmpty());
}

TEST_F(CollectionTest, MissingFileInAMissingFolderReportsTheCreateError)
{
    const PuzzleCollectionFile nowhere(dir.filePath(QStringLiteral("no/such/folder/P.gw3")));
    const auto result = nowhere.buildIndex();
    EXPECT_EQ(result.status, Status::CreateError);
    // The error text is the system's own message for the failed create.
    EXPECT_EQ(result.error, QStringLiteral("No such file or directory"));
}

TEST_F(CollectionTest, PartialTrailingRecordIsNeverRead)
{
    fill({{"A", "one"}, {"A", "two"}});
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // 1000 bytes is less than one record, so the file holds two whole records and a partial one.
    f.write(QByteArray(1000, 'z'));
    f.close();
    const auto result = file.buildIndex();
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(result.index.puzzleCount(), 2);
    EXPECT_EQ(file.count().value(), 2);
    EXPECT_FALSE(file.read(2));

    // An append starts after the last whole record.
    ASSERT_TRUE(file.appendPuzzles({puzzle(QStringLiteral("A"), QStringLiteral("three"))}));
    EXPECT_EQ(titlesOf(file), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    // The new record starts at 2 * 69623 and covers the leftover bytes, so the file is exactly
    // three records long.
    EXPECT_EQ(QFileInfo(file.path()).size(), 3 * 69623);
}

TEST_F(CollectionTest, SaveOverwritesOrAppends)
{
    fill({{"A", "one"}, {"A", "two"}});
    // With isNew false, save overwrites the given record number and returns it.
    EXPECT_EQ(
        file.save(puzzle(QStringLiteral("A"), QStringLiteral("TWO")), 1, false, RecordFile::Create::No).value(), 1);
    // With isNew true, save appends whatever number is passed, returning the new record's number,
    // 2.
    EXPECT_EQ(
        file.save(puzzle(QStringLiteral("B"), QStringLiteral("new")), 1, true, RecordFile::Create::No).value(), 2);
    EXPECT_EQ(titlesOf(file), (QStringList{QStringLiteral("one"), QStringLiteral("TWO"), QStringLiteral("new")}));
}

TEST_F(CollectionTest, SaveCreatesAMissingFileOnlyWhenAllowed)
{
    for (bool isNew : {true, false}) {
        // With Create::No, a missing file is not made, whether the puzzle is new or not.
        EXPECT_FALSE(file.save(puzzle({}, QStringLiteral("x")), 0, isNew, RecordFile::Create::No));
        EXPECT_FALSE(QFileInfo::exists(file.path()));
    }
    EXPECT_TRUE(file.save(puzzle({}, QStringLiteral("x")), 0, true, RecordFile::Create::Yes));
    EXPECT_EQ(titlesOf(file), QStringList{QStringLiteral("x")});
}

TEST_F(CollectionTest, DeleteMovesLaterRecordsDown)
{
    struct Case
    {
        qint64 remove;
        QStringList left;
    };
    // Each case removes first, last or middle, and then 4, one past the end, which leaves all
    // four.
    const Case cases[] = {
        {0, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {3, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {1, {QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}},
        {4, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
    };
    for (const Case &c : cases) {
        // The file is truncated before each case so every case starts from the same four records.
        ASSERT_TRUE(file.createEmpty());
        fill({{"X", "a"}, {"X", "b"}, {"Y", "c"}, {"X", "d"}});
        ASSERT_TRUE(file.deletePuzzle(c.remove));
        EXPECT_EQ(titlesOf(file), c.left) << c.remove;
        // A delete shortens the file by one record rather than leaving a gap.
        EXPECT_EQ(QFileInfo(file.path()).size(), c.left.size() * 69623);
    }
}

TEST_F(CollectionTest, DeletingTheOnlyPuzzleOfACategoryRemovesTheCategory)
{
    fill({{"X", "a"}, {"Y", "b"}, {"X", "c"}});
    ASSERT_TRUE(file.deletePuzzle(1));
    const auto result = file.buildIndex();
    EXPECT_EQ(result.index.categoryNames(), QStringList{QStringLiteral("X")});
    // The former record 2 is now 1 after record 1 was removed.
    EXPECT_EQ(result.index.titles()[1].record, 1) << "record numbers dropped by one";
}

TEST_F(CollectionTest, DeleteOnAMissingFileCreatesItAndDeletesNothing)
{
    EXPECT_TRUE(file.deletePuzzle(0));
    EXPECT_TRUE(QFileInfo::exists(file.path()));
    EXPECT_EQ(QFileInfo(file.path()).size(), 0);
}

TEST_F(CollectionTest, CreateEmptyTruncates)
{
    fill({{"X", "a"}});
    ASSERT_TRUE(file.createEmpty());
    EXPECT_EQ(QFileInfo(file.path()).size(), 0);
}

TEST_F(CollectionTest, ReadOnlyFileReportsTheSystemErrorAndIsUnchanged)
{
    // Root ignores permission bits, so the refusals below would not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    fill({{"X", "a"}, {"X", "b"}});
    const QByteArray before = test::readFile(file.path());
    QFile::setPermissions(file.path(), QFileDevice::ReadOwner);
    const auto saved = file.save(puzzle({}, QStringLiteral("c")), 0, false, RecordFile::Create::No);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message, QStringLiteral("Permission denied"));
    EXPECT_FALSE(file.deletePuzzle(0));
    EXPECT_FALSE(file.appendPuzzles({puzzle({}, QStringLiteral("d"))}));
    // None of the failed calls changed a byte.
    EXPECT_EQ(test::readFile(file.path()), before);
}

TEST_F(CollectionTest, WriteFailureIsReportedAndAnAppendIsAllOrNone)
{
    // A file size limit makes writes fail the way a full disk does, for root
    // too: the write that crosses it reports the system's error, and the
    // records appended with it are not there, the earlier ones are.
    fill({{"X", "a"}});
    const QByteArray before = test::readFile(file.path());
    const auto result = [&] {
        // The limit lets two records and 100 bytes be written. Record a is there and b would fit,
        // but c would cross it. The limit is lifted when the lambda returns, before the checks.
        test::FileSizeLimit limit(2 * 69623 + 100);
        return file.appendPuzzles({puzzle({}, QStringLiteral("b")), puzzle({}, QStringLiteral("c"))});
    }();

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, QStringLiteral("File too large"));
    // Record b, though it fit, is gone too: the append is undone as a whole.
    EXPECT_EQ(test::readFile(file.path()), before);
    const auto index = file.buildIndex();
    ASSERT_EQ(index.index.puzzleCount(), 1);
    EXPECT_EQ(index.index.titles()[0].title, QStringLiteral("a"));
}

TEST_F(CollectionTest, UnreadableFileReportsAReadError)
{
    // A folder in place of the file cannot be read as records.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.gw3")));
    const PuzzleCollectionFile folder(dir.filePath(QStringLiteral("folder.gw3")));
    const auto result = folder.buildIndex();
    // Only the failure and a message are checked, not which status or text.
    EXPECT_NE(result.status, Status::Ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// A pipe named like a collection or a puzzle file (someone made it, or a
// setting names one) is refused at once: opening it would wait for a
// writer for ever, at every start, and opening it for writing with
// truncation would be no better.
TEST(CollectionPipes, APipeIsRefusedWithoutWaiting)
{
    // mkfifo makes each name a FIFO. Every call below must return without waiting for a writer.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto pipe = [&](const char *name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    };
    const QString collection = pipe("Pipe.gw3");
    const PuzzleCollectionFile file(collection);
    const auto index = file.buildIndex();
    EXPECT_EQ(index.status, Status::ReadError);
    // The refusal names the file type rather than a system error.
    EXPECT_EQ(index.error, QStringLiteral("Not a regular file"));
    EXPECT_FALSE(file.count());
    EXPECT_FALSE(file.appendPuzzles({puzzle({}, QStringLiteral("a"))}));
    EXPECT_FALSE(file.deletePuzzle(0));
    EXPECT_FALSE(file.createEmpty());
    // A pipe given as the import source must fail before the target collection is created.
    EXPECT_FALSE(importPuzzleFile(
        pipe("Pipe.ipuz"), dir.filePath(QStringLiteral("Into.gw3")), QString(), PageLayout::builtInDefault()));
    EXPECT_FALSE(GwkFile::read(pipe("Pipe.gwk")));
    EXPECT_FALSE(ShapesFile::importLay(pipe("Pipe.lay")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Into.gw3"))));
}

} // namespace
} // namespace gw
