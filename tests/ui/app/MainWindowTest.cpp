#include "ui/app/MainWindow.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "ui/common/HelpPages.h"

#include "support/ConfigSandbox.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace gw {
namespace {

PuzzleRecord puzzle(const QString &category, const QString &title)
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setCategory(category);
    r.setTitle(title);
    return r;
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
    }

    QString dataFile(const QString &name) const { return config->dataFolder() + name; }

    void collection(const QString &file, std::initializer_list<std::pair<const char *, const char *>> entries)
    {
        std::vector<PuzzleRecord> records;
        for (const auto &[category, title] : entries)
            records.push_back(puzzle(QString::fromLatin1(category), QString::fromLatin1(title)));
        ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles(records));
    }

    std::unique_ptr<MainWindow> window()
    {
        auto w = std::make_unique<MainWindow>(*config);
        w->prepareProgramData();
        return w;
    }

    static QStringList captions(QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    static QString selected(QTreeWidget *list)
    {
        const auto items = list->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text(0);
    }
    static void select(QTreeWidget *list, const QString &caption)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == caption) {
                list->clearSelection();
                list->topLevelItem(i)->setSelected(true);
            }
        }
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
};

TEST_F(MainWindowTest, FirstStartCopiesTheSampleFilesAndOpensTheSampleCollection)
{
    collection(sandbox.path(QStringLiteral("program/Puzzles.gw3")), {{"Zoo", "Lions"}, {"Food", "Bread"}});
    test::writeFile(sandbox.path(QStringLiteral("program/GWFLAY.DAT")), QByteArray(2555, '\0'));
    const auto w = window();
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Puzzles.gw3"))));
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("GWFLAY.DAT"))));
    EXPECT_EQ(captions(w->categoryList()), (QStringList{QStringLiteral("Food"), QStringLiteral("Zoo")}));
    EXPECT_EQ(selected(w->categoryList()), QStringLiteral("Food")) << "the first of the sorted list";
    EXPECT_EQ(captions(w->puzzleList()), QStringList{QStringLiteral("Bread")});
    EXPECT_EQ(w->filePanelText(), QLatin1Char(' ') + dataFile(QStringLiteral("Puzzles.gw3")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, CommandsNeedAPuzzleAndPrintingAPrinter)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}, {"A", "two"}});
    const auto w = window();
    const QStringList needPuzzle{QStringLiteral("ModifyPuzzle"), QStringLiteral("CopyPuzzle"),
        QStringLiteral("DeletePuzzle"), QStringLiteral("PlayPuzzle"), QStringLiteral("SendPuzzle"),
        QStringLiteral("PuzzleWords"), QStringLiteral("ExportPuzzle")};
    for (const QString &name : needPuzzle)
        EXPECT_FALSE(w->action(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(w->action(QStringLiteral("PrintPuzzle"))->isEnabled());
    EXPECT_TRUE(w->action(QStringLiteral("NewPuzzle"))->isEnabled());

    select(w->puzzleList(), QStringLiteral("two"));
    for (const QString &name : needPuzzle)
        EXPECT_TRUE(w->action(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(w->action(QStringLiteral("PrintPuzzle"))->isEnabled()) << "no printer";
    EXPECT_FALSE(w->action(QStringLiteral("PrinterSetup"))->isEnabled());
    w->printerCount = 1;
    w->updateActions();
    EXPECT_TRUE(w->action(QStringLiteral("PrintPuzzle"))->isEnabled());
}

TEST_F(MainWindowTest, RightPressOnEmptySpaceClearsTheSelection)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const auto w = window();
    w->resize(640, 480);
    w->show();
    select(w->puzzleList(), QStringLiteral("one"));
    QWidget *viewport = w->puzzleList()->viewport();
    const QPoint empty(10, viewport->height() - 5);
    QMouseEvent press(QEvent::MouseButtonPress, empty, viewport->mapToGlobal(empty), Qt::RightButton, Qt::RightButton,
        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_TRUE(w->puzzleList()->selectedItems().isEmpty());
    EXPECT_FALSE(w->action(QStringLiteral("ModifyPuzzle"))->isEnabled());
    EXPECT_TRUE(w->popupMenu()->isVisible());
    w->popupMenu()->close();

    const QRect first = w->puzzleList()->visualItemRect(w->puzzleList()->topLevelItem(0));
    QMouseEvent onItem(QEvent::MouseButtonPress, first.center(), viewport->mapToGlobal(first.center()), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &onItem);
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("one"));
    EXPECT_TRUE(w->action(QStringLiteral("ModifyPuzzle"))->isEnabled());
    w->popupMenu()->close();
}

TEST_F(MainWindowTest, DeleteSelectsAgainAsTheListShowedIt)
{
    collection(
        dataFile(QStringLiteral("Puzzles.gw3")), {{"X", "apple"}, {"X", "berry"}, {"X", "cherry"}, {"Y", "lonely"}});
    const auto w = window();
    select(w->puzzleList(), QStringLiteral("berry"));
    ui.answers = {MessageAnswer::Yes};
    w->deletePuzzle();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Delete"));
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Are you sure you want to delete berry?"));
    EXPECT_EQ(captions(w->puzzleList()), (QStringList{QStringLiteral("apple"), QStringLiteral("cherry")}));
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("apple")) << "the entry above the deleted one";

    select(w->categoryList(), QStringLiteral("Y"));
    select(w->puzzleList(), QStringLiteral("lonely"));
    ui.answers = {MessageAnswer::Yes};
    w->deletePuzzle();
    EXPECT_EQ(captions(w->categoryList()), QStringList{QStringLiteral("X")})
        << "the category went with its only puzzle";

    select(w->puzzleList(), QStringLiteral("cherry"));
    ui.answers = {MessageAnswer::No};
    w->deletePuzzle();
    EXPECT_EQ(PuzzleCollectionFile(dataFile(QStringLiteral("Puzzles.gw3"))).count().value(), 2) << "No keeps it";
}

TEST_F(MainWindowTest, RecentFilesAndOpening)
{
    const QString a = dataFile(QStringLiteral("Puzzles.gw3"));
    const QString b = dataFile(QStringLiteral("B.gw3"));
    const QString c = dataFile(QStringLiteral("C.gw3"));
    const QString d = dataFile(QStringLiteral("D.gw3"));
    for (const QString &f : {a, b, c})
        collection(f, {{"A", "one"}});
    config->settings.misc.lastFiles = {b, c, QString(), QString(), QString()};
    const auto w = window();
    w->switchCollection(c);
    EXPECT_EQ(config->settings.misc.lastFiles[0], a);
    EXPECT_EQ(config->settings.misc.lastFiles[1], b);
    EXPECT_TRUE(config->settings.misc.lastFiles[2].isEmpty());

    ui.chosenFiles = {d};
    ui.answers = {MessageAnswer::No}; // no first puzzle now
    w->newCollection();
    EXPECT_EQ(config->settings.misc.lastFiles[0], c);
    EXPECT_EQ(config->settings.misc.lastFiles[1], a);
    EXPECT_EQ(config->settings.misc.lastFiles[2], b);
    EXPECT_EQ(w->collectionFile(), d);
    EXPECT_TRUE(QFileInfo::exists(d));
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("New Puzzle"));
    EXPECT_EQ(ui.dialogs.back().title, QStringLiteral("Create New Puzzle Group"));

    ui.chosenFiles = {dataFile(QStringLiteral("notes.txt"))};
    w->openCollection();
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Open Puzzle Collection Error"));
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("The file selected is not a valid Crossword file."));
    EXPECT_EQ(w->collectionFile(), d) << "the open file stays";

    w->switchCollection(dataFile(QStringLiteral("gone.gw3")));
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Error: File Does Not Exist"));
    EXPECT_EQ(ui.messages.back().text,
        QStringLiteral("The file, \"%1\", does not exist.").arg(dataFile(QStringLiteral("gone.gw3"))));
}

