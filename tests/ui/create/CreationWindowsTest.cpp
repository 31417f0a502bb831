/*
 * Tests the puzzle creation windows and FitPicture's size arithmetic. CreationProgress runs
 * fitting attempts with a progress line and an Abort button. FitChooser shows up to
 * FitSlots::Count fits and saves the chosen one into the collection; a double-clicked fit opens
 * the enlarged fit view. The fixture makes an empty collection, and enter() puts a word list and
 * shape into the session. Fits come either from a seeded run or from fakeFit, and are then moved
 * into a chooser. Message boxes are answered through ScriptedUiServices, so questions and errors
 * are checked by their text.
 */
#include "ui/create/AddClueDialog.h"
#include "ui/create/CreationProgress.h"
#include "ui/create/FitChooser.h"
#include "ui/render/PartialAnswerChooser.h"

#include "core/collection/PuzzleSession.h"
#include "core/create/FitSlots.h"
#include "core/render/FitPicture.h"

#include "support/ConfigSandbox.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestShapes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Collects the texts of a list's rows in display order.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Words over a few letters, so that they cross often.
QStringList wordsOver(int count, int seed)
{
    QStringList words;
    const QString letters = QStringLiteral("AEIRSTN");
    // A linear congruential generator seeded by seed, so a given seed always yields the same
    // words; lengths cycle from 3 to 9 letters (3 + i % 7).
    unsigned state = unsigned(seed);
    for (int i = 0; i < count; ++i) {
        QString w;
        const int length = 3 + int(i % 7);
        for (int k = 0; k < length; ++k) {
            state = state * 1103515245u + 12345u;
            // The bits above 16 of the state pick one of the seven letters.
            w += letters[int((state >> 16) % unsigned(letters.size()))];
        }
        words << w;
    }
    return words;
}

class CreationWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
        session = std::make_unique<PuzzleSession>(*config);
        // Each test starts with an empty collection, Mine.GW3, so saved puzzles are counted from
        // zero.
        ASSERT_TRUE(session->newCollection(QDir(config->dataFolder()).filePath(QStringLiteral("Mine.GW3"))));
    }

    // The current record: a new puzzle with these words in a shape.
    void enter(const QStringList &words, const ShapeRecord &shape)
    {
        PuzzleRecord r = test::puzzle(QStringLiteral("Nature"), QStringLiteral("Trees"));
        r.applyShape(shape);
        for (int i = 0; i < words.size(); ++i) {
            // Entries are 1-based, and each clue is "Clue " followed by the word, so an empty word
            // gives the clue "Clue ".
            r.setWord(i + 1, words[i]);
            r.setClue(i + 1, QStringLiteral("Clue ") + words[i]);
        }
        r.setWordCount(std::int16_t(words.size()));
        session->setCurrent(r, -1, true);
        // The shape goes into the session's shape buffer and into fitShape, the copy passed to
        // CreationProgress.
        session->setShapeBuffer(shape);
        fitShape = shape;
    }

    // A hand-made fit in slot k: the current record with the given entries
    // (1-based) marked placed and a letter in the first cell.
    void fakeFit(int k, std::initializer_list<int> placed, char mark)
    {
        FitSlots::Slot &slot = fits[k];
        slot.record = session->record();
        // The letter in cell (1, 1) shows later which fit was saved.
        slot.record.setCellAt(1, 1, std::uint8_t(mark));
        // used is cleared first, then each 1-based entry i sets used[i - 1]; placedCount is the
        // number of entries given.
        slot.used.fill(false);
        for (int i : placed)
            slot.used[std::size_t(i - 1)] = true;
        slot.placedCount = int(placed.size());
    }

    std::unique_ptr<FitChooser> chooser()
    {
        // Moves fits out, so it is called once per test, after the slots are filled. attempts is
        // passed on as the run's attempt count.
        auto c = std::make_unique<FitChooser>(*session, std::move(fits), session->record().usedWordCount(), attempts);
        c->show();
        return c;
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    ShapeRecord fitShape;
    FitSlots fits;
    int attempts = 99; // the attempts the run of `fits` made
};

