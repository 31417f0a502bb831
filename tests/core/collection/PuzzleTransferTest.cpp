/*
 * Tests the transfer of whole fixed-size puzzle records between collection files. It covers
 * listing titles for a chooser, importing by appending chosen records, and exporting chosen
 * records into a file of their own. It also covers choosing an import kind from a file's extension
 * and importing an older-format file through a session. The source records carry distinct byte
 * patterns, so a misplaced, shortened or partial copy fails a plain byte comparison. Fault cases
 * use test::FailingWrites to make writes fail and then require the target to be byte-for-byte
 * unchanged. The older-format tests set up sandboxed settings, a one-puzzle collection and a
 * two-layout library before the session is built.
 */
#include "core/collection/PuzzleTransfer.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include "support/ConfigSandbox.h"
#include "support/FailingWrites.h"
#include "support/OldPuzzleFile.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

#include <functional>
#include <limits>
#include <optional>

namespace gw {
namespace {

// Used to place a write fault part-way through the second record rather than on a record boundary.
constexpr qint64 Size = PuzzleRecord::Size;

// Records whose every byte differs from its neighbours (reserved tail and
// leftovers after short strings included), with the given titles.
std::vector<PuzzleRecord> patternedRecords(std::initializer_list<const char *> titles, unsigned seed)
{
    std::vector<PuzzleRecord> out;
    for (const char *title : titles) {
        PuzzleRecord r;
        // Each record gets the next seed, so records made by one call never share a pattern. The
        // title is set after the fill, so everything outside the title keeps the pattern.
        test::fillPattern(r.bytes(), seed++);
        r.setTitle(QString::fromLatin1(title));
        out.push_back(r);
    }
    return out;
}

// Joins the records' raw bytes in vector order, giving the exact contents a collection file of
// those records must have. An empty vector yields an empty array.
QByteArray bytesOf(const std::vector<PuzzleRecord> &records)
{
    QByteArray out;
    for (const PuzzleRecord &r : records)
        out += test::toByteArray(r.bytes());
    return out;
}

// Every test starts from a fresh temporary folder with a four-record source. The source titles
// differ in letter case and are out of order, so sorting is exercised. SetUp never creates the
// target.
class PuzzleTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every path below lives inside this folder, so nothing can run if it could not be made.
        ASSERT_TRUE(dir.isValid());
        sourceRecords = patternedRecords({"Zebra", "apple", "Mango", "Apple"}, 10);
        test::writeFile(source, bytesOf(sourceRecords));
    }

    QTemporaryDir dir;
    // dir is declared first, so it is constructed before these initializers call filePath on it.
    QString source = dir.filePath(QStringLiteral("source.gw3"));
    QString target = dir.filePath(QStringLiteral("target.gw3"));
    std::vector<PuzzleRecord> sourceRecords;
};