TEST_F(MainWindowTest, CopyGivesAnUnusedTitle)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "Zoo"}, {"A", "Zoo (1)"}});
    const auto w = window();
    select(w->puzzleList(), QStringLiteral("Zoo"));
    w->copyPuzzle();
    EXPECT_EQ(w->currentRecord.title(), QStringLiteral("Zoo (2)"));
    EXPECT_TRUE(w->isNewPuzzle);
    EXPECT_FALSE(w->currentRecord.generated());
}

TEST_F(MainWindowTest, PuzzleCountPanel)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}, {"B", "two"}, {"B", "three"}});
    const auto w = window();
    EXPECT_EQ(w->countPanelText(), QStringLiteral(" 1 Puzzle"));
    select(w->categoryList(), QStringLiteral("B"));
    EXPECT_EQ(w->countPanelText(), QStringLiteral(" 2 Puzzles"));
    PuzzleCollectionFile(dataFile(QStringLiteral("Puzzles.gw3"))).createEmpty();
    w->reloadIndex();
    EXPECT_EQ(w->countPanelText(), QStringLiteral(" 0 Puzzles"));
}

TEST_F(MainWindowTest, RestoreDefaultsToolResetsAndTheWindowReloads)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const auto w = window();
    config->settings.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
    config->saveAll();
    QProcess tool;
    tool.start(QStringLiteral(GW_DEFAULTS_PATH), {QString::number(QCoreApplication::applicationPid())});
    ASSERT_TRUE(tool.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    while (config->settings.puzzleOptions.acrossLabel != QLatin1String("Across") && timer.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    tool.waitForFinished(5000);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(config->settings.puzzleOptions.acrossLabel, QStringLiteral("Across")) << "reset and read again";
    EXPECT_EQ(captions(w->puzzleList()), QStringList{QStringLiteral("one")});
}

TEST_F(MainWindowTest, ClosingSavesPositionToolbarsAndSettings)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    {
        const auto w = window();
        w->show();
        w->close();
    }
    const QString user = sandbox.userLayer();
    EXPECT_NE(
        test::ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Windows"), QStringLiteral("gridwright_MainWin")),
        QStringLiteral("<missing>"));
    EXPECT_NE(test::ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Toolbars6\\Main"), QStringLiteral("State")),
        QStringLiteral("<missing>"));
    EXPECT_EQ(
        test::ConfigSandbox::iniValue(user, QStringLiteral("Gridwright"), QStringLiteral("Uses")), QStringLiteral("1"));
}