TEST_F(CreationWindowsTest, AbortStopsTheRunWithinAnAttemptAndTheWindowClosesItself)
{
    // Far more words than the grid holds: every attempt runs to its end.
    enter(wordsOver(200, 5), test::rectangle(25, 25));
    FitOptions options;
    options.attempts = 999;
    options.seed = 11;
    // 999 attempts, so the run is still going when the timer fires.
    CreationProgress window(*config, session->record(), fitShape, options);
    bool pressed = false;
    // Every 5 ms during exec(), the timer looks for the first progress line and presses Abort
    // once.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The window keeps handling events while the run goes on.
        if (!pressed && window.running() && window.firstLine().startsWith(QStringLiteral("Creation Attempt #"))) {
            EXPECT_EQ(window.button()->text(), QStringLiteral("&Abort"));
            window.button()->click();
            pressed = true;
        }
    });
    watch.start();
    // Aborting ends the run and the window accepts by itself, so exec() returns without further
    // input.
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    ASSERT_TRUE(pressed) << "no progress was shown while running";
    EXPECT_TRUE(window.result().aborted);
    // Fewer than 999 attempts shows the run stopped early; the first line names the attempt it
    // stopped on.
    EXPECT_LT(window.result().attempts, 999);
    EXPECT_EQ(window.firstLine(),
        QStringLiteral("Aborted on creation Attempt #") + QString::number(window.result().attempts));
    EXPECT_EQ(window.button()->text(), QStringLiteral("OK"));
    EXPECT_GT(window.fits()[0].placedCount, 0) << "the fits found so far are kept";
}

TEST_F(CreationWindowsTest, EscPressesAbort)
{
    enter(wordsOver(200, 9), test::rectangle(25, 25));
    FitOptions options;
    options.attempts = 999;
    options.seed = 3;
    CreationProgress window(*config, session->record(), fitShape, options);
    // Esc arrives 30 ms into exec(), while the run is going, and acts as Abort.
    QTimer::singleShot(30, &window, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &esc);
    });
    EXPECT_EQ(window.exec(), QDialog::Accepted) << "the run ends and the window closes itself";
    EXPECT_TRUE(window.result().aborted);
}

TEST_F(CreationWindowsTest, ASeededRunInTheWindowEqualsTheSameRunDoneDirectlyAndReachesTheChooser)
{
    const QStringList words = wordsOver(30, 21);
    enter(words, test::rectangle(13, 13));
    FitOptions options;
    options.attempts = 25;
    options.seed = 77;
    FitSlots direct;
    // The same options and seed run through PuzzleFitter directly give the fits to compare
    // against.
    PuzzleFitter::generateFits(session->record(), session->shapeBuffer(), options, direct);

    const PuzzleRecord before = session->record();
    FitRun run = CreationProgress::runFitting(*config, session->record(), fitShape, options);
    EXPECT_FALSE(run.result.aborted);
    // Each slot must match in placed count, used flags and record bytes.
    for (int k = 0; k < FitSlots::Count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(run.fits[k].placedCount, direct[k].placedCount);
        EXPECT_EQ(run.fits[k].used, direct[k].used);
        EXPECT_TRUE(std::equal(
            run.fits[k].record.bytes().begin(), run.fits[k].record.bytes().end(), direct[k].record.bytes().begin()));
    }
    EXPECT_EQ(session->record(), before) << "fitting writes nothing into the session";
    fits = std::move(run.fits);

    const auto c = chooser();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Created Puzzle"));
    EXPECT_EQ(c->selectedSlot(), 0) << "the best fit is selected first";
    const FitSlots::Slot &best = c->fits()[0];
    EXPECT_EQ(c->includedList()->count(), best.placedCount);
    // The included and excluded lists together hold all 30 words.
    EXPECT_EQ(c->includedList()->count() + c->excludedList()->count(), words.size());
    EXPECT_TRUE(c->saveButton()->isEnabled());
    EXPECT_TRUE(c->saveButton()->isDefault());
}

