/*
 * Tests the player window by playing a small solvable puzzle written as a play file into a
 * temporary folder. `open` builds the window from parsed command line arguments, with the play
 * file first and, unless `--nosound` is given, sound options naming files that do not exist. Every
 * sound request is logged in `heard` whether or not anything plays. Tests drive the grid with
 * QTest key and mouse events, read its state through `board()`, and answer prompts through
 * `ui.answers`. They check `ui.messages` for what was shown. Saved progress goes to a folder
 * inside the temporary folder, so the reopen tests see the progress that earlier windows wrote.
 */
#include "ui/play/PlayerWindow.h"

#include "core/play/PlayFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/LayoutImage.h"
#include "ui/play/PlayGridView.h"
#include "ui/play/PlayerSounds.h"

#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace gw {
namespace {

using Dir = PlayBoard::Direction;
// Cell index of a grid square, with rows and columns counted from 1 as the square descriptions
// show.
constexpr int C(int row, int column) { return PlayBoard::cellAt(row, column); }

class PlayerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        playFile = dir.filePath(QStringLiteral("(Tests) Tiny.gw3"));
        // The file name gives the puzzle's title, which the window title must contain. The write
        // must report `Written` for the tests to have a file to open.
        ASSERT_TRUE(PlayFile::write(test::solvablePuzzle(), playFile, dir.path(), {}, LayoutImage::isPicture).status
            == PlayFile::Outcome::Status::Written);
    }

    // A window on the play file with the given arguments after it; sounds
    // name files that do not exist, so nothing is heard but every request
    // is noted.
    std::unique_ptr<PlayerWindow> open(QStringList arguments = {})
    {
        // The play file always comes first in the arguments, followed by any options the test
        // passes.
        arguments.prepend(playFile);
        if (!arguments.contains(QStringLiteral("--nosound")))
            arguments << QStringLiteral("--win=") + dir.filePath(QStringLiteral("none/win.wav"))
                      << QStringLiteral("--lose=No_Sound")
                      << QStringLiteral("--right=") + dir.filePath(QStringLiteral("r.wav"))
                      << QStringLiteral("--wrong=") + dir.filePath(QStringLiteral("w.wav"));
        // The program folder ends in a slash because sound paths are formed by appending to it, as
        // in the built-in Winner path.
        auto w = std::make_unique<PlayerWindow>(PlayerOptions::parse(arguments), dir.path() + QStringLiteral("/"));
        // Progress is kept inside the temporary folder, so it is removed with the folder and
        // shared only by windows of the same test.
        w->setProgressFolder(dir.filePath(QStringLiteral("progress")));
        // Requests are recorded, not sounds heard, so tests can check sounds whose files do not
        // exist.
        QObject::connect(&w->sounds(), &PlayerSounds::requested, [this](PlaySound s) { heard.push_back(s); });
        w->show();
        // `EXPECT` rather than `ASSERT`, because GoogleTest's `ASSERT` cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(w->openPlayFile(playFile));
        return w;
    }

    static void type(PlayerWindow &w, const QString &keys) { QTest::keyClicks(w.gridView(), keys); }
    static QString currentClue(QListWidget *list)
    {
        // A list can keep a current item without a selection, so only a selected current item
        // counts. The list for the other direction then reads as empty.
        return list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text() : QString();
    }

    QTemporaryDir dir;
    QString playFile;
    test::ScriptedUiServices ui;
    std::vector<PlaySound> heard;
};

