/*
 * Tests the two ways a window's layout is kept in the configuration store. WindowState is saved
 * and restored by the caller. WindowStateKeeper attaches to a window, restores on its first show
 * and saves on each hide. Both key the geometry by the window's object name and keep tool bar and
 * header column layouts under the group names given to withToolbars and withColumns, so a keeper
 * and a plain WindowState read each other's entries. Each test uses its own ConfigSandbox and
 * reads the user layer's ini values to see what was written.
 */
#include "ui/common/WindowState.h"
#include "ui/common/WindowStateKeeper.h"

#include "support/ConfigSandbox.h"

#include <QDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::ConfigSandbox;

// A main window with a tool bar and a grid, named as a form is.
struct TestWindow
{
    QMainWindow window;
    QToolBar *bar;
    QTreeWidget *grid;

    TestWindow()
    {
        // The object name is the key the geometry is stored under; the test later finds it as
        // "gridwright_TestWin".
        window.setObjectName(QStringLiteral("TestWin"));
        bar = window.addToolBar(QStringLiteral("Bar"));
        // QMainWindow tells tool bars apart in its saved state by object name, so the bar needs
        // one for its area to come back.
        bar->setObjectName(QStringLiteral("Bar"));
        grid = new QTreeWidget(&window);
        // Three columns, so that section 1 exists and can be resized and compared.
        grid->setColumnCount(3);
        window.setCentralWidget(grid);
    }

    // Returns a new WindowState covering the geometry, the tool bars under "Test" and the grid
    // header under "Creation". Each call makes a fresh one for a single save or restore.
    WindowState state(PrefStore &store)
    {
        WindowState s(store, &window);
        s.withToolbars(QStringLiteral("Test")).withColumns(grid->header(), QStringLiteral("Creation"));
        return s;
    }
};

TEST(WindowState, PositionToolbarsAndColumnsComeBackByName)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    {
        // The first window is saved inside this block and destroyed before the second one
        // restores, so only the store carries the layout across.
        TestWindow w;
        w.window.setGeometry(40, 50, 500, 300);
        w.window.addToolBar(Qt::LeftToolBarArea, w.bar);
        w.grid->header()->resizeSection(1, 123);
        w.state(*config).save();
    }
    const QString user = sandbox.userLayer();
    // iniValue gives "<missing>" for an absent key, so these checks prove entries were written for
    // the geometry, the tool bars and the columns.
    EXPECT_NE(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Windows"), QStringLiteral("gridwright_TestWin")),
        QStringLiteral("<missing>"));
    EXPECT_NE(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Toolbars6\\Test"), QStringLiteral("State")),
        QStringLiteral("<missing>"));
    EXPECT_NE(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Grids\\Creation"), QStringLiteral("State")),
        QStringLiteral("<missing>"));

    TestWindow again;
    // A different starting geometry, so a match afterwards shows that the restore set it.
    again.window.setGeometry(0, 0, 200, 100);
    EXPECT_TRUE(again.state(*config).restore());
    EXPECT_EQ(again.window.geometry(), QRect(40, 50, 500, 300));
    EXPECT_EQ(again.window.toolBarArea(again.bar), Qt::LeftToolBarArea);
    EXPECT_EQ(again.grid->header()->sectionSize(1), 123);
    // Neither saving nor restoring raised a sandbox message.
    EXPECT_TRUE(sandbox.messages().empty());
}

TEST(WindowState, OnlyAWindowThatCanBeMaximizedComesBackMaximized)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    // Stored with the maximized flag set, under both names used below.
    const StoredFormPos stored{30, 40, 320, 240, true, 96, 96};
    config->saveFormPos(QStringLiteral("TestWin"), stored);
    config->saveFormPos(QStringLiteral("TestDlg"), stored);

    TestWindow main;
    // The main window has no size limit, so it comes back maximized.
    WindowState(*config, &main.window).restore();
    EXPECT_TRUE(main.window.windowState().testFlag(Qt::WindowMaximized));

    QDialog dialog;
    dialog.setObjectName(QStringLiteral("TestDlg"));
    // A fixed-size dialog cannot be maximized. It keeps its 200 by 150 and takes only the stored
    // position 30, 40.
    dialog.setFixedSize(200, 150);
    EXPECT_TRUE(WindowState(*config, &dialog).restore());
    EXPECT_FALSE(dialog.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(dialog.geometry(), QRect(30, 40, 200, 150)) << "a fixed size stays";
}

