/*
 * Tests the Play Puzzle command through a real MainWindow. SetUp builds a sandboxed configuration,
 * writes a puzzle file holding one playable puzzle and one that has only words, creates an
 * executable player script, and swaps in a starter that records each program and argument list
 * instead of launching anything. Each test selects a category and a puzzle, triggers the command,
 * then checks what landed in started and in the scripted UI messages. TearDown hands setStarter an
 * empty function so the recording lambda, which captures this, is replaced before the fixture goes
 * away.
 */
#include "ui/app/PlayCommand.h"

#include "core/config/SettingsDefaults.h"
#include "core/program/ProgramData.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "ui/app/MainWindow.h"
#include "ui/create/WordListEditor.h"

#include "support/ConfigSandbox.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sys/stat.h>

namespace gw {
namespace {

class PlayCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
        PuzzleRecord playable = test::solvablePuzzle();
        // The '/' in the category and the '?' in the title are characters the play file name must
        // drop; the first test expects "(TestsFun) Tiny.gw3".
        playable.setCategory(QStringLiteral("Tests/Fun"));
        playable.setTitle(QStringLiteral("Tiny?"));
        PuzzleRecord notGenerated = test::puzzle(QStringLiteral("Tests/Fun"), QStringLiteral("Words only"));
        ASSERT_TRUE(PuzzleCollectionFile(config->dataFolder() + QStringLiteral("Puzzles.gw3"))
                        .appendPuzzles({playable, notGenerated}));
        // The player must exist and carry the owner execute bit; the third test removes it to
        // reach the missing-file message.
        player = sandbox.path(QStringLiteral("program/gridwright-player"));
        test::writeFile(player, "#!/bin/sh\n");
        QFile(player).setPermissions(QFile(player).permissions() | QFileDevice::ExeOwner);
        // Returning startError lets a test choose whether the start succeeds: empty means success,
        // any text is reported as the failure.
        PlayCommand::setStarter([this](const QString &program, const QStringList &arguments) {
            started.emplace_back(program, arguments);
            return startError;
        });
    }
    void TearDown() override { PlayCommand::setStarter({}); }

    // Waits until a later click counts as a request of its own.
    static void afterTheClickBurst() { QTest::qWait(QApplication::doubleClickInterval() + 50); }

    // The word list editor runner is replaced with one that does nothing, so building the window
    // never opens the editor.
    std::unique_ptr<MainWindow> window()
    {
        auto w = std::make_unique<MainWindow>(*config);
        w->setWordListEditorRunner([](WordListEditor &) {});
        w->prepareProgramData();
        return w;
    }
    // Clears the selection first, then selects every top-level item whose first column equals
    // caption; with no match nothing stays selected.
    static void select(QTreeWidget *list, const QString &caption)
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == caption)
                list->topLevelItem(i)->setSelected(true);
        }
    }
    void play(MainWindow &w, const QString &title)
    {
        select(w.categoryList(), QStringLiteral("Tests/Fun"));
        select(w.puzzleList(), title);
        w.action(MainCommand::PlayPuzzle)->trigger();
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    QString player;
    // Left empty unless a test sets it, so the recording starter reports success by default.
    QString startError;
    std::vector<std::pair<QString, QStringList>> started;
};

