/*
 * Tests PuzzleSession against real collection files kept under a sandboxed settings folder. The
 * fixture loads the sandbox settings, creates the data folder and builds a fresh session for each
 * test, then counts or records every index, record, collection and failure signal it emits. Tests
 * first write collection files with the collection() helper and then call reloadIndex, so the
 * session reads what is on disk. Later tests drive saving, copying, opening, deleting and settings
 * reloads, and use a second PuzzleCollectionFile on the same file to act as another program
 * changing it underneath the session.
 */
#include "core/collection/PuzzleSession.h"

#include "core/config/AppSettings.h"
#include "core/program/ProgramData.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/spelling/Dictionaries.h"

#include "support/ConfigSandbox.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::puzzle;

// A session on a sandboxed settings object, counting its signals.
class PuzzleSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are loaded before the data folder is made, because the path comes from the
        // loaded settings.
        settings = sandbox.manager();
        settings->loadAll();
        QDir().mkpath(settings->dataFolder());
        // The counters are connected straight after construction, so tests see every signal the
        // session emits from then on.
        session = std::make_unique<PuzzleSession>(*settings);
        QObject::connect(session.get(), &PuzzleSession::indexChanged, [this] { ++indexChanges; });
        QObject::connect(session.get(), &PuzzleSession::recordChanged, [this] { ++recordChanges; });
        QObject::connect(
            session.get(), &PuzzleSession::collectionChanged, [this](const QString &f) { announced << f; });
        QObject::connect(
            session.get(), &PuzzleSession::indexFailed, [this](const IndexError &e) { failures.push_back(e); });
    }

    // The name is appended with no separator, so the data folder path is expected to end with one.
    QString dataFile(const QString &name) const { return settings->dataFolder() + name; }

    // Each pair is (category, title). ASSERT_TRUE needs a void function, and a failure here only
    // returns from this helper, not from the calling test.
    void collection(const QString &file, std::initializer_list<std::pair<const char *, const char *>> entries)
    {
        std::vector<PuzzleRecord> records;
        for (const auto &[category, title] : entries)
            records.push_back(puzzle(QString::fromLatin1(category), QString::fromLatin1(title)));
        // Appending also creates the file when it is missing, which is how the first call on a
        // fresh name works.
        ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles(records));
    }

    // Titles come back in index order, which is the order of the records in the file.
    QStringList titles() const
    {
        QStringList out;
        for (const PuzzleTitle &t : session->index().titles())
            out << t.title;
        return out;
    }

    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<PuzzleSession> session;
    int indexChanges = 0;
    int recordChanges = 0;
    QStringList announced;
    std::vector<IndexError> failures;
};

TEST_F(PuzzleSessionTest, SaveAppendsANewPuzzleThenOverwritesIt)
{
    // The file starts with Lions at index 0, so the first new puzzle saved should land at index 1.
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"Zoo", "Lions"}});
    ASSERT_TRUE(session->reloadIndex());
    EXPECT_EQ(announced, QStringList{dataFile(QStringLiteral("Puzzles.gw3"))});

    session->newPuzzle();
    EXPECT_TRUE(session->isNewPuzzle());
    PuzzleRecord bread = session->record();
    bread.setCategory(QStringLiteral("Food"));
    bread.setTitle(QStringLiteral("Bread"));
    // The counter is reset so that only the save's own index change is counted below.
    indexChanges = 0;
    const auto written = session->save(bread);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 1);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Lions"), QStringLiteral("Bread")}));
    EXPECT_EQ(indexChanges, 1);
    // After the save, the reselection asks the list to select the puzzle just written, by its
    // category and title.
    EXPECT_TRUE(session->reselection().pending);
    EXPECT_EQ(session->reselection().category, QStringLiteral("Food"));
    EXPECT_EQ(session->reselection().title, QStringLiteral("Bread"));
    EXPECT_FALSE(session->isNewPuzzle());
    EXPECT_EQ(session->currentIndex(), 1);
    PuzzleRecord rolls = session->record();
    rolls.setTitle(QStringLiteral("Rolls"));
    ASSERT_TRUE(session->save(rolls));
    // The second save of the same puzzle overwrites index 1 instead of appending again.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Lions"), QStringLiteral("Rolls")})) << "saved again in place";

    ASSERT_TRUE(session->openPuzzle(0));
    EXPECT_FALSE(session->isNewPuzzle());
    EXPECT_EQ(session->currentIndex(), 0);
    PuzzleRecord tigers = session->record();
    tigers.setTitle(QStringLiteral("Tigers"));
    ASSERT_TRUE(session->save(tigers));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Tigers"), QStringLiteral("Rolls")}));
    // Saves only rewrite records, so the one announcement from reloadIndex stays the only one.
    EXPECT_EQ(announced.size(), 1) << "the file did not change";
}