// A dialog named as a form is, whose keeper records when its work runs.
struct KeptDialog
{
    QDialog dialog;
    QStringList steps;

    // Hooks log the dialog width before and after restoring, so a test sees when restoring ran and
    // that it changed the size.
    explicit KeptDialog(PrefStore &store)
    {
        dialog.setObjectName(QStringLiteral("TestDlg"));
        dialog.resize(200, 150);
        WindowStateKeeper::keep(store, &dialog)
            .beforeRestoring([this] { steps << QStringLiteral("before %1").arg(dialog.width()); })
            .afterRestoring([this] { steps << QStringLiteral("after %1").arg(dialog.width()); });
    }
};

TEST(WindowStateKeeper, RestoresOnTheFirstShowAndSavesOnEveryHide)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    config->saveFormPos(QStringLiteral("TestDlg"), StoredFormPos{30, 40, 320, 240, false, 96, 96});
    KeptDialog kept(*config);

    kept.dialog.show();
    EXPECT_EQ(kept.dialog.geometry(), QRect(30, 40, 320, 240));
    // The before hook sees the constructed width 200 and the after hook sees the stored 320, so
    // the stored place was applied between them.
    EXPECT_EQ(kept.steps, QStringList({QStringLiteral("before 200"), QStringLiteral("after 320")}));

    kept.dialog.setGeometry(60, 70, 400, 300);
    // Hiding saves 60, 70, 400, 300.
    kept.dialog.hide();
    // Another place stored meanwhile is not taken up by the second show.
    config->saveFormPos(QStringLiteral("TestDlg"), StoredFormPos{10, 10, 250, 250, false, 96, 96});
    // The second show restores nothing: the geometry stays as it was before the hide, not the
    // 250-wide entry just stored.
    kept.dialog.show();
    EXPECT_EQ(kept.dialog.geometry(), QRect(60, 70, 400, 300));
    EXPECT_EQ(kept.steps.size(), 2) << "the first show's work runs once";

    kept.dialog.setGeometry(80, 90, 410, 310);
    // done() hides the dialog, which saves 80, 90, 410, 310. A new keeper on a new dialog then
    // restores that entry on its first show.
    kept.dialog.done(QDialog::Accepted);
    KeptDialog again(*config);
    again.dialog.show();
    EXPECT_EQ(again.dialog.geometry(), QRect(80, 90, 410, 310)) << "what the hide saved comes back";
    EXPECT_TRUE(sandbox.messages().empty());
}

TEST(WindowStateKeeper, AWindowNeverShownSavesNothing)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    {
        KeptDialog kept(*config);
        // done() on a dialog that was never shown runs neither hook and writes no geometry entry.
        kept.dialog.done(QDialog::Rejected);
        EXPECT_TRUE(kept.steps.isEmpty());
    }
    EXPECT_EQ(ConfigSandbox::iniValue(
                  sandbox.userLayer(), QStringLiteral("$Temp\\Windows"), QStringLiteral("gridwright_TestDlg")),
        QStringLiteral("<missing>"));
}

TEST(WindowStateKeeper, KeepsToolbarsAndColumnsUnderTheirNames)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    // Attaches a keeper using the same group names that TestWindow::state uses.
    const auto kept = [&](TestWindow &w) {
        WindowStateKeeper::keep(*config, &w.window)
            .withToolbars(QStringLiteral("Test"))
            .withColumns(w.grid->header(), QStringLiteral("Creation"));
    };
    {
        TestWindow w;
        kept(w);
        w.window.show();
        w.window.addToolBar(Qt::LeftToolBarArea, w.bar);
        w.grid->header()->resizeSection(1, 123);
        // Closing hides the window, so the keeper saves the moved tool bar and the resized column.
        w.window.close();
    }
    TestWindow again;
    kept(again);
    again.window.show();
    EXPECT_EQ(again.window.toolBarArea(again.bar), Qt::LeftToolBarArea);
    EXPECT_EQ(again.grid->header()->sectionSize(1), 123);
    // The layouts are stored where the window's own save puts them.
    TestWindow plain;
    // A plain WindowState with the same names finds the column width the keeper saved.
    EXPECT_TRUE(plain.state(*config).restore());
    EXPECT_EQ(plain.grid->header()->sectionSize(1), 123);
}

} // namespace
} // namespace gw