TEST_F(CreationWindowsTest, OneAttemptRunsWithoutTheWindowAndLeavesThreeBlankPictures)
{
    enter(wordsOver(10, 2), test::rectangle(12, 12));
    FitOptions options;
    options.attempts = 1;
    options.seed = 1;
    // Were the window opened, exec() would wait here for a user.
    FitRun run = CreationProgress::runFitting(*config, session->record(), fitShape, options);
    // Even a single attempt places words in slot 0.
    EXPECT_GT(run.fits[0].placedCount, 0);
    fits = std::move(run.fits);
    attempts = run.result.attempts;

    const auto c = chooser();
    // Only slot 0 is labelled. Slots 1 to 3 are empty and show no text.
    EXPECT_TRUE(c->slotLabel(0)->isVisible());
    for (int k = 1; k < FitSlots::Count; ++k) {
        EXPECT_FALSE(c->slotLabel(k)->isVisible()) << k;
        EXPECT_TRUE(c->picture(k)->isEmpty()) << k;
        EXPECT_EQ(c->picture(k)->emptyText(), QString()) << k << ": one attempt looks for no other fit";
    }
    c->selectSlot(2);
    // Selecting an empty slot is ignored, and slot 0 stays selected.
    EXPECT_EQ(c->selectedSlot(), 0) << "an empty slot cannot be selected";
}

// A word that fits its shape one way only: every attempt makes the same
// fit, and the chooser offers it once.
TEST_F(CreationWindowsTest, ARunWithFewerDifferentFitsShowsOnlyThose)
{
    enter({QStringLiteral("CAT")}, test::rectangle(3, 1));
    FitOptions options;
    options.attempts = 6;
    options.seed = 4;
    // All six attempts yield the same fit, so only one slot is filled.
    FitRun run = CreationProgress::runFitting(*config, session->record(), fitShape, options);
    EXPECT_EQ(run.result.attempts, 6);
    EXPECT_EQ(run.fits.filled(), 1);
    fits = std::move(run.fits);
    attempts = run.result.attempts;

    const auto c = chooser();
    int enlarged = 0;
    // Counts enlarged views opened; empty slots must open none.
    c->setEnlargedRunner([&](EnlargedFitView &) { ++enlarged; });
    EXPECT_EQ(c->slotLabel(0)->text(), QStringLiteral("Best Fit"));
    EXPECT_TRUE(c->slotLabel(0)->isVisible());
    EXPECT_FALSE(c->picture(0)->isEmpty());
    for (int k = 1; k < FitSlots::Count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(c->picture(k)->isEmpty());
        // After more than one attempt, empty slots read "No other fit found" and take no focus.
        EXPECT_EQ(c->picture(k)->emptyText(), QStringLiteral("No other fit found"));
        EXPECT_FALSE(c->slotLabel(k)->isVisible());
        EXPECT_EQ(c->picture(k)->focusPolicy(), Qt::NoFocus);
        c->selectSlot(k);
        EXPECT_EQ(c->selectedSlot(), 0) << "an empty slot cannot be chosen";
        c->showEnlarged(k);
    }
    EXPECT_EQ(enlarged, 0) << "nothing to enlarge";
    EXPECT_EQ(items(c->includedList()), QStringList{QStringLiteral("CAT")});
}

