#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace gw {

// The main window's picture of the selected puzzle: its title, its grid (the
// letters of a created puzzle; the shape's squares, white, of one never
// created) and a few lines on its size and words. Without a puzzle it says
// how to make one.
class PuzzlePreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PuzzlePreviewPane(QWidget *parent = nullptr);

    void showPuzzle(const std::optional<PuzzleRecord> &puzzle);
    // A puzzle that could not be read: the reason instead of the picture.
    void showProblem(const QString &text);

    const std::optional<PuzzleRecord> &puzzle() const { return m_puzzle; }
    const QString &titleText() const { return m_titleText; }
    QLabel *detailsLabel() const { return m_details; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the grid is drawn: between the title and the details.
    QRect pictureRect() const;
    void setTitle(const QString &text);

    std::optional<PuzzleRecord> m_puzzle;
    QString m_titleText;
    QLabel *m_title;
    QLabel *m_details;
};

} // namespace gw
