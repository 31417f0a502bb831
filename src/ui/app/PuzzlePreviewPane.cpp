/*
 * Shows one puzzle as a bold title label, a stretch of room where the widget paints the grid
 * itself, and a details label. showPuzzle and showProblem set the stored record, or clear it, and
 * refresh the labels. paintEvent draws only from the stored record, so after showProblem the
 * picture area stays empty. The size hints are multiples of the font's line height.
 */
#include "ui/app/PuzzlePreviewPane.h"

#include "core/puzzle/PuzzleSummary.h"
#include "core/render/FitPicture.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

PuzzlePreviewPane::PuzzlePreviewPane(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_details(new QLabel(this))
{
    // Bold by its markup, so that the window's label font still applies.
    m_title->setTextFormat(Qt::RichText);
    m_title->setWordWrap(true);
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addStretch(1); // the picture's room, painted by this widget
    layout->addWidget(m_details);
    setAccessibleName(tr("Puzzle preview"));
    // Starts in the "no puzzle" state, so both labels have text before the first showPuzzle call.
    showPuzzle(std::nullopt);
}

void PuzzlePreviewPane::showPuzzle(const std::optional<PuzzleRecord> &puzzle)
{
    m_puzzle = puzzle;
    if (!m_puzzle) {
        setTitle(tr("No puzzle selected"));
        m_details->setText(tr("Select a puzzle in the list, or choose New Puzzle to make one."));
    } else {
        setTitle(m_puzzle->title().trimmed());
        m_details->setText(PuzzleSummary::lines(*m_puzzle).join(QLatin1Char('\n')));
    }
    setAccessibleDescription(m_titleText + QLatin1Char('\n') + m_details->text());
    update();
}

void PuzzlePreviewPane::showProblem(const QString &text)
{
    m_puzzle.reset();
    setTitle(tr("This puzzle cannot be shown"));
    m_details->setText(text);
    update();
}

void PuzzlePreviewPane::setTitle(const QString &text)
{
    m_titleText = text;
    // Escaped so that a title holding "<" or "&" shows as written inside the bold markup.
    m_title->setText(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
}

QSize PuzzlePreviewPane::sizeHint() const
{
    const int line = fontMetrics().height();
    // With a 15-pixel line this gives a 240 x 330 hint. The minimum below gives 120 x 180.
    return {line * 16, line * 22};
}

QSize PuzzlePreviewPane::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 8, line * 12};
}

QRect PuzzlePreviewPane::pictureRect() const
{
    const int margin = fontMetrics().height() / 2;
    const int top = m_title->geometry().bottom() + margin;
    const int bottom = m_details->geometry().top() - margin;
    // QRect's bottom-right corner is inclusive, hence the -1. std::max makes the height zero, not
    // negative, when the labels leave no room between them.
    return QRect(QPoint(margin, top), QPoint(width() - margin - 1, std::max(top, bottom)));
}

void PuzzlePreviewPane::paintEvent(QPaintEvent *)
{
    if (!m_puzzle)
        return;
    QPainter painter(this);
    const QRect room = pictureRect();
    const int columns = m_puzzle->usedGridWidth();
    const int rows = m_puzzle->usedGridHeight();
    const int cell = FitPicture::cellSize(columns, rows, room.size(), false);
    // No room for even one cell, so nothing is drawn.
    if (cell <= 0)
        return;
    // A puzzle never created shows its shape as white squares.
    FitPicture::CellMarks shape;
    if (!m_puzzle->generated()) {
        for (int r = 1; r <= rows; ++r) {
            // Rows and columns count from 1 in the record. Row 2, column 3 sets bit GridSize + 3,
            // and a square is marked when its cell is non-zero.
            for (int c = 1; c <= columns; ++c)
                shape.set(std::size_t((r - 1) * PuzzleRecord::GridSize + c), m_puzzle->cellAt(r, c) != 0);
        }
    }
    painter.setClipRect(room);
    // Centres the grid in the room. When the grid is bigger than the room the offset is clamped at
    // 0, so the grid starts at the top-left and the clip cuts off the rest.
    painter.translate(room.left() + std::max(0, (room.width() - columns * cell) / 2),
        room.top() + std::max(0, (room.height() - rows * cell) / 2));
    // A created puzzle is painted from its own letters. One never created is painted as the marked
    // shape, with each square filled white.
    FitPicture::paint(painter, &*m_puzzle, room.size(), false, palette().color(QPalette::Window),
        m_puzzle->generated() ? nullptr : &shape, Qt::white);
}

} // namespace gw