TEST_F(CreationWindowsTest, SelectingASlotFillsTheListsAndCountsFromThatFit)
{
    enter({QStringLiteral("OAK"), QStringLiteral("ELM"), QStringLiteral("ASH"), QStringLiteral("FIR")},
        test::rectangle(10, 10));
    // Slot 0 places all four words, slot 1 leaves out ELM (entry 2), and slot 2 places only FIR
    // (entry 4).
    fakeFit(0, {1, 2, 3, 4}, 'O');
    fakeFit(1, {1, 3, 4}, 'E');
    fakeFit(2, {4}, 'A');
    const auto c = chooser();

    struct Case
    {
        int slot;
        QStringList included, excluded;
        QString includedLabel, excludedLabel;
    };
    // The lists are sorted alphabetically, and the labels say "Word" for exactly one and "Words"
    // otherwise, including zero.
    const Case cases[] = {
        {0, {"ASH", "ELM", "FIR", "OAK"}, {}, "4 Included Words", "0 Excluded Words"},
        {1, {"ASH", "FIR", "OAK"}, {"ELM"}, "3 Included Words", "1 Excluded Word"},
        {2, {"FIR"}, {"ASH", "ELM", "OAK"}, "1 Included Word", "3 Excluded Words"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.slot);
        c->selectSlot(k.slot);
        EXPECT_EQ(c->selectedSlot(), k.slot);
        EXPECT_EQ(items(c->includedList()), k.included) << "sorted";
        EXPECT_EQ(items(c->excludedList()), k.excluded);
        EXPECT_EQ(c->includedLabel()->text(), k.includedLabel);
        EXPECT_EQ(c->excludedLabel()->text(), k.excludedLabel);
        for (int other = 0; other < FitSlots::Count; ++other)
            EXPECT_EQ(c->slotLabel(other)->autoFillBackground(), other == k.slot) << "only the selected is marked";
    }
    // Slot 3 was never filled, so its label stays hidden.
    EXPECT_FALSE(c->slotLabel(3)->isVisible());
}

TEST_F(CreationWindowsTest, ChoosingTheSecondFitSavesItIntoTheCollection)
{
    enter({QStringLiteral("OAK"), QStringLiteral("ELM"), QStringLiteral("ASH")}, test::rectangle(10, 10));
    fakeFit(0, {1, 2, 3}, 'O');
    // Slot 1 places OAK and ASH, so ELM is left out and saving asks first.
    fakeFit(1, {1, 3}, 'E');
    const auto c = chooser();
    c->selectSlot(1);
    ASSERT_EQ(c->selectedSlot(), 1);

    // Yes answers the "Save Puzzle anyway?" question.
    ui.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(c->savePuzzle());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("One or more words did not fit into the puzzle.  Save Puzzle anyway?\r\n\r\nLeft out: ELM."));
    EXPECT_TRUE(c->saved());
    // A successful save hides the chooser.
    EXPECT_FALSE(c->isVisible());

    // The collection now holds one puzzle titled "Trees" (set by enter()), and reading it back
    // gives the session's current record.
    ASSERT_EQ(session->index().puzzleCount(), 1);
    EXPECT_EQ(session->index().titles()[0].title, QStringLiteral("Trees"));
    const auto read = session->read(session->index().titles()[0].record);
    ASSERT_TRUE(read);
    const PuzzleRecord &saved = *read;
    EXPECT_EQ(session->record(), saved) << "the saved fit is the current record";
    EXPECT_EQ(saved.cellAt(1, 1), 'E') << "the second fit, not the best";
    EXPECT_TRUE(saved.generated());
    EXPECT_TRUE(saved.used(1));
    EXPECT_FALSE(saved.used(2));
    EXPECT_TRUE(saved.used(3));
    // Saving marks the record as generated and gives it a non-empty version tag.
    EXPECT_FALSE(saved.versionTag().isEmpty());
}

