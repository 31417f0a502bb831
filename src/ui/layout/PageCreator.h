#pragma once

#include "core/layout/LayoutDesign.h"
#include "core/render/LayoutMiniature.h"
#include "core/render/LayoutSchematic.h"

#include <QDialog>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QUndoStack;

namespace gw {

class PuzzleSession;
class PageCreatorCanvas;

// The "Page Creator": edits one page layout on a schematic page with
// rulers. Kinds are armed in the list at the right and dropped on the page;
// objects are moved and resized by their handles, changed through the
// context menu (or the "Objects" menu, which reaches hidden ones), and the
// layout is saved into the layout library: appended when new or copied,
// over its record when modified. Every change can be undone. The edits
// themselves are LayoutDesign's; this window gathers the input and draws.
class PageCreator : public QDialog
{
    Q_OBJECT

public:
    // The context menu's entries.
    enum class Entry {
        SizeAndPosition,
        Border,
        Fill,
        BringToFront,
        SendToBack,
        ChangeText,
        AlignLeft,
        AlignCenter,
        AlignRight,
        TextFont,
        TextFontColor,
        ClueNumberFont,
        LoadImage,
        Delete,
        Properties,
    };
    static constexpr int EntryCount = 15;

    PageCreator(PuzzleSession &session, LayoutDesign design, QWidget *parent = nullptr);
    ~PageCreator() override;

    // Opens the designer modally on `design` (new, modify or copy mode);
    // the record written when the layout was saved, else nothing.
    static std::optional<qint64> run(PuzzleSession &session, LayoutDesign design, QWidget *parent);

    bool saved() const { return m_saved; }
    qint64 savedRecord() const { return m_savedRecord; }

    // Commands.
    // Checks the size, writes the layout; false (after saying why) when it
    // could not be saved.
    bool save();
    // Saves and closes.
    void saveAndClose();
    void setZoom(int level);
    // Arms a kind as a click on its row does.
    void armKind(ObjKind kind);
    // Makes `slot` the context object and opens its menu at `globalPos`.
    void openContextMenu(int slot, const QPoint &globalPos);
    // The page with the real puzzle, as it will print.
    void preview();

    // For tests.
    const LayoutDesign &design() const { return m_design; }
    LayoutDesign &design() { return m_design; }
    PageCreatorCanvas *canvas() const { return m_canvas; }
    QListWidget *kindList() const { return m_kinds; }
    QUndoStack *undoStack() const { return m_undo; }
    QMenu *contextMenu() const { return m_menu; }
    QAction *entry(Entry e) const { return m_entries[std::size_t(e)]; }
    QMenu *objectsMenu() const { return m_objectsMenu; }
    QToolButton *objectsButton() const { return m_objectsButton; }
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *paperBox() const { return m_paper; }
    QComboBox *orientationBox() const { return m_orientation; }
    QLineEdit *widthEdit() const { return m_width; }
    QLineEdit *heightEdit() const { return m_height; }
    QCheckBox *inchesBox() const { return m_inches; }
    QAction *zoomAction(int level) const { return m_zoomActions[std::size_t(std::clamp(level, 1, 3) - 1)]; }
    std::optional<ObjKind> armedKind() const { return m_armed; }
    int selectedObject() const { return m_selected; }
    int contextObject() const { return m_context; }
    // Where a page point is in the canvas.
    static QPoint canvasPoint(QPoint pagePoint);
    // Runs the preview window (tests replace it).
    std::function<void(QDialog &)> runPreview;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PageCreatorCanvas;
    friend class LayoutSnapshotCommand;

    void build();
    QWidget *buildPropertiesBar();
    QWidget *buildZoomBar();
    void buildContextMenu();
    // The pointer on the page, in page pixels.
    void pagePressed(QPoint at, Qt::MouseButton button);
    void pageMoved(QPoint at, Qt::MouseButtons buttons);
    void pageReleased(QPoint at, Qt::MouseButton button);
    void setPointerCursor(QPoint at);

    // Runs an edit of the design and records it for undo when it changed
    // the layout.
    template <typename Edit> void change(const QString &text, Edit edit);
    // Puts a recorded state back (undo and redo).
    void restoreState(const PageLayout &layout, int zoom);
    // Everything that shows the layout, after it changed.
    void layoutChanged();
    void showPageSettings();
    void redrawPage();
    void updateKindList();
    void buildObjectsMenu();
    void loadPictures();
    void setupContextMenu();
    void select(int slot);
    void disarm();

    void paperChosen();
    void orientationChosen();
    void inchesToggled(bool on);
    // Checks and takes a typed width or height; false (after saying why)
    // when it is out of range.
    bool applySize(QLineEdit *edit, bool width, const QString &text);
    // Context commands on the context object.
    void editWith(const QString &text, const std::function<std::optional<LayoutObject>(const LayoutObject &)> &dialog);
    void deleteContextObject();
    void loadImage();
    QString libraryPath() const;

    PuzzleSession &m_session;
    LayoutDesign m_design;
    LayoutMiniature::Colors m_colors;
    LayoutSchematic::Pictures m_pictures;
    bool m_saved = false;
    qint64 m_savedRecord = -1;
    bool m_settingUp = false;
    bool m_checkingSize = false;

    int m_selected = 0;
    int m_context = 0;
    std::optional<ObjKind> m_armed;
    // The drag: where it started, the handle (None: moving), whether the
    // left or right button went down on the page.
    QPoint m_press;
    Handle m_handle = Handle::None;
    enum class Pointer { Normal, Move, Size, Drop };
    Pointer m_pointer = Pointer::Normal;
    bool m_leftDown = false;
    bool m_rightDown = false;

    PageCreatorCanvas *m_canvas = nullptr;
    QScrollArea *m_scroll = nullptr;
    QListWidget *m_kinds = nullptr;
    QWidget *m_propertiesBar = nullptr;
    QUndoStack *m_undo = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_orderMenu = nullptr;
    QMenu *m_alignMenu = nullptr;
    std::array<QAction *, EntryCount> m_entries{};
    QMenu *m_objectsMenu = nullptr;
    QToolButton *m_objectsButton = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_paper = nullptr;
    QComboBox *m_orientation = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_inches = nullptr;
    QList<QAction *> m_customSizeActions;
    std::array<QAction *, 3> m_zoomActions{};
    QLabel *m_hint = nullptr;
};

// The page of the designer: the rulers and the schematic page, drawn from
// pictures made once per change, with the selection handles and the rubber
// frame of a drag drawn over them, so that dragging repaints only the
// frame.
class PageCreatorCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit PageCreatorCanvas(PageCreator &creator);

    // The page changed: make its pictures again.
    void pageChanged();
    // The frame drawn while dragging, in page pixels; nothing to remove it.
    void setRubberFrame(const std::optional<LayoutRect> &frame);
    const std::optional<LayoutRect> &rubberFrame() const { return m_rubber; }
    // How many times the page picture was made (tests check that a drag
    // does not make it again).
    int pageRenders() const { return m_renders; }
    const QImage &pageImage() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect frameArea(const LayoutRect &r) const;

    PageCreator &m_creator;
    QImage m_page;
    QImage m_top;
    QImage m_left;
    std::optional<LayoutRect> m_rubber;
    int m_renders = 0;
};

} // namespace gw
