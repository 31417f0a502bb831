#pragma once

#include "core/shapes/ShapeBoard.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace gw {

class PuzzleSession;
class ShapeBoardView;

// The "Shape Creator": draws one shape on a board of squares and saves it
// into the shapes library, as a new shape (New, Copy) or over the shape it
// was opened on (Modify). Modify and Copy start from the session's shape
// buffer.
class ShapeEditor : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { New, Modify, Copy };

    // `record` is the shape to overwrite in Modify mode.
    ShapeEditor(PuzzleSession &session, Mode mode, qint64 record = -1, QWidget *parent = nullptr);
    ~ShapeEditor() override;

    // Whether the shape was saved, and its record number.
    bool saved() const { return m_saved; }
    qint64 savedRecord() const { return m_savedRecord; }

    // Commands (the buttons).
    bool save();
    void shift(ShiftDirection direction);
    void reverse();
    void undo();
    // Applies the typed width or height; false (after saying why) when it is
    // not 5..49.
    bool applyWidth();
    bool applyHeight();

    // For tests.
    const ShapeBoard &board() const { return m_board; }
    ShapeBoardView *boardView() const { return m_view; }
    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *widthEdit() const { return m_width; }
    QLineEdit *heightEdit() const { return m_height; }
    QPushButton *undoButton() const { return m_undo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool applySize(QLineEdit *edit, bool width);
    void showSize();
    void boardChanged();
    bool typedAccepts(BoardCell cell) const;

    PuzzleSession &m_session;
    Mode m_mode;
    qint64 m_record;
    ShapeBoard m_board;
    ShapeBoardView *m_view = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_save = nullptr;
    bool m_saved = false;
    qint64 m_savedRecord = -1;
    bool m_checkingSize = false;
};

} // namespace gw
