/*
 * Draws a PlayBoard as a grid of squares, turns clicks and keys into board calls, and describes
 * each letter square to screen readers. Geometry is worked out from the widget's size on every
 * call: squareSide picks the largest square that fits, origin centres the grid, and cellAt and
 * squareRect map between points and cells. Every change made here goes through announce, which
 * updates the accessible description, sends a focus event, repaints and emits changed. The board
 * is not owned; setBoard must come before setMinimumSquare for the minimum size to use the board's
 * dimensions. Screen readers reach the squares through a factory that builds a GridAccessible,
 * which keeps one registered SquareAccessible per cell.
 */
#include "ui/play/PlayGridView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <QPointer>
#include <algorithm>
#include <map>

namespace gw {

namespace {

// Fill and ink colours used by paintEvent; the fills and inks override one another in the order
// paintEvent applies them.
const QColor kSquare(Qt::white);
const QColor kWordColor(0xcf, 0xe3, 0xff);
const QColor kCursorColor(0xff, 0xd5, 0x4a);
const QColor kShapeOnly(0xc4, 0xca, 0xd3);
const QColor kLine(0x33, 0x33, 0x33);
const QColor kWrong(0xc6, 0x28, 0x28);
const QColor kRevealed(0x15, 0x65, 0xc0);
const QColor kSeparator(0x75, 0x75, 0x75);
const QColor kSolved(0xdc, 0xf5, 0xdc);

// One square of the grid for screen readers: a cell named by its row,
// column, words and contents.
class SquareAccessible : public QAccessibleInterface
{
public:
    // Holds the view through a QPointer, so a square that outlives the widget reports itself
    // invalid instead of using a dead view; `cell` is the board's cell number.
    SquareAccessible(PlayGridView *view, int cell)
        : m_view(view)
        , m_cell(cell)
    {
    }
    bool isValid() const override { return !m_view.isNull(); }
    // The square has no QObject of its own; every answer it gives is read from the view.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    // Name and Description both give the same describeSquare text; any other text kind, or a
    // destroyed view, gives an empty string.
    QString text(QAccessible::Text t) const override
    {
        if (!m_view || (t != QAccessible::Name && t != QAccessible::Description))
            return {};
        return m_view->describeSquare(m_cell);
    }
    void setText(QAccessible::Text, const QString &) override { }
    // squareRect is in widget coordinates, while accessibility clients expect screen coordinates,
    // so the top-left corner is mapped to global.
    QRect rect() const override
    {
        if (!m_view)
            return {};
        const QRect r = m_view->squareRect(m_cell);
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    // A square counts as focused only while the widget itself has keyboard focus and the cursor
    // stands on this cell.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = m_view && m_view->hasFocus() && m_view->cursorCell() == m_cell;
        return s;
    }
    int cell() const { return m_cell; }

private:
    QPointer<PlayGridView> m_view;
    int m_cell;
};

// The grid for screen readers: a table of its letter squares, row by row,
// the cursor's square being the focused one.
class GridAccessible : public QAccessibleWidget
{
public:
    explicit GridAccessible(PlayGridView *view)
        : QAccessibleWidget(view, QAccessible::Table)
    {
    }
    // Registered square interfaces stay alive until deleteAccessibleInterface is called, so the
    // table removes its own when it goes away.
    ~GridAccessible() override { forget(); }

