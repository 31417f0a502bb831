#pragma once

#include "core/play/PlayBoard.h"

#include <QWidget>

#include <vector>

namespace gw {

// The grid being solved: squares in the puzzle's shape with their numbers,
// the letters typed, the current word and square, wrong and revealed
// letters. Keys and clicks go to the board; the view repaints and tells
// the window through changed().
class PlayGridView : public QWidget
{
    Q_OBJECT

public:
    explicit PlayGridView(QWidget *parent = nullptr);

    void setBoard(PlayBoard *board);
    // The smallest square side in pixels (zoom).
    void setMinimumSquare(int pixels);
    // Stops taking letters (the puzzle was solved or given up).
    void setFinished(bool finished);

    // The square side and the grid's top-left corner as painted now.
    int squareSide() const;
    QPoint origin() const;
    // The cell under a point, or 0.
    int cellAt(const QPoint &point) const;
    QRect squareRect(int cell) const;
    // The cursor's square (0 with no puzzle), whether a square takes a
    // letter, and every such square row by row (screen readers).
    int cursorCell() const;
    bool isLetterSquare(int cell) const;
    std::vector<int> letterSquares() const;
    // What a screen reader says about a square.
    QString describeSquare(int cell) const;

    // Repaints and announces the board after a change made elsewhere.
    void refresh() { announce(false); }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The board changed by a key or a click; `typed` when a letter went in.
    void changed(bool typed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void announce(bool typed);

    PlayBoard *m_board = nullptr;
    int m_minimumSquare = 22;
    bool m_finished = false;
};

} // namespace gw