TEST_F(PuzzleSessionTest, SaveIntoAMissingFileIsAnErrorUnlessCreationIsAllowed)
{
    // The last group names a file that does not exist, so a save without permission to create must
    // fail and write nothing.
    settings->settings.filePaths.lastGroup = dataFile(QStringLiteral("Gone.gw3"));
    session->newPuzzle();
    PuzzleRecord edited = session->record();
    edited.setTitle(QStringLiteral("Edited"));
    const auto refused = session->save(edited);
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().message.isEmpty()) << "the system's text";
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Gone.gw3"))));
    EXPECT_TRUE(session->record().title().isEmpty()) << "a failed save leaves the current record as it was";
    EXPECT_TRUE(session->isNewPuzzle());
    // Passing true allows the file to be created, and the record then becomes current with an
    // index of one puzzle.
    EXPECT_TRUE(session->save(edited, true));
    EXPECT_EQ(session->record().title(), QStringLiteral("Edited"));
    EXPECT_EQ(session->index().puzzleCount(), 1);
}

TEST_F(PuzzleSessionTest, CopyGetsATitleUniqueInItsCategoryAndField)
{
    // t35 matches the first title below, 35 characters long.
    const QString t35(35, QLatin1Char('T'));
    collection(dataFile(QStringLiteral("Puzzles.gw3")),
        {{"A", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"}, {"A", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT (1)"},
            {"B", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT (2)"}});
    ASSERT_TRUE(session->reloadIndex());
    recordChanges = 0;
    ASSERT_TRUE(session->copyPuzzle(0));
    // Expected: "(1)" is taken in category A, and "(2)" is taken only in B. So the copy gets "
    // (2)" on 31 Ts, 35 characters like the original.
    EXPECT_EQ(session->record().title(), QString(31, QLatin1Char('T')) + QStringLiteral(" (2)"))
        << "only the titles of its own category count";
    EXPECT_TRUE(session->isNewPuzzle());
    // The copy is a new, unsaved puzzle, but the current index still points at the source record.
    EXPECT_EQ(session->currentIndex(), 0);
    EXPECT_FALSE(session->record().generated());
    EXPECT_EQ(recordChanges, 1);
}

TEST_F(PuzzleSessionTest, OpeningSwitchesFilesAndKeepsTheRecentFiles)
{
    const QString a = dataFile(QStringLiteral("Puzzles.gw3"));
    const QString b = dataFile(QStringLiteral("B.gw3"));
    collection(a, {{"A", "one"}});
    collection(b, {{"B", "two"}});
    ASSERT_TRUE(session->reloadIndex());
    int recentChanges = 0;
    QObject::connect(session.get(), &PuzzleSession::recentFilesChanged, [&] { ++recentChanges; });

    // Each step either opens through the dialog path or switches through the recent files. It then
    // gives the refusal expected, the file open afterwards, and the head of the recent files list.
    struct Step
    {
        const char *what;
        QString file;
        bool viaDialog;
        std::optional<OpenRefusal> refusal;
        QString open;
        QString firstRecent;
    };
    // Trace: reopening a changes nothing, and notes.txt is refused. Opening b pushes a to the
    // front of the list, and the gone file is refused while b stays open. Going back to a pushes
    // b, so the recent list changes twice.
    const Step steps[] = {
        {"the open file again", a, true, std::nullopt, a, QString()},
        {"not a collection", dataFile(QStringLiteral("notes.txt")), true, OpenRefusal::NotACollection, a, QString()},
        {"another file", b, true, std::nullopt, b, a},
        {"a recent file that is gone", dataFile(QStringLiteral("gone.gw3")), false, OpenRefusal::DoesNotExist, b, a},
        {"back through the recent files", a, false, std::nullopt, a, b},
    };
    for (const Step &step : steps) {
        const auto outcome = step.viaDialog ? session->openCollection(step.file) : session->switchCollection(step.file);
        // A success becomes nullopt so it can be compared with the step's optional refusal.
        EXPECT_EQ(outcome ? std::nullopt : std::optional(outcome.error()), step.refusal) << step.what;
        EXPECT_EQ(session->collectionFile(), step.open) << step.what;
        EXPECT_EQ(settings->settings.misc.lastFiles[0], step.firstRecent) << step.what;
    }
    EXPECT_EQ(recentChanges, 2);
    // Each file that was actually opened is announced: a from reloadIndex, then b, then a.
    EXPECT_EQ(announced, (QStringList{a, b, a}));
}

TEST_F(PuzzleSessionTest, SettingsNamingAnotherFileAnnounceIt)
{
    const QString b = dataFile(QStringLiteral("B.gw3"));
    collection(b, {{"B", "two"}});
    ASSERT_TRUE(session->prepareProgramData());
    // The other file is stored on disk but cleared in memory, so only reloadSettings can bring it
    // back.
    settings->settings.filePaths.lastGroup = b;
    settings->saveAll();
    settings->settings.filePaths.lastGroup.clear();
    ASSERT_TRUE(session->reloadSettings());
    // Two announcements in all, the last naming b, with b's puzzle in the index.
    EXPECT_EQ(announced.size(), 2);
    EXPECT_EQ(announced.back(), b);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("two")});
}

TEST_F(PuzzleSessionTest, IndexErrorsComeBackAndAreAnnounced)
{
    // A folder where the file should be: it cannot be read as records.
    const QString folder = dataFile(QStringLiteral("Folder.gw3"));
    QDir().mkpath(folder);
    // A folder in place of the collection file cannot be read, so reloadIndex fails with a system
    // message and emits indexFailed once.
    settings->settings.filePaths.lastGroup = folder;
    const auto status = session->reloadIndex();
    ASSERT_FALSE(status);
    EXPECT_FALSE(status.error().error.message.isEmpty());
    ASSERT_EQ(failures.size(), 1u);

    // A missing parent folder makes the file impossible to create, which is reported as
    // Kind::Create.
    settings->settings.filePaths.lastGroup = dataFile(QStringLiteral("no/such/folder/P.gw3"));
    const auto created = session->reloadIndex();
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().kind, IndexError::Kind::Create);
}