TEST_F(PlayCommandTest, WritesThePlayFileAndStartsThePlayerWithItsArguments)
{
    // These two settings appear below as "--separators=1" and "--notimer".
    config->settings.puzzleOptions.wordSepDash = true;
    config->settings.puzzlePlayer.showGameTimer = false;
    const auto w = window();
    play(*w, QStringLiteral("Tiny?"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(started.size(), 1u);
    const auto &[program, args] = started.front();
    EXPECT_EQ(program, player);
    // The play file goes into the window's temp folder, named from the category and title with the
    // refused characters removed.
    const QString playFile = w->tempFolder() + QStringLiteral("(TestsFun) Tiny.gw3");
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(args.front(), playFile) << "one argument, without quotes, the characters file names refuse left out";
    // The play file holds exactly one record, the selected puzzle, so its size is one
    // PuzzleRecord::Size.
    EXPECT_EQ(QFileInfo(playFile).size(), qint64(PuzzleRecord::Size));

    const QString folder = sandbox.path(QStringLiteral("program/"));
    // The player receives folders without a trailing separator, so the final '/' of the temporary
    // folder and of the data folder is chopped before comparing.
    QString temporary = SettingsDefaults::temporaryFolder(config->environment(), false);
    if (temporary.endsWith(QLatin1Char('/')))
        temporary.chop(1);
    QString data = config->dataFolder();
    data.chop(1);
    // Order matters: the play file first, then the four sound files under the program folder, the
    // option flags, and the two folders.
    const QStringList expected
        = {playFile, QStringLiteral("--win=") + folder + QStringLiteral("Multimedia/Winner/Congrats.wav"),
            QStringLiteral("--lose=") + folder + QStringLiteral("Multimedia/DidNotWin/Taps.wav"),
            QStringLiteral("--right=") + folder + QStringLiteral("Multimedia/RightAnswer/Ding.wav"),
            QStringLiteral("--wrong=") + folder + QStringLiteral("Multimedia/WrongAnswer/Bottle_pop.wav"),
            QStringLiteral("--notimer"), QStringLiteral("--separators=1"), QStringLiteral("--puzzledatafolder=") + data,
            QStringLiteral("--temp=") + temporary};
    EXPECT_EQ(args, expected);
}

TEST_F(PlayCommandTest, APuzzleNeverGeneratedStartsNothing)
{
    const auto w = window();
    // "Words only" was written with test::puzzle and is the case that yields the "must first
    // create" error, with no player started.
    play(*w, QStringLiteral("Words only"));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Play Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("You must first create the puzzle before playing it."));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

TEST_F(PlayCommandTest, AMissingPlayerOrAFailedStartIsReported)
{
    const auto w = window();
    // The starter's error text is placed inside the warning between CRLF pairs.
    startError = QStringLiteral("Permission denied");
    play(*w, QStringLiteral("Tiny?"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Error: Testing SysErrorMessage"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Playing the puzzle failed due to the following error accessing the player:\r\n\r\n  Permission "
                       "denied\r\n\r\nYou may need to reinstall the program."));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);

    // With the player file gone, the existence check fails before the starter is called, so
    // started stays empty and a second message is appended.
    QFile::remove(player);
    started.clear();
    play(*w, QStringLiteral("Tiny?"));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text,
        QStringLiteral(
            "The file, \"%1,\" does not exist.\r\nPlease reinstall the program in order to recreate this file.")
            .arg(player));
}

TEST_F(PlayCommandTest, NoCategorySelected)
{
    const auto w = window();
    select(w->puzzleList(), QStringLiteral("Tiny?"));
    w->categoryList()->clearSelection();
    // Calls run directly with std::nullopt, bypassing the action, so the missing category
    // selection is what produces the message.
    PlayCommand::run(w.get(), w->session(), std::nullopt);
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No category selected"));
}

