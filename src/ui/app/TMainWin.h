#pragma once

#include "config/TConfigManager.h"
#include "create/FitSlots.h"
#include "puzzle/PuzzleIndex.h"
#include "puzzle/PuzzleRecord.h"
#include "puzzle/Reselection.h"
#include "shapes/ShapeRecord.h"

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
class TMainWin : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainWin(TConfigManager &config, QWidget *parent = nullptr);
    ~TMainWin() override;

    // State other windows use.
    QString ProgramFolder() const;
    int PrinterCount = 0;
    double ScreenScaleX = 1;
    double ScreenScaleY = 1;
    PuzzleRecord currentRecord;
    qint64 CurrentIndex = -1;
    bool IsNewPuzzle = false;
    ShapeRecord ShapeBuffer;

    void PrepareProgramData();
    void LoadInPuzzles();
    void SetCategory();
    void EnableDisable();
    void DoCaption();
    void SetMenuLastFiles();

    // Commands.
    void NewGroup();
    void OpenGroup();
    void OpenSaveFile(const QString &file);
    void DeletePuzzle();
    void CopyPuzzle();
    void MakeNewPuzzle();
    void PrintPuzzle(const QString &caption);
    void ImportConfiguration();
    void ExportConfiguration();
    void RestoreDefaults();
    // Opens the quick start guide at start-up unless the user turned it off.
    void OpenQuickStartIfWanted();
    bool quickStartAvailable() const;
    // The folder for play files and other temporary files of this run.
    QString TempFolder() const;
    // Reads every settings group again and prepares the data (the defaults
    // tool's reload message).
    void ReloadSettings();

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

    TConfigManager &m_config;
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
