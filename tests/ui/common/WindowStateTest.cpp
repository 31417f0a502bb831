#include "ui/common/WindowState.h"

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
        window.setObjectName(QStringLiteral("TestWin"));
        bar = window.addToolBar(QStringLiteral("Bar"));
        bar->setObjectName(QStringLiteral("Bar"));
        grid = new QTreeWidget(&window);
        grid->setColumnCount(3);
        window.setCentralWidget(grid);
    }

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
        TestWindow w;
        w.window.setGeometry(40, 50, 500, 300);
        w.window.addToolBar(Qt::LeftToolBarArea, w.bar);
        w.grid->header()->resizeSection(1, 123);
        w.state(*config).save();
    }
    const QString user = sandbox.userLayer();
    EXPECT_NE(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Windows"), QStringLiteral("gridwright_TestWin")),
        QStringLiteral("<missing>"));
    EXPECT_NE(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Toolbars6\\Test"), QStringLiteral("State")),
        QStringLiteral("<missing>"));
    EXPECT_NE(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Grids\\Creation"), QStringLiteral("State")),
        QStringLiteral("<missing>"));

    TestWindow again;
    again.window.setGeometry(0, 0, 200, 100);
    EXPECT_TRUE(again.state(*config).restore());
    EXPECT_EQ(again.window.geometry(), QRect(40, 50, 500, 300));
    EXPECT_EQ(again.window.toolBarArea(again.bar), Qt::LeftToolBarArea);
    EXPECT_EQ(again.grid->header()->sectionSize(1), 123);
    EXPECT_TRUE(sandbox.messages().empty());
}

TEST(WindowState, OnlyAWindowThatCanBeMaximizedComesBackMaximized)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    const StoredFormPos stored{30, 40, 320, 240, true, 96, 96};
    config->saveFormPos(QStringLiteral("TestWin"), stored);
    config->saveFormPos(QStringLiteral("TestDlg"), stored);

    TestWindow main;
    WindowState(*config, &main.window).restore();
    EXPECT_TRUE(main.window.windowState().testFlag(Qt::WindowMaximized));

    QDialog dialog;
    dialog.setObjectName(QStringLiteral("TestDlg"));
    dialog.setFixedSize(200, 150);
    EXPECT_TRUE(WindowState(*config, &dialog).restore());
    EXPECT_FALSE(dialog.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(dialog.geometry(), QRect(30, 40, 200, 150)) << "a fixed size stays";
}

} // namespace
} // namespace gw