    // The children are recomputed from the board on every call, so indexes always follow the
    // current puzzle. Index 0 is the first letter square of row 1, and black or shape-only squares
    // are skipped.
    int childCount() const override { return int(cells().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<int> all = cells();
        if (index < 0 || index >= int(all.size()))
            return nullptr;
        return square(all[std::size_t(index)]);
    }
    // Only SquareAccessible children are recognised. A square whose cell is no longer a letter
    // square of the current board gives -1.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *s = dynamic_cast<const SquareAccessible *>(child);
        if (!s)
            return -1;
        const std::vector<int> all = cells();
        const auto at = std::find(all.begin(), all.end(), s->cell());
        return at == all.end() ? -1 : int(at - all.begin());
    }
    // A cursor of 0 means there is no board, and so no focused child.
    QAccessibleInterface *focusChild() const override
    {
        const auto *view = static_cast<PlayGridView *>(widget());
        return view->cursorCell() > 0 ? square(view->cursorCell()) : nullptr;
    }
    // x and y arrive in screen coordinates. cellAt gives 0 outside the grid, and squares that take
    // no letter give no child.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const auto *view = static_cast<PlayGridView *>(widget());
        const int cell = view->cellAt(view->mapFromGlobal(QPoint(x, y)));
        return cell > 0 && view->isLetterSquare(cell) ? square(cell) : nullptr;
    }

private:
    std::vector<int> cells() const { return static_cast<PlayGridView *>(widget())->letterSquares(); }
    // Registers one interface per cell on first use and reuses its id after that. The map's
    // operator[] inserts 0 for an unseen cell, which triggers the registration.
    QAccessibleInterface *square(int cell) const
    {
        auto &id = m_ids[cell];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new SquareAccessible(static_cast<PlayGridView *>(widget()), cell));
        return QAccessible::accessibleInterface(id);
    }
    void forget()
    {
        for (const auto &[cell, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
        m_ids.clear();
    }

    // Mutable because the const lookups fill the cache.
    mutable std::map<int, QAccessible::Id> m_ids;
};

// Qt calls every installed factory with the object's class name. Only the grid view gets a
// GridAccessible; returning nullptr leaves other widgets to Qt's defaults.
QAccessibleInterface *gridAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("gw::PlayGridView") && object && object->isWidgetType())
        return new GridAccessible(static_cast<PlayGridView *>(object));
    return nullptr;
}

} // namespace

