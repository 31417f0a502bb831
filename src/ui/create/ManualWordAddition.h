#pragma once

#include "core/create/ManualPlacement.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace gw {

class ManualWordAddition;
class PuzzleSession;

// The puzzle picture of the manual window: the finished grid with the
// letters typed so far, the end squares in light blue and the selected
// square framed. The mouse opens squares and the keyboard types into the
// selected one; the window decides what a square takes.
class ManualGridView : public QWidget
{
    Q_OBJECT

public:
    explicit ManualGridView(ManualWordAddition &window, QWidget *parent = nullptr);

    // A side in lines of the window's text.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    ManualWordAddition &m_window;
};

// "Manual Word Addition": letters typed into the empty squares of a
// finished puzzle. On OK every new run of two or more letters becomes an
// entry (its clue and letter case asked in "Add A Clue"), the entries are
// numbered again and the puzzle is saved through the session at its record
// number. Squares that held letters, lie outside the shape or end a word
// take no letters. The window works on its own copy of the session's
// current record; Cancel changes nothing.
class ManualWordAddition : public QDialog
{
    Q_OBJECT

public:
    ManualWordAddition(PuzzleSession &session, QWidget *parent = nullptr);

    // Runs the window on the session's current record; true when words were
    // added and saved. A puzzle that was never created has no grid to add
    // to and is refused with a message.
    static bool addTo(PuzzleSession &session, QWidget *parent = nullptr);

    const PuzzleRecord &record() const { return m_record; }
    const ManualPlacement::CellSet &endSquares() const { return m_ends; }

    // The picture's geometry: the side of a square, the square under a
    // point of the picture (0 outside the puzzle) and a square's place.
    int cellSize() const;
    int squareAt(QPoint point) const;
    QRect squareRect(int cell) const;
    bool acceptsLetter(int cell) const;

    // The letter box: opened over a square that takes letters; Accept
    // stores its letter (an empty box empties the square) and closes it,
    // or refuses a character other than A to Z and keeps it open; Reject
    // closes it and empties the square.
    void openLetterBox(int cell);
    bool isLetterBoxOpen() const;
    bool acceptLetter();
    void rejectLetter();

    // The keyboard: the selected square and the direction typing moves on
    // in. A letter key types into the selected square and moves on,
    // Backspace empties it (or the square before) and Delete empties it.
    int selectedSquare() const { return m_selected; }
    bool typingAcross() const { return m_across; }
    void selectSquare(int cell);
    void moveSelection(int rows, int columns);
    void typeIntoSelection(const QString &text);
    void clearSelection(bool stepBack);
    void toggleDirection() { m_across = !m_across; }

    // OK: the new words become entries and the puzzle is saved; true when
    // the window closed (saved, or nothing to add). The window stays open
    // when a letter is refused, a clue is abandoned, the record cannot hold
    // the words or saving fails (the additions stay, and OK saves them).
    bool addWords();
    // Whether OK saved the puzzle.
    bool saved() const { return m_saved; }

    // For tests.
    ManualGridView *picture() const { return m_picture; }
    QLineEdit *letterBox() const { return m_letterBox; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *rejectButton() const { return m_reject; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public Q_SLOTS:
    // Escape closes the letter box while it is open, else the window.
    void reject() override;

private:
    friend class ManualGridView;
    void pressSquare(int cell);
    void releaseSquare(int cell);
    // Stores the letter box's content; false (box kept open) when refused.
    bool commitLetterBox(bool emptyClears);
    void hideLetterBox();
    void setSquare(int cell, std::uint8_t value);

    PuzzleSession &m_session;
    PuzzleRecord m_start; // the grid as it was when the window opened
    PuzzleRecord m_record;
    ManualPlacement::CellSet m_ends;
    int m_open = 0; // the square of the letter box
    int m_pressed = 0;
    int m_selected = 0;
    bool m_across = true;
    bool m_unsaved = false; // entries added by an OK whose save failed
    bool m_saved = false;
    ManualGridView *m_picture = nullptr;
    QLineEdit *m_letterBox = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_reject = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace gw