TEST_F(PuzzleSessionTest, DeleteSelectsAsToldAndNewCollectionEmptiesTheIndex)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"X", "apple"}, {"X", "berry"}});
    ASSERT_TRUE(session->reloadIndex());
    session->setSelectedRecord(1);
    // The reselection passed in (X, apple) replaces the deleted selection, so the selected record
    // becomes -1.
    ASSERT_TRUE(session->deletePuzzle(1, {true, QStringLiteral("X"), QStringLiteral("apple")}));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("apple")});
    EXPECT_EQ(session->selectedRecord(), -1);
    EXPECT_EQ(session->reselection().title, QStringLiteral("apple"));

    const QString fresh = dataFile(QStringLiteral("Fresh.gw3"));
    ASSERT_TRUE(session->newCollection(fresh));
    EXPECT_EQ(session->collectionFile(), fresh);
    EXPECT_EQ(session->index().puzzleCount(), 0);
    // Switching to a new collection puts the previous file at the front of the recent files.
    EXPECT_EQ(settings->settings.misc.lastFiles[0], dataFile(QStringLiteral("Puzzles.gw3")));
    EXPECT_FALSE(session->newCollection(dataFile(QStringLiteral("no/such/folder/N.gw3"))));
    // A new collection that cannot be created leaves the open file as it was.
    EXPECT_EQ(session->collectionFile(), fresh);
}