TEST_F(PuzzleTransferTest, ChoosersListTitlesSortedIgnoringCaseWithTheirRecordNumbers)
{
    // A trailing partial record is not a puzzle.
    test::writeFile(source, test::readFile(source) + QByteArray(100, 'x'));
    // The 100 extra bytes are fewer than one record, so exactly four entries are expected, each
    // with its zero-based place in the source. Apple and apple are equal ignoring case; the
    // expected order puts record 3 before record 1, which also pins how such ties are ordered.
    const std::vector<TransferEntry> expected = {{QStringLiteral("Apple"), 3}, {QStringLiteral("apple"), 1},
        {QStringLiteral("Mango"), 2}, {QStringLiteral("Zebra"), 0}};
    EXPECT_EQ(PuzzleTransfer::listPuzzles(source), expected);
    // A missing source gives an empty list rather than an error.
    EXPECT_TRUE(PuzzleTransfer::listPuzzles(dir.filePath(QStringLiteral("absent.gw3"))).empty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent.gw3")))) << "listing creates nothing";
}

TEST_F(PuzzleTransferTest, ImportAppendsTheChosenRecordsWholeInTheOrderGiven)
{
    // The target already holds a puzzle titled like one imported: both stay,
    // unchanged.
    const auto existing = patternedRecords({"Mango"}, 50);
    test::writeFile(target, bytesOf(existing));
    // Records 2, 0 and 3 are Mango, Zebra and Apple. They must follow the target's own Mango in
    // exactly that order, so imports follow the order given rather than the source order, and
    // duplicate titles are not merged.
    ASSERT_TRUE(PuzzleTransfer::importRecords(source, {2, 0, 3}, target));
    EXPECT_EQ(test::readFile(target), bytesOf({existing[0], sourceRecords[2], sourceRecords[0], sourceRecords[3]}));
    EXPECT_EQ(test::readFile(source), bytesOf(sourceRecords)) << "the source is only read";

    // A missing target is created.
    const QString fresh = dir.filePath(QStringLiteral("fresh.gw3"));
    ASSERT_TRUE(PuzzleTransfer::importRecords(source, {1}, fresh));
    EXPECT_EQ(test::readFile(fresh), bytesOf({sourceRecords[1]}));
}

TEST_F(PuzzleTransferTest, ExportWritesTheChosenRecordsAsACollectionOfTheirOwn)
{
    const QString fresh = dir.filePath(QStringLiteral("fresh.gw3"));
    // Indices 3 then 1 give Apple then apple, so export also keeps the order given.
    ASSERT_TRUE(PuzzleTransfer::exportRecords(source, {3, 1}, fresh));
    EXPECT_EQ(test::readFile(fresh), bytesOf({sourceRecords[3], sourceRecords[1]}));

    // An existing file is emptied first, whatever it held.
    test::writeFile(target, bytesOf(patternedRecords({"Old", "Older", "Oldest"}, 70)) + "tail");
    // The old content was three records plus a four-byte tail that is not a whole record. Only
    // record 0 may remain, so neither the old records nor the tail survive.
    ASSERT_TRUE(PuzzleTransfer::exportRecords(source, {0}, target));
    EXPECT_EQ(test::readFile(target), bytesOf({sourceRecords[0]}));
}

// Whatever fails part-way, reading the source or writing the target, the
// target stays byte for byte as it was and the caller gets the system's
// reason.
TEST_F(PuzzleTransferTest, AFailurePartWayLeavesTheTargetAsItWas)
{
    using Transfer = std::function<FileStatus(const std::vector<qint64> &)>;
    // Both operations are wrapped behind one signature so that every fault below runs against each
    // of them.
    const struct
    {
        const char *name;
        Transfer transfer;
    } transfers[] = {
        {"import", [&](const auto &records) { return PuzzleTransfer::importRecords(source, records, target); }},
        {"export", [&](const auto &records) { return PuzzleTransfer::exportRecords(source, records, target); }},
    };
    const struct
    {
        const char *name;
        qint64 bytes; // writes fail after this many bytes
        // When set, the fault hits the step that puts a newly written file in place of the old
        // one, rather than the byte writes.
        bool atCommit;
        std::vector<qint64> records;
    } faults[] = {
        {"at the first byte", 0, false, {0, 1}},
        {"within a record", Size + 100, false, {0, 1, 2}},
        {"where the new file takes the old one's place", std::numeric_limits<qint64>::max(), true, {0, 1}},
        {"reading a record past the source's end", std::numeric_limits<qint64>::max(), false, {0, 9}},
    };
    // Seed 90 keeps these bytes unlike any source record, so any source bytes leaking into the
    // target show up.
    const QByteArray before = bytesOf(patternedRecords({"Kept", "Also kept"}, 90));
    for (const auto &t : transfers) {
        for (const auto &f : faults) {
            // An import adds to the target in place, under its journal:
            // there is no new file to put in place.
            if (f.atCommit && std::string_view(t.name) == "import")
                continue;
            // The target is rewritten for every case, so each run starts from the same bytes
            // whatever an earlier case did.
            test::writeFile(target, before);
            // The lambda bounds the lifetime of FailingWrites, so the fault is lifted before the
            // target is read back for comparison.
            const auto result = [&] {
                test::FailingWrites failing(f.bytes, f.atCommit);
                return t.transfer(f.records);
            }();
            // ASSERT rather than EXPECT, because the lines after it read result.error(), which
            // only a failed result carries.
            ASSERT_FALSE(result) << t.name << ", " << f.name;
            EXPECT_FALSE(result.error().message.isEmpty()) << t.name << ", " << f.name;
            EXPECT_EQ(test::readFile(target), before) << t.name << ", " << f.name;
        }
    }
    // Only source.gw3 and target.gw3 may remain. Any leftover temporary or journal file from the
    // failed runs would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left behind";
}

// Only the final suffix counts, in any letter case. A .gwk followed by another suffix, and a bare
// name without a dot, are Unknown. Both .ipuz and .puz map to Exchange.
TEST(PuzzleTransfer, TheExtensionDecidesInAnyLetterCase)
{
    const struct
    {
        const char *file;
        ImportKind kind;
    } cases[] = {
        {"/p/More.GW3", ImportKind::Collection},
        {"/p/more.gw3", ImportKind::Collection},
        {"/p/old.GWK", ImportKind::OlderFormat},
        {"/p/old.gwk", ImportKind::OlderFormat},
        {"/p/Old.GwK", ImportKind::OlderFormat},
        {"/p/daily.ipuz", ImportKind::Exchange},
        {"/p/daily.PUZ", ImportKind::Exchange},
        {"/p/notes.txt", ImportKind::Unknown},
        {"/p/old.gwk.bak", ImportKind::Unknown},
        {"/p/gwk", ImportKind::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PuzzleTransfer::importKindOf(QString::fromLatin1(c.file)), c.kind) << c.file;
}

// The older-format import through the session, on sandboxed settings.
class OlderImportTest : public ::testing::Test
{
protected:
    // The order matters. Settings are loaded before the data folder is used, the collection and
    // layout files are written before the session exists, and the session is built last so that
    // reloadIndex sees them.
    void SetUp() override
    {
        settings = sandbox.manager();
        settings->loadAll();
        // The collection and layout files below are written into this folder, so it must exist
        // first.
        QDir().mkpath(settings->dataFolder());
        existing = {test::puzzle(QStringLiteral("Zoo"), QStringLiteral("Lions"))};
        ASSERT_TRUE(PuzzleCollectionFile(collection()).appendPuzzles(existing));
        // A layout library of two layouts; "Default Page" names the second.
        PageLayout second = PageLayout::builtInDefault();
        second.setLayoutName(QStringLiteral("Second"));
        ASSERT_TRUE(PageLayoutFile(layoutLibrary()).append(PageLayout::builtInDefault()));
        ASSERT_TRUE(PageLayoutFile(layoutLibrary()).append(second));
        // The index is zero-based, so it picks the layout renamed Second. The import test expects
        // that layout name on the imported puzzle.
        settings->settings.pageLayouts.defaultPage = 1;
        session = std::make_unique<PuzzleSession>(*settings);
        // Reads the one-puzzle collection, so the session starts with one indexed puzzle.
        ASSERT_TRUE(session->reloadIndex());
    }

    // The file name is appended without a separator, so the path is correct only if the data
    // folder ends in one.
    QString collection() const { return settings->dataFolder() + QStringLiteral("Puzzles.gw3"); }
    QString layoutLibrary() const { return settings->dataFolder() + QLatin1String(PageLayoutFile::FileName); }

    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> settings;
    // session is declared after settings, so it is destroyed first and never outlives the settings
    // it was built from.
    std::unique_ptr<PuzzleSession> session;
    std::vector<PuzzleRecord> existing;
    QTemporaryDir dir;
};

TEST_F(OlderImportTest, ConvertsAppendsAndSelectsThePuzzle)
{
    // A lower-case extension is still an older-format file.
    const QString file = dir.filePath(QStringLiteral("old.gwk"));
    test::writeFile(file, test::gwkFile("Crossword 2.0", test::oldPuzzle()));
    // The current record is given a field the old format does not carry, so the test can show that
    // the import keeps it.
    PuzzleRecord before = session->record();
    before.setShowLetterCount(true);
    session->setCurrent(before, -1, true);
    ASSERT_EQ(PuzzleTransfer::importKindOf(file), ImportKind::OlderFormat);
    ASSERT_TRUE(session->importOlderPuzzle(file));

    const auto all = PuzzleCollectionFile(collection()).readAll();
    ASSERT_TRUE(all);
    // The collection grows from one record to two, and the seeded Zoo puzzle stays unchanged at
    // index 0.
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0], existing[0]);
    const PuzzleRecord &r = (*all)[1];
    EXPECT_EQ(r, session->record()) << "the imported puzzle becomes the current record";
    EXPECT_EQ(session->currentIndex(), 1);
    EXPECT_FALSE(session->isNewPuzzle());
    EXPECT_EQ(r.category(), QStringLiteral("Version 2.0 Puzzles"));
    EXPECT_EQ(r.title(), QStringLiteral("Old Times"));
    EXPECT_EQ(r.versionTag(), QStringLiteral(" v 5."));
    EXPECT_EQ(r.pageLayout().layoutName(), QStringLiteral("Second")) << "the default page layout";
    EXPECT_EQ(r.wordCount(), 2);
    EXPECT_EQ(r.acrossCount(), 1);
    EXPECT_EQ(r.downCount(), 1);
    EXPECT_TRUE(r.used(1) && r.used(2));
    EXPECT_FALSE(r.used(3));
    EXPECT_EQ(r.clue(1).size(), 100);
    EXPECT_TRUE(r.generated());
    EXPECT_TRUE(r.canBeOutput());
    EXPECT_TRUE(r.showLetterCount()) << "a field the old format lacks keeps the current record's value";
    // The reselection names the imported puzzle's category and title, so that it can be selected
    // in the index.
    EXPECT_EQ(session->reselection().category, QStringLiteral("Version 2.0 Puzzles"));
    EXPECT_EQ(session->reselection().title, QStringLiteral("Old Times"));
    EXPECT_EQ(session->index().puzzleCount(), 2);
}