PlayGridView::PlayGridView(QWidget *parent)
    : QWidget(parent)
{
    // A function-local static installs the factory once per process, however many views are
    // created.
    static const bool installed = [] {
        QAccessible::installFactory(gridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    // With input methods off, typed characters arrive as plain key events, which keyPressEvent
    // reads through event->text().
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAccessibleName(tr("Puzzle grid"));
}

// The board is not owned. updateGeometry is needed because sizeHint depends on the board's
// dimensions, and announce emits changed(false) so the window refreshes its clue display.
void PlayGridView::setBoard(PlayBoard *board)
{
    m_board = board;
    m_finished = false;
    updateGeometry();
    announce(false);
}

// Cell numbers start at 1; 0 stands for no cell.
int PlayGridView::cursorCell() const { return m_board ? m_board->cursor() : 0; }

bool PlayGridView::isLetterSquare(int cell) const { return m_board && m_board->isLetterCell(cell); }

std::vector<int> PlayGridView::letterSquares() const
{
    std::vector<int> cells;
    if (!m_board)
        return cells;
    for (int row = 1; row <= m_board->rows(); ++row) {
        for (int column = 1; column <= m_board->columns(); ++column) {
            if (m_board->isLetterCell(PlayBoard::cellAt(row, column)))
                cells.push_back(PlayBoard::cellAt(row, column));
        }
    }
    return cells;
}

// Squares are never smaller than 8 px. The minimum size adds 1 px of margin on each side: 15
// columns at 22 px give 332 px. Without a board only the side is stored.
void PlayGridView::setMinimumSquare(int pixels)
{
    m_minimumSquare = std::max(8, pixels);
    if (m_board)
        setMinimumSize(m_board->columns() * m_minimumSquare + 2, m_board->rows() * m_minimumSquare + 2);
    updateGeometry();
    update();
}

void PlayGridView::setFinished(bool finished)
{
    m_finished = finished;
    update();
}

// Asks for at least 36 px per square, so a 15 by 15 grid at the default 22 px hints 542 by 542.
QSize PlayGridView::sizeHint() const
{
    if (!m_board)
        return {400, 400};
    const int side = std::max(m_minimumSquare, 36);
    return {m_board->columns() * side + 2, m_board->rows() * side + 2};
}

// The largest whole-pixel square that fits both ways inside the 1 px margins. In a 500 by 400
// widget with 15 columns and 10 rows this is min(498/15, 398/10) = min(33, 39) = 33. The result is
// never below 1 with a board, and 0 without one.
int PlayGridView::squareSide() const
{
    if (!m_board || m_board->columns() < 1 || m_board->rows() < 1)
        return 0;
    return std::max(1, std::min((width() - 2) / m_board->columns(), (height() - 2) / m_board->rows()));
}

// Centres the grid and keeps it at least 1 px in. Continuing the example: x = (500 - 495)/2 = 2
// and y = (400 - 330)/2 = 35.
QPoint PlayGridView::origin() const
{
    if (!m_board)
        return {};
    const int side = squareSide();
    return {
        std::max(1, (width() - side * m_board->columns()) / 2), std::max(1, (height() - side * m_board->rows()) / 2)};
}

// Inverse of squareRect, with 1-based rows and columns. Points left of or above the origin, or
// past the last row or column, give 0. A side of 0 also means there is no board, so m_board is
// never read then.
int PlayGridView::cellAt(const QPoint &point) const
{
    const int side = squareSide();
    if (side <= 0)
        return 0;
    const QPoint p = point - origin();
    if (p.x() < 0 || p.y() < 0)
        return 0;
    const int column = p.x() / side + 1;
    const int row = p.y() / side + 1;
    if (column > m_board->columns() || row > m_board->rows())
        return 0;
    return PlayBoard::cellAt(row, column);
}

QRect PlayGridView::squareRect(int cell) const
{
    const int side = squareSide();
    const QPoint o = origin();
    return {o.x() + (PlayBoard::columnOf(cell) - 1) * side, o.y() + (PlayBoard::rowOf(cell) - 1) * side, side, side};
}

// Builds text such as "Row 3, column 5, 4 Across, 2 Down, letter A, marked wrong". A word is named
// only when wordAt finds one in that direction, and squares that take no letter give an empty
// string.
QString PlayGridView::describeSquare(int cell) const
{
    if (!m_board || !m_board->isLetterCell(cell))
        return {};
    QStringList parts;
    parts << tr("Row %1, column %2").arg(PlayBoard::rowOf(cell)).arg(PlayBoard::columnOf(cell));
    for (const auto direction : {PlayBoard::Direction::Across, PlayBoard::Direction::Down}) {
        const int w = m_board->wordAt(cell, direction);
        if (w >= 0) {
            const auto &word = m_board->words()[std::size_t(w)];
            parts << (direction == PlayBoard::Direction::Across ? tr("%1 Across") : tr("%1 Down")).arg(word.number);
        }
    }
    const QChar shown = m_board->shown(cell);
    if (m_board->isSeparator(cell))
        parts << tr("separator %1").arg(shown);
    else
        parts << (shown.isNull() ? tr("empty") : tr("letter %1").arg(shown));
    if (m_board->isMarkedWrong(cell))
        parts << tr("marked wrong");
    if (m_board->isRevealed(cell))
        parts << tr("revealed");
    return parts.join(QStringLiteral(", "));
}

// The focus event's child index matches GridAccessible's row-by-row order, so a screen reader
// moves to the cursor's square. The event is sent only while an accessibility client is active.
void PlayGridView::announce(bool typed)
{
    if (m_board) {
        setAccessibleDescription(describeSquare(m_board->cursor()));
        if (QAccessible::isActive()) {
            const std::vector<int> squares = letterSquares();
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(int(std::find(squares.begin(), squares.end(), m_board->cursor()) - squares.begin()));
            QAccessible::updateAccessibility(&focus);
        }
    }
    update();
    Q_EMIT changed(typed);
}

// Paints the window background, then walks every cell. Shape-only squares get a grey fill, other
// squares that take no letter are left as background, and letter squares get a fill, a border, a
// number, a letter and marks.
void PlayGridView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!m_board)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    const int side = squareSide();
    const int current = m_board->currentWord();
    std::vector<int> wordCells;
    if (current >= 0)
        wordCells = m_board->words()[std::size_t(current)].cells;

    QFont numberFont = font();
    // The number font is 28% of the side and the letter font 58%, with floors: a 36 px side gives
    // 10 px and 20 px.
    numberFont.setPixelSize(std::max(7, side * 28 / 100));
    QFont letterFont = font();
    letterFont.setPixelSize(std::max(9, side * 58 / 100));
    letterFont.setBold(true);

    for (int row = 1; row <= m_board->rows(); ++row) {
        for (int column = 1; column <= m_board->columns(); ++column) {
            const int cell = PlayBoard::cellAt(row, column);
            const QRect r = squareRect(cell);
            if (m_board->isShapeSquare(cell)) {
                p.fillRect(r, kShapeOnly);
                continue;
            }
            if (!m_board->isLetterCell(cell))
                continue;
            // Fill priority: solved over cursor over current word over plain white. Once the
            // puzzle is finished only the solved colour shows.
            QColor fill = m_finished ? kSolved : kSquare;
            if (!m_finished && std::find(wordCells.begin(), wordCells.end(), cell) != wordCells.end())
                fill = kWordColor;
            // The cursor colour is paler while the grid lacks keyboard focus.
            if (!m_finished && cell == m_board->cursor())
                fill = hasFocus() ? kCursorColor : kCursorColor.lighter(125);
            p.fillRect(r, fill);
            // The border grows with the square: 1 px up to a side of 55 px, then 2 px at 56 px.
            p.setPen(QPen(kLine, std::max(1, side / 28)));
            // Shrinking by one pixel keeps the outline's right and bottom edges inside the square.
            p.drawRect(r.adjusted(0, 0, -1, -1));

            // A number of 0 means the square carries no clue number.
            if (const int n = m_board->number(cell)) {
                p.setFont(numberFont);
                p.setPen(kLine);
                p.drawText(
                    r.adjusted(std::max(2, side / 14), 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
            }
            const QChar shown = m_board->shown(cell);
            if (!shown.isNull()) {
                p.setFont(letterFont);
                // Ink priority: wrong over separator or revealed over black.
                QColor ink = Qt::black;
                if (m_board->isSeparator(cell))
                    ink = kSeparator;
                else if (m_board->isRevealed(cell))
                    ink = kRevealed;
                if (m_board->isMarkedWrong(cell))
                    ink = kWrong;
                p.setPen(ink);
                // Shifted down by an eighth of the side, which moves it below the clue number.
                p.drawText(r.adjusted(0, side / 8, 0, 0), Qt::AlignCenter, QString(shown));
            }
            // A diagonal stroke from upper right to lower left, inset from the corners.
            if (m_board->isMarkedWrong(cell)) {
                p.setPen(QPen(kWrong, std::max(2, side / 16)));
                p.drawLine(r.topRight() + QPoint(-side / 6, side / 8), r.bottomLeft() + QPoint(side / 6, -side / 8));
            }
            // A filled triangle in the top-right corner marks a revealed letter; its legs are a
            // fifth of the side, at least 4 px.
            if (m_board->isRevealed(cell)) {
                const int t = std::max(4, side / 5);
                const QPoint corner = r.topRight() + QPoint(1, 0);
                p.setPen(Qt::NoPen);
                p.setBrush(kRevealed);
                p.drawPolygon(QPolygon({corner, corner - QPoint(t, 0), corner + QPoint(0, t)}));
                // The brush is reset because drawRect for the following squares would otherwise
                // fill them with it.
                p.setBrush(Qt::NoBrush);
            }
        }
    }
}

// Focus is taken before the hit test, so even a click beside the letter squares sends later keys
// to the grid.
void PlayGridView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const int cell = cellAt(event->position().toPoint());
    if (!m_board || !m_board->isLetterCell(cell))
        return;
    m_board->click(cell);
    announce(false);
}

// QWidget::event uses Tab and Shift+Tab to move focus before keyPressEvent is reached, so they
// have to be caught here. Ctrl and Alt combinations are left to Qt.
bool PlayGridView::event(QEvent *event)
{
    // Tab and Shift+Tab go from clue to clue instead of leaving the grid.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_board && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Backtab and Shift+Tab both go to the previous word.
            if (key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier))
                m_board->previousWord();
            else
                m_board->nextWord();
            announce(false);
            return true;
        }
    }
    return QWidget::event(event);
}