TEST_F(PlayerWindowTest, ShowsTheTitleCluesAndTheCurrentWord)
{
    const auto w = open();
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("Tiny")));
    ASSERT_EQ(w->acrossList()->count(), 2);
    ASSERT_EQ(w->downList()->count(), 2);
    EXPECT_EQ(w->acrossList()->item(0)->text(), QStringLiteral("1. Feline"));
    EXPECT_EQ(w->acrossList()->item(1)->text(), QStringLiteral("3. Grain, dashed"));
    EXPECT_EQ(w->downList()->item(1)->text(), QStringLiteral("2. Foot digit"));
    EXPECT_EQ(currentClue(w->acrossList()), QStringLiteral("1. Feline"));
    EXPECT_EQ(currentClue(w->downList()), QString());
    EXPECT_TRUE(w->clueBar()->text().contains(QStringLiteral("Feline")));
    EXPECT_FALSE(w->bonusLabel()->isVisible()) << "the puzzle has no bonus question";
    // Square (1,1) starts both 1 Across and 1 Down.
    EXPECT_EQ(w->gridView()->describeSquare(C(1, 1)), QStringLiteral("Row 1, column 1, 1 Across, 1 Down, empty"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlayerWindowTest, TheBonusQuestionAndTheLayoutsPicturesAreShown)
{
    const QString picture = dir.filePath(QStringLiteral("pictures/Bookcase4.png"));
    QDir().mkpath(dir.filePath(QStringLiteral("pictures")));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    PuzzleRecord record = test::solvablePuzzle();
    record.setBonusQuestion(QStringLiteral("What do all the answers share?"));
    PageLayout layout = record.pageLayout();
    LayoutObject object;
    object.setKind(ObjKind::Image);
    object.setName(QStringLiteral("Shelf"));
    object.setImagePath(picture);
    ASSERT_TRUE(layout.appendObject(object));
    record.setPageLayout(layout);
    playFile = dir.filePath(QStringLiteral("play/(Tests) Tiny.gw3"));
    ASSERT_TRUE(PlayFile::write(record, playFile, dir.path(), {}, LayoutImage::isPicture).proceed());
    QFile::remove(picture); // the copy beside the play file is what the player shows

    const auto w = open();
    EXPECT_TRUE(w->bonusLabel()->isVisible());
    EXPECT_EQ(w->bonusLabel()->text(), QStringLiteral("Bonus question: What do all the answers share?"));
    EXPECT_TRUE(w->pictureStrip()->isVisible());
    const auto labels = w->pictureStrip()->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->accessibleName(), QStringLiteral("Shelf"));
    EXPECT_EQ(labels.front()->pixmap().size(), QSize(40, 30));
}

TEST_F(PlayerWindowTest, KeyboardSolvingFollowsTheCluesAndWins)
{
    const auto w = open();
    type(*w, QStringLiteral("cat"));
    // "cat" fills row 1 left to right, and the cursor advances after each letter.
    EXPECT_EQ(w->board().shown(C(1, 3)), QLatin1Char('T'));
    QTest::keyClick(w->gridView(), Qt::Key_Tab);
    EXPECT_EQ(currentClue(w->acrossList()), QStringLiteral("3. Grain, dashed"));
    // The dash is typed into the separator square of 3 Across like any letter.
    type(*w, QStringLiteral("r-e"));
    QTest::keyClick(w->gridView(), Qt::Key_Tab);
    EXPECT_EQ(currentClue(w->downList()), QStringLiteral("1. Vehicle"))
        << "Tab goes on from the across to the down clues";
    EXPECT_EQ(currentClue(w->acrossList()), QString());
    // The C and R of 1 Down are already filled from the across words, so the cursor lands on its
    // first empty square, (2, 1).
    EXPECT_EQ(w->board().cursor(), C(2, 1)) << "at the word's first empty square";
    QTest::keyClick(w->gridView(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(currentClue(w->acrossList()), QStringLiteral("3. Grain, dashed"));
    QTest::keyClick(w->gridView(), Qt::Key_Tab);

    type(*w, QStringLiteral("x"));
    // Typing "x" at (2, 1) moves the cursor down to (3, 1), which already holds R.
    EXPECT_EQ(w->board().cursor(), C(3, 1));
    QTest::keyClick(w->gridView(), Qt::Key_Backspace);
    EXPECT_EQ(w->board().shown(C(3, 1)), QChar()) << "Backspace clears a filled square in place";
    QTest::keyClick(w->gridView(), Qt::Key_Backspace);
    EXPECT_EQ(w->board().shown(C(2, 1)), QChar()) << "from an empty square it takes back the letter before";
    EXPECT_EQ(w->board().cursor(), C(2, 1));
    // "ar" fills (2, 1) and (3, 1) again. (2, 3) is still empty, so the grid is not finished.
    type(*w, QStringLiteral("ar"));
    EXPECT_FALSE(w->isFinished());
    EXPECT_TRUE(ui.messages.empty());

    // The last square, by the mouse: a click on 2 Down's middle square.
    QTest::mouseClick(w->gridView(), Qt::LeftButton, {}, w->gridView()->squareRect(C(2, 3)).center());
    EXPECT_EQ(w->board().cursor(), C(2, 3));
    // (2,3) lies only in a down word, so clicking it sets the direction to Down.
    EXPECT_EQ(w->board().direction(), Dir::Down);
    type(*w, QStringLiteral("o"));
    EXPECT_TRUE(w->isFinished());
    // Solving plays the winner sound exactly once and shows one message.
    EXPECT_EQ(heard, std::vector<PlaySound>{PlaySound::Winner});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Congratulations! You solved \"Tiny\" in ")));
    EXPECT_FALSE(w->action(PlayerCommand::CheckPuzzle)->isEnabled());
    EXPECT_TRUE(w->clueBar()->text().contains(QStringLiteral("Solved!")));
    type(*w, QStringLiteral("z"));
    EXPECT_EQ(w->board().shown(C(2, 3)), QLatin1Char('O')) << "a solved grid takes no more letters";
}