// Each case must fail with its own kind, and must leave both the collection file and the current
// record as they were.
TEST_F(OlderImportTest, RefusedUnreadableOrUnwritableFilesAddNothing)
{
    const QByteArray puzzle = test::oldPuzzle();
    const struct
    {
        const char *name;
        QByteArray bytes; // empty: no file
        // A value of -1 means writes are not made to fail.
        qint64 failWritesAfter;
        OlderImportError::Kind kind;
    } cases[] = {
        {"short.gwk", test::gwkFile("text", puzzle.left(puzzle.size() - 1)), -1, OlderImportError::Kind::Corrupt},
        {"marker.GWK", "GW3" + test::gwkFile("", puzzle).mid(3), -1, OlderImportError::Kind::Corrupt},
        {"absent.gwk", QByteArray(), -1, OlderImportError::Kind::Read},
        {"full-disk.gwk", test::gwkFile("", puzzle), 200, OlderImportError::Kind::Write}, // within the record added
    };
    const QByteArray before = test::readFile(collection());
    const PuzzleRecord current = session->record();
    for (const auto &c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        // An empty byte array writes nothing, so absent.gwk really is missing.
        if (!c.bytes.isEmpty())
            test::writeFile(file, c.bytes);
        const auto result = [&] {
            // The optional creates the fault only for the case that asks for one, and ends it when
            // the lambda returns.
            std::optional<test::FailingWrites> failing;
            if (c.failWritesAfter >= 0)
                failing.emplace(c.failWritesAfter);
            return session->importOlderPuzzle(file);
        }();
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().kind, c.kind) << c.name;
        // A corrupt file gives an empty message, while read and write failures must carry a
        // reason.
        EXPECT_EQ(result.error().message.isEmpty(), c.kind == OlderImportError::Kind::Corrupt) << c.name;
        EXPECT_EQ(test::readFile(collection()), before) << c.name;
        EXPECT_EQ(session->record(), current) << c.name;
    }
}

} // namespace
} // namespace gw
