#pragma once

#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayout.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolButton;

namespace gw {

class PuzzleSession;

// "Puzzle Page Layouts": the page layout library with a miniature of the
// selected layout. Opened from the main window it manages the library; opened
// for a puzzle or a print (select mode) it also offers "&Select", which hands
// the chosen layout back to the caller, and starts on the entry that matches
// the caller's layout.
class LayoutLibrary : public QDialog
{
    Q_OBJECT

public:
    // The library's commands, as menu actions and toolbar buttons.
    enum class Command { New, Modify, Copy, Delete, SetAsDefault, Import, Export, Extract };

    // Library mode.
    explicit LayoutLibrary(PuzzleSession &session, QWidget *parent = nullptr);
    // Select mode: `target` is the layout the puzzle or print has now.
    LayoutLibrary(PuzzleSession &session, const PageLayout &target, QWidget *parent = nullptr);
    ~LayoutLibrary() override;

    // Opens the window in select mode; the layout the user chose, or nothing
    // when the window was closed without choosing.
    static std::optional<PageLayout> chooseLayout(
        PuzzleSession &session, const PageLayout &current, QWidget *parent = nullptr);

    bool isSelectMode() const { return m_target.has_value(); }
    // The layout chosen with "&Select", once the window has closed.
    const std::optional<PageLayout> &chosenLayout() const { return m_chosen; }

    // The commands.
    void selectLayout();
    void setAsDefault();
    // New, Modify and Copy open the layout designer; after it saved, the
    // list is read again and the layout it wrote is selected.
    void newLayout();
    void modifyLayout();
    void copyLayout();
    void deleteLayout();
    void importLayout();
    void exportLayout();
    void extractLayout();

    // For tests.
    QListWidget *list() const { return m_list; }
    QPushButton *selectButton() const { return m_select; }
    QAction *action(Command command) const { return m_actions[std::size_t(command)]; }
    QMenu *contextMenu() const { return m_menu; }
    const QImage &miniature() const { return m_miniatureImage; }
    // The layout of the selected entry (what the miniature shows).
    const PageLayout &loadedLayout() const { return m_loaded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Once the window is in its place: its fonts, the library read and the
    // layout to start from selected.
    void firstShown();
    QAction *addCommand(Command command, const QString &caption);
    QString libraryPath() const;
    // Reads the library again and refills the list; false when reading failed.
    bool loadLayouts();
    // Selects the entry at a list position (clamped to the list) or of a record.
    void selectPosition(int position);
    void selectRecord(qint64 record);
    void currentChanged();
    void drawMiniature();
    void updateActions();
    // Selected entry's record, or -1.
    qint64 selectedRecord() const;
    // Reports "No page layout selected." when nothing is selected.
    bool requireSelection();
    void showContextMenu(const QPoint &pos, bool fromKeyboard = false);
    void afterAdding(qint64 record);
    // The designer's zoom level (the "Zoom" setting).
    int zoom() const;

    PuzzleSession &m_session;
    std::optional<PageLayout> m_target;
    std::optional<PageLayout> m_chosen;
    std::vector<PageLayout> m_layouts;
    std::vector<LayoutEntry> m_entries;
    PageLayout m_loaded;
    bool m_hasLayouts = false;

    QListWidget *m_list = nullptr;
    QLabel *m_miniature = nullptr;
    QImage m_miniatureImage;
    QPushButton *m_select = nullptr;
    QPushButton *m_close = nullptr;
    QMenu *m_menu = nullptr;
    std::array<QAction *, 8> m_actions{};
};

// "Extract Page Layout From Puzzle": the puzzles of the open collection file;
// "&Extract" adds the chosen puzzle's layout to the library under a name
// no entry has.
class ExtractLayoutDialog : public QDialog
{
    Q_OBJECT

public:
    ExtractLayoutDialog(PuzzleSession &session, QStringList entries, QWidget *parent = nullptr);

    // The record the layout was added as, after "&Extract" succeeded.
    qint64 addedRecord() const { return m_added; }

    void extract();

    // For tests.
    QListWidget *list() const { return m_list; }
    QPushButton *extractButton() const { return m_extract; }

private:
    PuzzleSession &m_session;
    QStringList m_entries;
    qint64 m_added = -1;
    QListWidget *m_list = nullptr;
    QPushButton *m_extract = nullptr;
};

} // namespace gw