// Every entry a fit leaves out is named, with why, in the list and in the
// question before saving: a two-part word and a row with only a clue too.
TEST_F(CreationWindowsTest, TheWordsLeftOutAreNamedWithWhy)
{
    // Entry 2 has no word, so its clue is just "Clue ". Entry 3, "S AFIRE", contains a space. Only
    // entry 1 is placed.
    enter({QStringLiteral("OAK"), QString(), QStringLiteral("S AFIRE")}, test::rectangle(10, 10));
    fakeFit(0, {1}, 'O');
    const auto c = chooser();
    ASSERT_EQ(c->selectedSlot(), 0);
    EXPECT_EQ(items(c->excludedList()), (QStringList{QStringLiteral("(no word) Clue "), QStringLiteral("S AFIRE")}));
    EXPECT_EQ(c->excludedLabel()->text(), QStringLiteral("2 Excluded Words"));
    // Each left-out row's tooltip gives the reason for that entry.
    EXPECT_EQ(c->excludedList()->item(0)->toolTip(), QStringLiteral("A clue without a word has no letters to place."));
    EXPECT_EQ(c->excludedList()->item(1)->toolTip(),
        QStringLiteral("This fit has no place where the word crosses the words placed."));
    // Answering No makes savePuzzle return false. The question lists the left-out names, separated
    // by commas, in list order.
    ui.answers = {MessageAnswer::No};
    EXPECT_FALSE(c->savePuzzle());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("One or more words did not fit into the puzzle.  Save Puzzle anyway?\r\n\r\n"
                       "Left out: (no word) Clue , S AFIRE."));
}

TEST_F(CreationWindowsTest, AnsweringNoKeepsTheChooserOpenAndTheCurrentRecordAsItWas)
{
    enter({QStringLiteral("OAK"), QStringLiteral("ELM")}, test::rectangle(10, 10));
    fakeFit(0, {1}, 'O');
    const auto c = chooser();
    ui.answers = {MessageAnswer::No};
    EXPECT_FALSE(c->savePuzzle());
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->saved());
    EXPECT_EQ(session->index().puzzleCount(), 0);
    // Declining applies nothing: the current record keeps its own cell (1, 1) and is not marked
    // generated.
    EXPECT_NE(session->record().cellAt(1, 1), 'O') << "the fit is applied only after Yes";
    EXPECT_FALSE(session->record().generated());
}

TEST_F(CreationWindowsTest, AFitPlacingEveryWordSavesWithoutAsking)
{
    enter({QStringLiteral("OAK")}, test::rectangle(10, 10));
    fakeFit(0, {1}, 'O');
    const auto c = chooser();
    // With every entry placed there is no question, and the puzzle is saved at once.
    EXPECT_TRUE(c->savePuzzle());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(session->index().puzzleCount(), 1);
}

TEST_F(CreationWindowsTest, AFileErrorIsReportedAndClosesTheChooserWithoutSaving)
{
    enter({QStringLiteral("OAK")}, test::rectangle(10, 10));
    fakeFit(0, {1}, 'O');
    // A folder where the collection file should be: it cannot be written.
    const QString file = session->collectionFile();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    const auto c = chooser();
    EXPECT_FALSE(c->savePuzzle());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(QStringLiteral("Unable to save puzzle due to the following error:\r\n")));
    // The prefix with its line break is 51 characters, so a length above 52 needs at least two
    // more.
    EXPECT_GT(ui.messages[0].text.size(), 52) << "the system's message follows";
    EXPECT_FALSE(c->saved());
    // On failure the chooser still closes, and saved() stays false.
    EXPECT_FALSE(c->isVisible());
}

TEST_F(CreationWindowsTest, DoubleClickingAFitShowsItEnlargedUnderItsName)
{
    enter({QStringLiteral("OAK"), QStringLiteral("ELM")}, test::rectangle(10, 10));
    fakeFit(0, {1, 2}, 'O');
    fakeFit(1, {2}, 'E');
    const auto c = chooser();
    QString caption;
    QSize pictureSize;
    bool empty = true;
    // The runner receives the enlarged view instead of showing it, so its title and picture can be
    // read.
    c->setEnlargedRunner([&](EnlargedFitView &view) {
        caption = view.windowTitle();
        pictureSize = view.picture()->sizeHint();
        empty = view.picture()->isEmpty();
    });
    // Emitting the picture's doubleClicked signal triggers the same path as a double click.
    Q_EMIT c->picture(1)->doubleClicked();
    EXPECT_EQ(caption, QStringLiteral("Second Best Fit"));
    EXPECT_GT(pictureSize.width(), 2 * c->picture(1)->sizeHint().width()) << "over twice the chooser's picture";
    // The enlarged picture is square.
    EXPECT_EQ(pictureSize.width(), pictureSize.height());
    EXPECT_FALSE(empty);
    EXPECT_EQ(c->selectedSlot(), 0) << "the enlarged view changes nothing";
}