TEST_F(MainWindowTest, AppearanceFontsReachTheLists)
{
    config->settings.appearance.editFont = {QStringLiteral("Liberation Serif"), 13, ColorWindowText, 1};
    const auto w = window();
    EXPECT_EQ(w->puzzleList()->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(w->puzzleList()->font().pointSize(), 13);
    EXPECT_TRUE(w->puzzleList()->font().bold());
}

TEST_F(MainWindowTest, HelpPagesAndTheQuickStartEntry)
{
    const QString program = sandbox.path(QStringLiteral("program"));
    QDir().mkpath(program + QStringLiteral("/help"));
    test::writeFile(program + QStringLiteral("/help/Contents.htm"), "<html></html>");
    EXPECT_EQ(HelpPages::pagePath(program, QStringLiteral("contents")), program + QStringLiteral("/help/Contents.htm"));
    EXPECT_EQ(HelpPages::pagePath(program, QString()), program + QStringLiteral("/help/Contents.htm"));
    EXPECT_EQ(HelpPages::pagePath(program, QStringLiteral("page.htm")), program + QStringLiteral("/help/page.htm"));
    {
        const auto w = window();
        EXPECT_FALSE(w->action(QStringLiteral("QuickStart"))->isVisible());
    }
    test::writeFile(program + QStringLiteral("/gwkQuickStart.html"), "<html></html>");
    const auto w = window();
    EXPECT_TRUE(w->quickStartAvailable());
}

TEST_F(MainWindowTest, MissingDefaultsToolAndHelp)
{
    const auto w = window();
    w->restoreDefaults();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Restore Defaults Error"));
    EXPECT_TRUE(ui.messages.back().text.endsWith(
        QStringLiteral(",\" does not exist.\r\nPlease reinstall the program in order to recreate this file.")));
    w->action(QStringLiteral("Help"))->trigger();
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Help Error"));
}

} // namespace
} // namespace gw