// Another program changes the open file while a puzzle is open here: the
// session finds the puzzle where it now is, never writes over another one,
// keeps both versions when the puzzle itself was changed, and follows the
// file by itself.
TEST_F(PuzzleSessionTest, ChangesByAnotherProgramAreFollowedNotOverwritten)
{
    const QString file = dataFile(QStringLiteral("Puzzles.gw3"));
    ASSERT_EQ(session->collectionFile(), file);
    collection(file, {{"X", "apple"}, {"X", "berry"}, {"X", "cherry"}, {"X", "date"}});
    ASSERT_TRUE(session->reloadIndex());
    QStringList notices;
    QObject::connect(session.get(), &PuzzleSession::notice, [&](const QString &text) { notices << text; });
    // A second handle on the same file, standing for the other program.
    const PuzzleCollectionFile other(file);
    // This reads the file directly, independent of the session's own index.
    const auto titlesOnDisk = [&] {
        QStringList out;
        const auto built = other.buildIndex();
        for (const PuzzleTitle &t : built.index.titles())
            out << t.title;
        return out;
    };

    // Deleted before it: saved where it now is.
    ASSERT_TRUE(session->openPuzzle(2));
    // Apple goes, so cherry moves from index 2 to 1. The save must find it at 1 and not overwrite
    // date.
    ASSERT_TRUE(other.deletePuzzle(0));
    PuzzleRecord pie = session->record();
    pie.setTitle(QStringLiteral("cherry pie"));
    const auto moved = session->save(pie);
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, 1);
    EXPECT_EQ(
        titlesOnDisk(), (QStringList{QStringLiteral("berry"), QStringLiteral("cherry pie"), QStringLiteral("date")}));
    EXPECT_TRUE(notices.isEmpty());

    // Changed itself: both versions are kept, and the user is told.
    auto theirs = other.read(1);
    ASSERT_TRUE(theirs);
    theirs->setTitle(QStringLiteral("cherry tart"));
    // The other program changes cherry pie itself. The session's save then appends its version at
    // index 3 instead of replacing theirs, and sends one notice naming it.
    ASSERT_TRUE(other.save(*theirs, 1, false, RecordFile::Create::No));
    PuzzleRecord crumble = session->record();
    crumble.setTitle(QStringLiteral("cherry crumble"));
    const auto kept = session->save(crumble);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, 3);
    EXPECT_EQ(titlesOnDisk(),
        (QStringList{QStringLiteral("berry"), QStringLiteral("cherry tart"), QStringLiteral("date"),
            QStringLiteral("cherry crumble")}));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("cherry crumble")));

    // Deleting a puzzle that moved deletes that puzzle; deleting one that
    // is gone deletes nothing and reads the list again.
    ASSERT_TRUE(other.deletePuzzle(0)); // berry; the list here still shows it
    ASSERT_TRUE(session->deletePuzzle(2, {})); // date, listed at 2, now at 1
    EXPECT_EQ(titlesOnDisk(), (QStringList{QStringLiteral("cherry tart"), QStringLiteral("cherry crumble")}));
    ASSERT_TRUE(other.deletePuzzle(0)); // cherry tart
    // Cherry tart is no longer in the file, so the delete fails with the changed-file message and
    // the session's list is read again to match the disk.
    const auto gone = session->deletePuzzle(0, {});
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().message, PuzzleCollectionFile::changedMessage());
    EXPECT_EQ(titlesOnDisk(), QStringList{QStringLiteral("cherry crumble")});
    EXPECT_EQ(titles(), QStringList{QStringLiteral("cherry crumble")});

    // A puzzle added by another program shows without asking, and the
    // selected puzzle stays selected.
    session->setSelectedRecord(0);
    // The reselection is cleared so the check below shows the reload set it again for the selected
    // puzzle.
    session->clearReselection();
    ASSERT_TRUE(other.appendPuzzles({puzzle(QStringLiteral("Y"), QStringLiteral("elder"))}));
    QElapsedTimer waited;
    waited.start();
    // Events are processed for up to ten seconds, letting the session notice the file change and
    // reload without being asked.
    while (titles().size() < 2 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("cherry crumble"), QStringLiteral("elder")}));
    EXPECT_TRUE(session->reselection().pending);
    EXPECT_EQ(session->reselection().title, QStringLiteral("cherry crumble"));
}