// Play Puzzle asked for again while a player is being prepared, or in the
// click burst that started one (a double click on the button), starts no
// second player; a request after the burst starts one.
TEST_F(PlayCommandTest, OneRequestStartsOnePlayer)
{
    const auto w = window();
    w->show();
    select(w->categoryList(), QStringLiteral("Tests/Fun"));
    select(w->puzzleList(), QStringLiteral("Tiny?"));
    QAction *playAction = w->action(MainCommand::PlayPuzzle);
    QWidget *button = w->findChild<QToolBar *>()->widgetForAction(playAction);
    ASSERT_TRUE(button);
    ASSERT_TRUE(playAction->isEnabled());
    // What the window system delivers for a double click.
    const auto doubleClick = [button] {
        const QPointF at = QRectF(button->rect()).center();
        const QPointF global = button->mapToGlobal(at);
        for (const auto &[type, buttons] :
            {std::pair{QEvent::MouseButtonPress, Qt::LeftButton}, std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        }
    };

    const std::vector<std::pair<const char *, std::function<void()>>> requests = {
        {"a double click on the button", doubleClick},
        {"a second request while the first is prepared",
            [&] {
                // This starter re-triggers the action from inside the first start, exactly once,
                // because std::exchange flips again to false on the first call.
                PlayCommand::setStarter(
                    [this, playAction, again = true](const QString &program, const QStringList &arguments) mutable {
                        started.emplace_back(program, arguments);
                        if (std::exchange(again, false))
                            playAction->trigger();
                        return QString();
                    });
                playAction->trigger();
            }},
    };
    // Each request waits out the previous burst first, so only suppression within that request is
    // being measured.
    for (const auto &[name, request] : requests) {
        started.clear();
        afterTheClickBurst();
        request();
        EXPECT_EQ(started.size(), 1u) << name;
        // Once the request finishes, the action must be enabled again for later use.
        EXPECT_TRUE(playAction->isEnabled()) << name;
    }
    EXPECT_TRUE(ui.messages.empty());

    // started held 1 after the last request; a trigger after the burst adds one more, giving 2.
    afterTheClickBurst();
    playAction->trigger();
    EXPECT_EQ(started.size(), 2u);
}

// The play file lands in the run's folder, which only the user may enter;
// when that folder cannot be made nothing is written and no player starts.
TEST_F(PlayCommandTest, ThePlayFileGoesIntoTheRunsPrivateFolder)
{
    // Returns the permission bits of path itself, not following symlinks, or -1 when lstat fails,
    // for example when the path is missing.
    const auto modeOf = [](const QString &path) {
        struct stat st = {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const QString temporary = SettingsDefaults::temporaryFolder(config->environment(), false);
    const QString user = ProgramData::userTempFolder(temporary);
    const auto w = window();
    EXPECT_EQ(w->tempFolder(), ProgramData::runTempFolder(temporary));
    play(*w, QStringLiteral("Tiny?"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started.front().second.front().startsWith(w->tempFolder()));
    // Both the per-user folder and the run folder, which is tempFolder without its trailing '/',
    // must be 0700.
    EXPECT_EQ(modeOf(user), 0700);
    EXPECT_EQ(modeOf(w->tempFolder().chopped(1)), 0700);

    // Something in the way of the user's folder.
    ASSERT_TRUE(ProgramData::removeFolderTree(user));
    test::writeFile(user, "not a folder");
    started.clear();
    // Without this wait the trigger would fall in the previous click burst and be ignored, leaving
    // no message to check.
    afterTheClickBurst();
    play(*w, QStringLiteral("Tiny?"));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Play Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("The following error occurred while preparing the puzzle for playing:\r\n\r\nCould not "
                       "create the temporary folder %1: Not a directory")
            .arg(w->tempFolder()));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

// A play file that could not be written is reported and no player starts:
// it would open whatever an earlier run left under that name.
TEST_F(PlayCommandTest, AFailedWriteStartsNoPlayer)
{
    const auto w = window();
    const QString playFile = w->tempFolder() + QStringLiteral("(TestsFun) Tiny.gw3");
    // A directory at the play file's path makes the write fail; only the fixed opening of the
    // message is checked, since the rest depends on the system error text.
    QDir().mkpath(playFile); // a folder where the file should go
    play(*w, QStringLiteral("Tiny?"));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Play Puzzle Error"));
    EXPECT_TRUE(ui.messages[0].text.startsWith(
        QStringLiteral("The following error occurred while preparing the puzzle for playing:\r\n\r\n")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

} // namespace
} // namespace gw
