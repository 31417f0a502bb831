#pragma once

#include "core/play/PlayBoard.h"
#include "core/play/PlayerOptions.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QScrollArea;
class QTimer;

namespace gw {

class PlayGridView;
class PlayerSounds;

// The player's commands.
enum class PlayerCommand {
    Open,
    Exit,
    CheckLetter,
    CheckWord,
    CheckPuzzle,
    RevealLetter,
    RevealWord,
    GiveUp,
    StartOver,
    ZoomIn,
    ZoomOut,
    ActualSize,
};
inline constexpr std::size_t PlayerCommandCount = std::size_t(PlayerCommand::ActualSize) + 1;

// The desktop player: one puzzle from a play file, solved with the
// keyboard or the mouse. The grid sits beside the across and down clues;
// the current clue is shown above the grid and highlighted in its list.
// Checking and revealing come from the Puzzle menu and the tool bar unless
// the command line hides them; a timer runs while the window is not
// minimised. Progress is kept per puzzle and offered again on opening.
class PlayerWindow : public QMainWindow
{
    Q_OBJECT

public:
    PlayerWindow(const PlayerOptions &options, const QString &programFolder, QWidget *parent = nullptr);
    ~PlayerWindow() override;

    // Opens a play file (or the first playable puzzle of a collection
    // file); a missing or unreadable file is reported and changes nothing.
    bool openPlayFile(const QString &path);
    // Where progress is kept (the user's data folder unless a test says).
    void setProgressFolder(const QString &folder) { m_progressFolder = folder; }
    QString progressFolder() const { return m_progressFolder; }
    // Keeps the progress of the puzzle being played now.
    void saveProgress();

    // For tests.
    PlayBoard &board() { return m_board; }
    const PuzzleRecord &record() const { return m_record; }
    PlayGridView *gridView() const { return m_grid; }
    QListWidget *acrossList() const { return m_acrossList; }
    QListWidget *downList() const { return m_downList; }
    QLabel *clueBar() const { return m_clueBar; }
    QLabel *timerLabel() const { return m_timerLabel; }
    QLabel *bonusLabel() const { return m_bonus; }
    QWidget *pictureStrip() const { return m_pictures; }
    QAction *action(PlayerCommand command) const { return m_actions[std::size_t(command)]; }
    PlayerSounds &sounds() const { return *m_sounds; }
    int elapsedSeconds() const { return m_seconds; }
    bool isFinished() const { return m_finished; }
    bool timerRunning() const;
    double zoom() const { return m_zoom; }
    // One tick of the game clock, as the timer gives it every second.
    void tick();
    static QString clockText(int seconds);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildWindow();
    void showPuzzle();
    void fillClueLists();
    void showPictures();
    void boardChanged(bool typed);
    void clueClicked(QListWidget *list, int row);
    void check(PlayerCommand command);
    void reveal(PlayerCommand command);
    void giveUp();
    void startOver();
    void openCommand();
    void setZoom(double zoom);
    void updateTimer();
    void updateCommands();
    void finish(bool won);
    void offerProgress();
    void showHint();

    PlayerOptions m_options;
    QString m_programFolder;
    QString m_progressFolder;
    QString m_playFile;
    PuzzleRecord m_record;
    PlayBoard m_board;
    QString m_key;
    bool m_loaded = false;
    bool m_finished = false;
    bool m_solvedByPlayer = false;
    bool m_fullNoticeShown = false;
    int m_seconds = 0;
    double m_zoom = 1.0;
    int m_baseFontPoints = 10;
    std::unique_ptr<PlayerSounds> m_sounds;

    QLabel *m_title = nullptr;
    QLabel *m_clueBar = nullptr;
    QScrollArea *m_gridArea = nullptr;
    PlayGridView *m_grid = nullptr;
    QLabel *m_bonus = nullptr;
    QWidget *m_pictures = nullptr;
    QLabel *m_acrossHeader = nullptr;
    QLabel *m_downHeader = nullptr;
    QListWidget *m_acrossList = nullptr;
    QListWidget *m_downList = nullptr;
    QLabel *m_timerLabel = nullptr;
    QTimer *m_timer = nullptr;
    std::array<QAction *, PlayerCommandCount> m_actions{};
};

} // namespace gw