TEST_F(CreationWindowsTest, TheFitsGrowWithTheWindowAndTheirLettersWithThem)
{
    enter({QStringLiteral("OAK"), QStringLiteral("ELM")}, test::rectangle(15, 15));
    fakeFit(0, {1, 2}, 'O');
    fakeFit(1, {2}, 'E');
    const auto c = chooser();
    QApplication::processEvents();
    const QSize before = c->picture(0)->size();
    const auto letters
        = [](QSize picture) { return FitPicture::letterPointSize(FitPicture::cellSize(15, 15, picture, false)); };
    // Doubling the window must grow each picture by more than half in both directions.
    c->resize(c->size() * 2);
    QApplication::processEvents();
    const QSize after = c->picture(0)->size();
    EXPECT_GT(after.width(), before.width() * 3 / 2);
    EXPECT_GT(after.height(), before.height() * 3 / 2);
    EXPECT_GT(letters(after), letters(before));
    EXPECT_EQ(c->picture(3)->size(), after) << "the four share the room";
    test::expectNothingCutOff(*c, "FitChooser");
}

TEST_F(CreationWindowsTest, LargeTextIsNeverCutOffAndNothingOverlaps)
{
    enter(wordsOver(40, 3), test::rectangle(15, 15));
    fakeFit(0, {1, 2, 3}, 'O');
    fakeFit(1, {2}, 'E');
    const PuzzleRecord record = session->record();
    // Doubles the application font's point size for the windows made below.
    const test::AppFontSize big(QApplication::font().pointSize() * 2);
    {
        const auto c = chooser();
        test::expectNothingCutOff(*c, "FitChooser");
    }
    {
        EnlargedFitView view(record, FitChooser::slotName(0));
        view.show();
        test::expectNothingCutOff(view, "EnlargedFitView");
    }
    {
        FitOptions options;
        options.attempts = 2;
        CreationProgress window(*config, record, fitShape, options);
        window.show();
        QApplication::processEvents();
        test::expectNothingCutOff(window, "CreationProgress");
    }
    {
        AddClueDialog dialog(QStringLiteral("HORNBEAM"), *config);
        dialog.show();
        test::expectNothingCutOff(dialog, "AddClueDialog");
    }
    {
        PartialAnswerChooser::Selection chosen{};
        PartialAnswerChooser dialog(record, chosen);
        dialog.show();
        test::expectNothingCutOff(dialog, "PartialAnswerChooser");
    }
}

TEST(FitPictureTest, CellSizeFitsTheGridAndTheEnlargedViewTakesWholeSidesForThinGrids)
{
    struct Case
    {
        int columns, rows;
        QSize size;
        bool enlarged;
        int cell;
    };
    // Each cell is the smaller of width over columns and height over rows, minus one. So an
    // unenlarged 1 by 1 in 191 by 183 gets 183 - 1 = 182, while the enlarged 1 by 1 takes the full
    // 411.
    const Case cases[] = {
        {15, 15, {191, 183}, false, 11}, // 191/15-1 = 11, 183/15-1 = 11
        {10, 20, {191, 183}, false, 8}, // 183/20-1 = 8
        {1, 5, {411, 411}, true, 81}, // one column: the whole width, 411/5-1 = 81
        {1, 1, {411, 411}, true, 411},
        {1, 1, {191, 183}, false, 182},
    };
    for (const Case &k : cases)
        EXPECT_EQ(FitPicture::cellSize(k.columns, k.rows, k.size, k.enlarged), k.cell)
            << k.columns << "x" << k.rows << (k.enlarged ? " enlarged" : "");
    // A one-pixel cell gets 4 points, and a 200-pixel cell at least 20.
    EXPECT_EQ(FitPicture::letterPointSize(1), 4);
    EXPECT_GE(FitPicture::letterPointSize(200), 20);
}

} // namespace
} // namespace gw