TEST_F(PuzzleSessionTest, TemporaryFolderFollowsThePortableLocation)
{
    // By default the temporary folder sits under the sandbox's tmp folder.
    EXPECT_EQ(session->tempFolder(), ProgramData::runTempFolder(sandbox.path(QStringLiteral("tmp"))));
    sandbox.setLocation(QStringLiteral("2"));
    auto portable = sandbox.manager();
    portable->loadAll();
    // A session built on settings from the other location puts its temporary folder under the
    // program's Data/Temp instead.
    const PuzzleSession onStick(*portable);
    EXPECT_EQ(onStick.tempFolder(), ProgramData::runTempFolder(sandbox.path(QStringLiteral("program/Data/Temp"))));
}

TEST_F(PuzzleSessionTest, PreparingTheDataCorrectsLanguagesToInstalledOnesAndBringsThePersonalLists)
{
    const auto paths = Dictionaries::SearchPaths::standard(session->programFolder());
    // The test needs these installed word lists and thesaurus, and is skipped without them.
    if (!Dictionaries::findDictionary(1, paths) || !Dictionaries::findDictionary(7, paths)
        || !Dictionaries::findThesaurus(1, paths))
        GTEST_SKIP() << "the Debian packages hunspell-en-us, hunspell-nl and mythes-en-us are not installed";
    ASSERT_FALSE(Dictionaries::findThesaurus(7, paths)) << "a Dutch thesaurus appeared; pick another language";
    // Dutch has a word list but no thesaurus; code 42 is no language.
    settings->settings.language.dictionary = 7;
    settings->settings.language.thesaurus = 7;
    const QString before = sandbox.path(QStringLiteral("before")) + QLatin1Char('/');
    QDir().mkpath(before);
    // A personal list in the folder the puzzle files were last taken from should be copied byte
    // for byte into the data folder.
    test::writeFile(before + QStringLiteral("IncDutch.tlx"), "GRACHT\r\n");
    settings->settings.filePaths.lastPuzzleFilesDir = before;
    ASSERT_TRUE(session->prepareProgramData());
    EXPECT_EQ(settings->settings.language.dictionary, 7);
    // The dictionary language stays because it is installed, and the thesaurus falls back to 1
    // because 7 has none.
    EXPECT_EQ(settings->settings.language.thesaurus, 1);
    EXPECT_EQ(test::readFile(dataFile(QStringLiteral("IncDutch.tlx"))), "GRACHT\r\n");

    settings->settings.language.dictionary = 42;
    ASSERT_TRUE(session->prepareProgramData());
    // A language that is not installed falls back to 1. Reloading the settings afterwards shows
    // the correction was also saved.
    EXPECT_EQ(settings->settings.language.dictionary, 1);
    settings->loadAll();
    EXPECT_EQ(settings->settings.language.dictionary, 1) << "the correction is stored";
}

} // namespace
} // namespace gw
