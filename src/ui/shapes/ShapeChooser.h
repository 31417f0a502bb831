#pragma once

#include "core/shapes/ShapeLibrary.h"
#include "ui/shapes/ShapeEditor.h"

#include <QDialog>

#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace gw {

class PuzzleSession;
class ShapePreview;

// The "Shapes" window over the shapes library: the sorted list with a
// picture of the highlighted shape (which is loaded into the session's shape
// buffer), and the commands New, Modify, Copy, Delete, Import and Export.
// In select mode it also picks the puzzle's shape: it starts on the library
// shape equal to the shape buffer, and Select keeps the highlighted shape in
// the buffer; closing without selecting puts the buffer back as it was.
class ShapeChooser : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Library, Select };

    ShapeChooser(PuzzleSession &session, Mode mode, QWidget *parent = nullptr);
    ~ShapeChooser() override;

    // Whether Select was used (the shape buffer then holds the shape).
    bool shapeSelected() const { return m_selected; }

    // How the shape editor is run; by default modally. Returns whether the
    // editor saved. Tests script the editor here.
    using EditorRunner = std::function<bool(ShapeEditor &)>;
    void setEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }

    // Commands.
    void selectShape();
    void newShape();
    void modifyShape();
    void copyShape();
    void deleteShape();
    void importShape();
    void exportShape();

    // For tests.
    QListWidget *shapeList() const { return m_list; }
    ShapePreview *preview() const { return m_preview; }
    QPushButton *selectButton() const { return m_select; }
    QMenu *contextMenu() const { return m_menu; }
    QAction *modifyAction() const { return m_modify; }
    QAction *copyAction() const { return m_copy; }
    QAction *deleteAction() const { return m_delete; }
    // The record number of the highlighted shape, or -1.
    qint64 currentRecord() const;

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills the list and selects the shape to start from, once the window is in its place.
    void fillOnFirstShow();
    ShapeLibrary library() const;
    // Fills the list; false when the file could not be read or is empty.
    bool fillList(const ShapeRecord *lookFor = nullptr, qint64 *firstEqual = nullptr);
    QStringList entryTexts() const;
    void selectRecord(qint64 record);
    void selectRow(int row);
    void loadCurrent();
    void updateCommands();
    void runEditor(ShapeEditor::Mode mode, qint64 record);
    void openContextMenu(const QPoint &pos, bool byMouse);

    PuzzleSession &m_session;
    Mode m_mode;
    ShapeRecord m_bufferBefore;
    QListWidget *m_list = nullptr;
    ShapePreview *m_preview = nullptr;
    QPushButton *m_select = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_modify = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_delete = nullptr;
    EditorRunner m_runEditor;
    bool m_selected = false;
};

} // namespace gw
