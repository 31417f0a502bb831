#pragma once

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "ui/app/MainCommand.h"
#include "ui/config/PreferencesDialog.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QToolButton;
class QTreeWidget;

namespace gw {
class ErrorLog;
class PuzzlePreviewPane;
class WordListEditor;
} // namespace gw

namespace gw {

// The main window: the categories and puzzles of the open collection file
// and the commands on them. It owns the puzzle session that every editing
// window is handed.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppSettings &config, QWidget *parent = nullptr);
    ~MainWindow() override;

    PuzzleSession &session() { return m_session; }

    // State other windows use.
    QString programFolder() const { return m_session.programFolder(); }
    // The folder for play files and other temporary files of this run.
    QString tempFolder() const { return m_session.tempFolder(); }
    // The printers the print dialog offers, printing to a PDF file included
    // (main sets it; 0 until then).
    int printerCount = 0;
    double screenScaleX = 1;
    double screenScaleY = 1;
    // The printer settings chosen in Printer Setup, for the print windows.
    QPrinter &printer();

    // Copies the sample data, rebuilds the index, applies the fonts: at the
    // first show and after the settings were read again.
    void prepareProgramData();
    // Reads every settings group again and prepares the data (the defaults
    // tool's reload message).
    void reloadSettings();
    void updateActions();

    // Commands.
    void newCollection();
    void openCollection();
    void switchCollection(const QString &file);
    // A collection file named on the command line or handed over by a
    // second start: opened as Open would, and the window comes to the front.
    void openCollectionFile(const QString &file);
    void deletePuzzle();
    void copyPuzzle();
    void modifyPuzzle();
    // Edit > Puzzle Words: words typed into the selected puzzle by hand.
    void addWords();
    void newPuzzle();
    void printPuzzle(const QString &caption);
    void printerSetup();
    // Writes the selected puzzle into a collection file of its own, or an
    // ipuz or Across Lite file, as the chosen file's extension says.
    void exportPuzzle();
    // Chooses puzzles of the open file and writes them into a new
    // collection file.
    void exportPuzzles();
    // Adds puzzles to the open file: chosen puzzles of another collection
    // file, the puzzle of an older-format file, or the crossword of an ipuz
    // or Across Lite file, as the chosen file's extension says.
    void importPuzzle();
    // Imports one file of any kind File > Import takes (another collection
    // through its chooser, an older-format or another program's puzzle).
    void importFile(const QString &file);
    // What a file dropped on the window does: a collection opens, another
    // crossword file is imported; anything else is refused.
    void openOrImportDropped(const QString &file);
    void importConfiguration();
    void exportConfiguration();
    void restoreDefaults();
    // Options > Preferences: the dialog, then the settings it stored are
    // saved and the data prepared again.
    void preferences();
    // Starts the bug-report program in its set-up mode.
    void configureBugReporter();
    // After a crash: offers to open the bug-report program on the log the
    // crash left.
    void offerCrashReport(const QString &logFile);
    // The bug-report program this installation uses.
    QString bugReporter() const;
    // The error log whose trace the program information shows (main sets
    // it).
    void setErrorLog(const ErrorLog *log) { m_errorLog = log; }
    // Opens the "Program Information" window, or brings the open one up.
    void showProgramInformation();
    // Puzzle > Play Puzzle: starts the player on the selected puzzle.
    void playPuzzle();
    // The dictionary languages the preferences offer.
    QList<DictionaryChoice> dictionaryChoices() const;
    // Opens the quick start guide at start-up unless the user turned it off.
    void openQuickStartIfWanted();
    bool quickStartAvailable() const;

    // Plays a sound file for the preferences' play buttons (main sets it;
    // without one the buttons stay disabled).
    std::function<void(const QString &file)> soundPlayer;
    // Starts a program beside this one; true when it started. Tests
    // replace it.
    using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    void setProgramStarter(ProgramStarter starter) { m_startProgram = std::move(starter); }
    // How the preferences dialog is run; by default modally.
    using PreferencesRunner = std::function<void(PreferencesDialog &)>;
    void setPreferencesRunner(PreferencesRunner runner) { m_runPreferences = std::move(runner); }

    // How the word list editor is run; by default modally. Tests drive the
    // editor here.
    using WordListEditorRunner = std::function<void(WordListEditor &)>;
    void setWordListEditorRunner(WordListEditorRunner runner) { m_runWordListEditor = std::move(runner); }

    // For tests.
    QTreeWidget *categoryList() const { return m_categories; }
    QTreeWidget *puzzleList() const { return m_puzzles; }
    QLineEdit *filterEdit() const { return m_filter; }
    PuzzlePreviewPane *previewPane() const { return m_preview; }
    QAction *action(MainCommand command) const { return m_actions[std::size_t(command)]; }
    QMenu *popupMenu() const { return m_popup; }
    QAction *printButton() const { return m_printButton; }
    QString countPanelText() const;
    QString filePanelText() const;
    QString collectionFile() const { return m_session.collectionFile(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The two imports File › Import hands on by the chosen file's extension.
    void importOlderPuzzle(const QString &file);
    void importExchangePuzzle(const QString &file);
    void buildMenus();
    void buildToolbar();
    QAction *addCommand(QMenu *menu, MainCommand command, const QString &caption, const QKeySequence &shortcut = {});
    qint64 selectedRecord() const;
    void editWordList(const QString &caption);
    void showIndex();
    void showCategory();
    void categoryChanged();
    // Hides the categories and puzzles the filter text does not name; a
    // selection it hides moves to the first entry shown, and with
    // `selectIfNone` (the user changed the text) an empty one does too.
    void applyFilter(bool selectIfNone);
    void puzzleSelectionChanged();
    void updateTitle();
    void updateReopenMenu();
    void reportIndexError(const IndexError &error);
    void showHelp(const QString &keyword);
    void openWebPage(const QString &page);
    void about();
    // At show time: removes what ended runs left in the temporary folder and
    // makes this run's folder, reporting failures.
    void prepareTempFolder();
    // Once the window is in its place: the program's data and temporary
    // folders, the title and the commands.
    void firstShown();
    // Closes every other open window, the one on top first, through its own
    // close (and its question about unsaved changes); false when one stays
    // open.
    bool closeOtherWindows();

    AppSettings &m_config;
    PuzzleSession m_session;
    std::unique_ptr<QPrinter> m_printer;
    int m_shownCategory = -1;
    QTreeWidget *m_categories = nullptr;
    QTreeWidget *m_puzzles = nullptr;
    PuzzlePreviewPane *m_preview = nullptr;
    // The record the preview shows (-1: none selected), or NoPreview when it
    // must be read again.
    static constexpr qint64 NoPreview = -2;
    qint64 m_previewRecord = NoPreview;
    QLabel *m_countPanel = nullptr;
    QLabel *m_filePanel = nullptr;
    QLineEdit *m_filter = nullptr;
    QMenu *m_reopen = nullptr;
    QMenu *m_popup = nullptr;
    QToolButton *m_openButton = nullptr;
    QAction *m_printButton = nullptr;
    std::array<QAction *, MainCommandCount> m_actions{};
    WordListEditorRunner m_runWordListEditor;
    PreferencesRunner m_runPreferences;
    ProgramStarter m_startProgram;
    const ErrorLog *m_errorLog = nullptr;
    bool m_preparingPlay = false;
    QElapsedTimer m_playStarted; // when the last player was started
};

} // namespace gw
