#pragma once

#include "core/config/AppSettings.h"
#include "core/create/FitSlots.h"
#include "core/puzzle/PuzzleIndex.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/puzzle/Reselection.h"
#include "core/shapes/ShapeRecord.h"

#include <QMainWindow>

#include <map>

class QLabel;
class QLocalServer;
class QMenu;
class QToolButton;
class QTreeWidget;

namespace gw {

// The main window: the categories and puzzles of the open collection file
// and the commands on them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppSettings &config, QWidget *parent = nullptr);
    ~MainWindow() override;

    // State other windows use.
    QString programFolder() const;
    int printerCount = 0;
    double screenScaleX = 1;
    double screenScaleY = 1;
    PuzzleRecord currentRecord;
    qint64 currentIndex = -1;
    bool isNewPuzzle = false;
    ShapeRecord shapeBuffer;

    void prepareProgramData();
    void reloadIndex();
    void showCategory();
    void updateActions();
    void updateTitle();
    void updateReopenMenu();

    // Commands.
    void newCollection();
    void openCollection();
    void switchCollection(const QString &file);
    void deletePuzzle();
    void copyPuzzle();
    void newPuzzle();
    void printPuzzle(const QString &caption);
    void importConfiguration();
    void exportConfiguration();
    void restoreDefaults();
    // Opens the quick start guide at start-up unless the user turned it off.
    void openQuickStartIfWanted();
    bool quickStartAvailable() const;
    // The folder for play files and other temporary files of this run.
    QString tempFolder() const;
    // Reads every settings group again and prepares the data (the defaults
    // tool's reload message).
    void reloadSettings();

    // For tests and the F1 handler.
    QTreeWidget *categoryList() const { return m_categories; }
    QTreeWidget *puzzleList() const { return m_puzzles; }
    QAction *action(const QString &name) const;
    QMenu *popupMenu() const { return m_popup; }
    QString countPanelText() const;
    QString filePanelText() const;
    QString collectionFile() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    qint64 selectedRecord() const;
    void categoryChanged();
    void showHelp(const QString &keyword);
    void openWebPage(const QString &page);
    void about();
    void applyPosition();
    void savePosition();

    AppSettings &m_config;
    PuzzleIndex m_index;
    Reselection m_reselect;
    int m_shownCategory = -1;
    std::unique_ptr<FitSlots> m_fitSlots;
    QTreeWidget *m_categories = nullptr;
    QTreeWidget *m_puzzles = nullptr;
    QLabel *m_countPanel = nullptr;
    QLabel *m_filePanel = nullptr;
    QMenu *m_reopen = nullptr;
    QMenu *m_popup = nullptr;
    QToolButton *m_openButton = nullptr;
    std::map<QString, QAction *> m_actions;
    QLocalServer *m_reloadServer = nullptr;
    void cleanTempFolder();
    bool m_shown = false;
};

} // namespace gw