// Arrows move the cursor by (row, column) steps, and Space turns the direction. Once finished,
// editing keys are swallowed. Any other key goes to the board only as a single printable character
// without Ctrl or Alt; everything else reaches the base class, so shortcuts still work. Only an
// accepted letter sets `typed`, which the window uses to test for a solution.
void PlayGridView::keyPressEvent(QKeyEvent *event)
{
    if (!m_board) {
        QWidget::keyPressEvent(event);
        return;
    }
    bool typed = false;
    switch (event->key()) {
    case Qt::Key_Left:
        m_board->arrow(0, -1);
        break;
    case Qt::Key_Right:
        m_board->arrow(0, 1);
        break;
    case Qt::Key_Up:
        m_board->arrow(-1, 0);
        break;
    case Qt::Key_Down:
        m_board->arrow(1, 0);
        break;
    case Qt::Key_Space:
        m_board->toggleDirection();
        break;
    case Qt::Key_Backspace:
        if (m_finished)
            return;
        m_board->backspace();
        break;
    case Qt::Key_Delete:
        if (m_finished)
            return;
        m_board->deleteLetter();
        break;
    default: {
        const QString text = event->text();
        if (m_finished || text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || !text.front().isPrint()) {
            QWidget::keyPressEvent(event);
            return;
        }
        typed = m_board->type(text.front());
        // A letter the board refuses causes no repaint and no changed signal.
        if (!typed)
            return;
    }
    }
    announce(typed);
}

} // namespace gw