TEST_F(PlayerWindowTest, ClickingAClueJumpsToItsWord)
{
    const auto w = open();
    QListWidget *down = w->downList();
    QTest::mouseClick(down->viewport(), Qt::LeftButton, {}, down->visualItemRect(down->item(1)).center());
    EXPECT_EQ(w->board().cursor(), C(1, 3));
    EXPECT_EQ(w->board().direction(), Dir::Down);
    // Clicking a clue moves the cursor to the first square of its word and hands the keyboard back
    // to the grid.
    EXPECT_EQ(w->focusWidget(), w->gridView()) << "typing goes on in the grid";
    EXPECT_TRUE(w->clueBar()->text().contains(QStringLiteral("Foot digit")));

    QListWidget *across = w->acrossList();
    // The click lands in the empty space below the last clue.
    QTest::mouseClick(across->viewport(), Qt::LeftButton, {}, QPoint(5, across->viewport()->height() - 5));
    EXPECT_EQ(w->focusWidget(), w->gridView()) << "a click below the clues leaves the keyboard with the grid";
    type(*w, QStringLiteral("t"));
    // The T goes to (1, 3), so the cursor is still where the down clue put it.
    EXPECT_EQ(w->board().shown(C(1, 3)), QLatin1Char('T'));
}

// A word typed whole over a filled square puts each letter in its own
// square unless the settings ask typing to jump over filled squares.
TEST_F(PlayerWindowTest, TypingOverFilledSquaresFollowsTheCommandLine)
{
    const struct
    {
        QStringList arguments;
        const char *row;
    } cases[] = {{{}, "CAT"}, {{QStringLiteral("--skipfilled")}, "CXT"}};
    for (const auto &c : cases) {
        const auto w = open(c.arguments);
        const auto click = [&](int cell) {
            QTest::mouseClick(w->gridView(), Qt::LeftButton, {}, w->gridView()->squareRect(cell).center());
        };
        // (1,2) is filled with X first, and then typing restarts from (1,1) going across.
        click(C(1, 2));
        type(*w, QStringLiteral("x"));
        click(C(1, 1));
        ASSERT_EQ(w->board().direction(), Dir::Across);
        type(*w, QStringLiteral("cat"));
        QString row;
        for (int col = 1; col <= 3; ++col)
            row += w->board().shown(C(1, col));
        EXPECT_EQ(row, QLatin1String(c.row)) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(PlayerWindowTest, SeparatorsAreShownWhenTheCommandLineSaysSo)
{
    // The two windows differ only in their separator options, so whether (3, 2) shows the dash
    // depends on the command line alone.
    const auto shown = open({QStringLiteral("--separators=1")});
    EXPECT_EQ(shown->board().shown(C(3, 2)), QLatin1Char('-'));
    const auto typed = open({QStringLiteral("--separators=16"), QStringLiteral("--sepchar=%20")});
    EXPECT_EQ(typed->board().shown(C(3, 2)), QChar()) << "the dash is typed when only blanks separate";
}

TEST_F(PlayerWindowTest, ChecksSoundRightOrWrongAndGivingUpShowsTheAnswers)
{
    const auto w = open();
    w->action(PlayerCommand::CheckPuzzle)->trigger();
    EXPECT_TRUE(heard.empty()) << "nothing to check";
    // "co" puts a right C at (1, 1) and a wrong O at (1, 2).
    type(*w, QStringLiteral("co"));
    // Checking the word marks the wrong square and requests the wrong answer sound. Checking the
    // right letter at (1, 1) then requests the right answer sound, giving the order asserted
    // below.
    w->action(PlayerCommand::CheckWord)->trigger();
    EXPECT_TRUE(w->board().isMarkedWrong(C(1, 2)));
    w->board().setCursor(C(1, 1));
    w->action(PlayerCommand::CheckLetter)->trigger();
    EXPECT_EQ(heard, (std::vector<PlaySound>{PlaySound::WrongAnswer, PlaySound::RightAnswer}));

    w->board().setCursor(C(1, 2));
    // Revealing puts the answer letter in the square and marks the square as revealed.
    w->action(PlayerCommand::RevealLetter)->trigger();
    EXPECT_EQ(w->board().shown(C(1, 2)), QLatin1Char('A'));
    EXPECT_TRUE(w->board().isRevealed(C(1, 2)));

    // A No answer to the give-up prompt keeps the game going. A Yes answer fills in the answers,
    // requests the losing sound and stops the timer.
    ui.answers = {MessageAnswer::No};
    w->action(PlayerCommand::GiveUp)->trigger();
    EXPECT_FALSE(w->isFinished());
    ui.answers = {MessageAnswer::Yes};
    w->action(PlayerCommand::GiveUp)->trigger();
    EXPECT_TRUE(w->isFinished());
    EXPECT_TRUE(w->board().isSolved());
    EXPECT_EQ(heard.back(), PlaySound::DidNotWin);
    EXPECT_TRUE(w->clueBar()->text().contains(QStringLiteral("The answers are shown.")));
    EXPECT_FALSE(w->timerRunning());
    // The losing sound is still requested, but `--lose=No_Sound` leaves it without a file.
    EXPECT_TRUE(w->sounds().file(PlaySound::DidNotWin).isEmpty()) << "No_Sound";
}

TEST_F(PlayerWindowTest, TheCommandLineHidesButtonsTimerAndSound)
{
    // `--nosound` empties every sound file and leaves the buttons and timer visible.
    const auto all = open({QStringLiteral("--nosound")});
    EXPECT_TRUE(all->action(PlayerCommand::CheckPuzzle)->isVisible());
    EXPECT_TRUE(all->action(PlayerCommand::GiveUp)->isVisible());
    EXPECT_TRUE(all->timerLabel()->isVisible());
    for (const PlaySound s : {PlaySound::Winner, PlaySound::DidNotWin, PlaySound::RightAnswer, PlaySound::WrongAnswer})
        EXPECT_TRUE(all->sounds().file(s).isEmpty());

    // Together these three options hide every check, reveal and give-up action as well as the
    // timer.
    const auto bare = open({QStringLiteral("--nosolve"), QStringLiteral("--nogiveup"), QStringLiteral("--notimer")});
    for (const PlayerCommand c : {PlayerCommand::CheckLetter, PlayerCommand::CheckWord, PlayerCommand::CheckPuzzle,
             PlayerCommand::RevealLetter, PlayerCommand::RevealWord, PlayerCommand::GiveUp})
        EXPECT_FALSE(bare->action(c)->isVisible());
    EXPECT_FALSE(bare->timerLabel()->isVisible());
}

// A tenth of a second of a 440 Hz tone, 16-bit mono PCM at 8 kHz.
QByteArray shortWav()
{
    // 800 samples at 8000 Hz are 0.1 seconds. Each 16-bit sample is appended low byte first, as
    // WAV stores it.
    QByteArray pcm;
    for (int i = 0; i < 800; ++i) {
        const auto v = qint16(8000 * std::sin(2 * 3.14159265 * 440 * i / 8000.0));
        pcm.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    const auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    // The RIFF size is the 36 header bytes after the size field plus the data. The byte rate is
    // 8000 × 2 = 16000, and each frame is 2 bytes of one 16-bit channel.
    return "RIFF" + u32(quint32(36 + pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000)
        + u16(2) + u16(16) + "data" + u32(quint32(pcm.size())) + pcm;
}

TEST_F(PlayerWindowTest, SoundsComeFromTheCommandLineOrBesideTheProgramAndFailSilently)
{
    const QString program = dir.path() + QStringLiteral("/");
    // Default options stand for a player started by hand, and its sounds are looked up under
    // `Multimedia` in the program folder.
    PlayerSounds builtIn(PlayerOptions{}, program);
    EXPECT_EQ(builtIn.file(PlaySound::Winner), program + QStringLiteral("Multimedia/Winner/Congrats.wav"))
        << "started by hand: the sounds beside the program";
    EXPECT_EQ(builtIn.file(PlaySound::WrongAnswer), program + QStringLiteral("Multimedia/WrongAnswer/Bottle_pop.wav"));

    const QString wav = dir.filePath(QStringLiteral("ding.wav"));
    test::writeFile(wav, shortWav());
    PlayerSounds named(
        PlayerOptions::parse({QStringLiteral("--right=") + wav, QStringLiteral("--wrong=No_Sound")}), program);
    EXPECT_EQ(named.file(PlaySound::RightAnswer), wav);
    EXPECT_TRUE(named.file(PlaySound::WrongAnswer).isEmpty());
    // Once the command line names any sound, a sound it leaves out gets no file.
    EXPECT_TRUE(named.file(PlaySound::Winner).isEmpty()) << "a sound the command line leaves out stays silent";

    // Played where there may be no audio device at all: silence, no error.
    QSignalSpy requests(&named, &PlayerSounds::requested);
    named.play(PlaySound::RightAnswer);
    named.play(PlaySound::RightAnswer);
    named.play(PlaySound::WrongAnswer);
    builtIn.play(PlaySound::Winner); // the file is missing
    // The wait gives playback time to fail, which must happen without showing any message.
    QTest::qWait(200);
    EXPECT_EQ(requests.count(), 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlayerWindowTest, TheClockStopsWhileMinimised)
{
    const auto w = open();
    // Each `tick` adds one second while the window is not minimised.
    w->tick();
    w->tick();
    EXPECT_EQ(w->elapsedSeconds(), 2);
    EXPECT_EQ(w->timerLabel()->text(), QStringLiteral("Time 0:02"));
    w->setWindowState(Qt::WindowMinimized);
    w->tick();
    EXPECT_EQ(w->elapsedSeconds(), 2);
    w->setWindowState(Qt::WindowNoState);
    w->tick();
    EXPECT_EQ(w->elapsedSeconds(), 3);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, shown as
    // hours:minutes:seconds.
    EXPECT_EQ(PlayerWindow::clockText(3725), QStringLiteral("1:02:05"));
}

TEST_F(PlayerWindowTest, ProgressIsOfferedAgainForTheSamePuzzle)
{
    {
        const auto w = open();
        type(*w, QStringLiteral("ca"));
        w->tick();
        // Closing after "ca" and one tick saves progress: two of the eight squares, one second,
        // and the cursor at (1, 3).
        w->close();
    }
    {
        // The Yes answer accepts the offer to resume, restoring the letters, the time and the
        // cursor.
        ui.answers = {MessageAnswer::Yes};
        const auto w = open();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(
            ui.messages[0].text.startsWith(QStringLiteral("You have played this puzzle before: 2 of 8 squares")));
        EXPECT_EQ(w->board().shown(C(1, 2)), QLatin1Char('A'));
        EXPECT_EQ(w->elapsedSeconds(), 1);
        EXPECT_EQ(w->board().cursor(), C(1, 3));
    }
    {
        // The No answer starts afresh. The next open then offers nothing, since the old progress
        // was dropped.
        ui.answers = {MessageAnswer::No};
        const auto w = open();
        EXPECT_EQ(w->board().shown(C(1, 1)), QChar()) << "a fresh start";
        EXPECT_EQ(w->elapsedSeconds(), 0);
    }
    ui.messages.clear();
    // The returned window is destroyed at the end of this statement; only the messages from
    // opening matter here.
    open();
    EXPECT_TRUE(ui.messages.empty()) << "a fresh start forgets the old progress";
}

TEST_F(PlayerWindowTest, MissingOrDamagedFilesAreReported)
{
    PlayerWindow w(PlayerOptions{}, dir.path() + QStringLiteral("/"));
    // Three failures in turn: a file that does not exist, a 100-byte file of 'x' characters, and a
    // collection whose only puzzle was never generated. Each one shows an error and leaves the
    // window title unchanged.
    EXPECT_FALSE(w.openPlayFile(dir.filePath(QStringLiteral("gone.gw3"))));
    test::writeFile(dir.filePath(QStringLiteral("short.gw3")), QByteArray(100, 'x'));
    EXPECT_FALSE(w.openPlayFile(dir.filePath(QStringLiteral("short.gw3"))));
    PuzzleRecord blank = test::solvablePuzzle();
    blank.setGenerated(false);
    ASSERT_TRUE(PuzzleCollectionFile(dir.filePath(QStringLiteral("blank.gw3"))).appendPuzzles({blank}));
    EXPECT_FALSE(w.openPlayFile(dir.filePath(QStringLiteral("blank.gw3"))));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("The puzzle file could not be found:")));
    EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("is not a puzzle file, or it is damaged.")));
    EXPECT_TRUE(ui.messages[2].text.contains(QStringLiteral("holds no puzzle that can be played.")));
    for (const auto &m : ui.messages)
        EXPECT_EQ(m.icon, MessageIcon::Error);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gridwright Player"));

    ui.chosenFiles = {playFile};
    // The Open action takes its file from `ui.chosenFiles`.
    w.action(PlayerCommand::Open)->trigger();
    EXPECT_EQ(w.record().title(), QStringLiteral("Tiny"));
}

TEST_F(PlayerWindowTest, AFileOfSeveralPuzzlesAsksWhichToPlay)
{
    PuzzleRecord second = test::solvablePuzzle();
    second.setTitle(QStringLiteral("Second"));
    PuzzleRecord unplayable = test::puzzle(QStringLiteral("Tests"), QStringLiteral("Words only"));
    const QString file = dir.filePath(QStringLiteral("several.gw3"));
    // The middle puzzle has words only and cannot be played, so it is left out of the choice.
    ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles({test::solvablePuzzle(), unplayable, second}));
    PlayerWindow w(PlayerOptions{}, dir.path() + QStringLiteral("/"));
    w.setProgressFolder(dir.filePath(QStringLiteral("progress")));
    QStringList offered;
    test::whenModal<QInputDialog>([&](QInputDialog &chooser) {
        offered = chooser.comboBoxItems();
        // Index 1 in the offered list is the second playable puzzle, "Second".
        chooser.setTextValue(offered.value(1));
        chooser.accept();
    });
    ASSERT_TRUE(w.openPlayFile(file));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("(Tests) Tiny"), QStringLiteral("(Tests) Second")}))
        << "only the puzzles that can be played";
    EXPECT_EQ(w.record().title(), QStringLiteral("Second"));

    test::whenModal<QInputDialog>([](QInputDialog &chooser) { chooser.reject(); });
    // Cancelling the chooser makes `openPlayFile` fail without a message and keeps the puzzle
    // already loaded.
    EXPECT_FALSE(w.openPlayFile(file));
    EXPECT_EQ(w.record().title(), QStringLiteral("Second")) << "cancelled: nothing changed";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlayerWindowTest, SquaresAndCluesCarryAccessibleNames)
{
    const auto w = open();
    // Typing "c" fills (1, 1) and moves the cursor to (1, 2), which becomes the focused accessible
    // child.
    type(*w, QStringLiteral("c"));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w->gridView());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Puzzle grid"));
    ASSERT_EQ(grid->childCount(), 8) << "the letter squares";
    QAccessibleInterface *first = grid->child(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->role(), QAccessible::Cell);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Row 1, column 1, 1 Across, 1 Down, letter C"));
    EXPECT_EQ(grid->indexOfChild(first), 0);
    // Children follow the letter squares in row order, so child 4 is (2, 3), coming after (1,1),
    // (1,2), (1,3) and (2,1).
    EXPECT_EQ(grid->child(4)->text(QAccessible::Name), QStringLiteral("Row 2, column 3, 2 Down, empty"))
        << "the square without a letter is left out";
    ASSERT_TRUE(grid->focusChild());
    EXPECT_EQ(grid->focusChild()->text(QAccessible::Name), QStringLiteral("Row 1, column 2, 1 Across, empty"));
    EXPECT_EQ(w->acrossList()->accessibleName(), QStringLiteral("Across clues"));
    EXPECT_EQ(w->downList()->accessibleName(), QStringLiteral("Down clues"));
}

TEST_F(PlayerWindowTest, ZoomGrowsTheGridAndTheText)
{
    const auto w = open();
    const int before = w->gridView()->minimumWidth();
    const double points = w->acrossList()->font().pointSizeF();
    // The window is made active so that the Ctrl+Plus shortcut is delivered.
    QApplication::setActiveWindow(w.get());
    QTest::keyClick(w->gridView(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(w->zoom(), 1.0);
    EXPECT_GT(w->gridView()->minimumWidth(), before);
    EXPECT_GT(w->acrossList()->font().pointSizeF(), points);
    // Actual size sets the zoom back to exactly 1.0.
    w->action(PlayerCommand::ActualSize)->trigger();
    EXPECT_EQ(w->zoom(), 1.0);
}

} // namespace
} // namespace gw
