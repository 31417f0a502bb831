/*
 * Runs the Manual Word Addition window: ManualGridView paints the window's working record and
 * passes mouse and key events to ManualWordAddition, which holds all the state (selected square,
 * letter-box square, pressed square, typing direction). Letters reach the working record only
 * through setSquare, which checks every square against the grid as it was when the window opened.
 * A square opens its letter box only when a left press and the following release land on the same
 * square that takes letters. OK commits any open box, turns the new runs into entries after one
 * clue dialog each, renumbers them and saves through the session.
 */
#include "ui/create/ManualWordAddition.h"
#include "ui/common/HelpPages.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/render/FitPicture.h"
#include "core/text/Cp1252.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/create/AddClueDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

// Row stride of the square numbers: squares are numbered from 1 along each row of N.
constexpr int N = PuzzleRecord::GridSize;
// The picture's side in lines of the window's text: a puzzle of the usual
// 15 x 15 squares shows its letters at about twice the text's size.
constexpr int PictureLines = 28;

// Both are 1-based: square 1 is row 1, column 1; square N is row 1, column N; square N + 1 is row
// 2, column 1.
int rowOf(int cell) { return (cell - 1) / N + 1; }
int columnOf(int cell) { return (cell - 1) % N + 1; }

} // namespace

ManualGridView::ManualGridView(ManualWordAddition &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    // The picture keeps the side its size hint gives; the window's fixed-size layout then sizes
    // itself to it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tracking delivers move events without a button held, so the cursor follows the square under
    // the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // With input methods off, every key arrives as a key event with its text for keyPressEvent.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QSize ManualGridView::sizeHint() const
{
    int side = fontMetrics().height() * PictureLines;
    // On a small screen the picture leaves room for the buttons and the
    // title bar.
    if (const QScreen *s = screen())
        side = std::min(side, s->availableGeometry().height() - 6 * fontMetrics().height());
    return {side, side};
}

void ManualGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const PuzzleRecord &record = m_window.record();
    FitPicture::paint(painter, &record, size(), false, palette().color(QPalette::Button), &m_window.endSquares());
    // The selected square, framed in the direction's colour while the
    // picture has the keyboard.
    if (const int cell = m_window.selectedSquare(); cell > 0 && hasFocus()) {
        QPen pen(QColor(200, 0, 0));
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_window.squareRect(cell).adjusted(1, 1, -1, -1));
        // A small mark on the side typing moves on to.
        const QRect r = m_window.squareRect(cell);
        // Across puts a 3 x 5 mark at the square's right edge; down puts a 5 x 3 mark at its
        // bottom edge.
        const QRect mark = m_window.typingAcross() ? QRect(r.right() - 4, r.center().y() - 2, 3, 5)
                                                   : QRect(r.center().x() - 2, r.bottom() - 4, 5, 3);
        painter.fillRect(mark, QColor(200, 0, 0));
    }
}

void ManualGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Taking the focus first makes the selection frame show at once, since it is drawn only
        // while the picture has focus.
        setFocus(Qt::MouseFocusReason);
        m_window.pressSquare(m_window.squareAt(event->position().toPoint()));
    }
    QWidget::mousePressEvent(event);
}

void ManualGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_window.releaseSquare(m_window.squareAt(event->position().toPoint()));
    QWidget::mouseReleaseEvent(event);
}

void ManualGridView::mouseMoveEvent(QMouseEvent *event)
{
    const int cell = m_window.squareAt(event->position().toPoint());
    // Arrow outside the puzzle, move cursor over squares that take a letter, forbidden cursor over
    // the rest.
    if (cell == 0)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(m_window.acceptsLetter(cell) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    QWidget::mouseMoveEvent(event);
}

void ManualGridView::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is dropped so keypad arrows count as plain ones; Shift is allowed so shifted
    // letters type, while Ctrl or Alt combinations go on to the dialog.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        m_window.moveSelection(0, -1);
        return;
    case Qt::Key_Right:
        m_window.moveSelection(0, 1);
        return;
    case Qt::Key_Up:
        m_window.moveSelection(-1, 0);
        return;
    case Qt::Key_Down:
        m_window.moveSelection(1, 0);
        return;
    case Qt::Key_Backspace:
        m_window.clearSelection(true);
        return;
    case Qt::Key_Delete:
        m_window.clearSelection(false);
        return;
    case Qt::Key_Space:
        m_window.toggleDirection();
        // toggleDirection repaints nothing itself, and the direction mark must be redrawn.
        update();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Only one printable character goes on; typeIntoSelection decides whether it is a letter.
    if (text.size() == 1 && text[0].isPrint()) {
        m_window.typeIntoSelection(text);
        return;
    }
    // Keys not used here, such as Tab, Enter and Escape, reach the dialog.
    QWidget::keyPressEvent(event);
}

// The selected square is framed only while the picture has the keyboard.
void ManualGridView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ManualGridView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// m_start stays as the session's grid so acceptsLetter still lets letters typed here be changed;
// the end squares are worked out once, from that same grid.
ManualWordAddition::ManualWordAddition(PuzzleSession &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_start(session.record())
    , m_record(session.record())
    , m_ends(ManualPlacement::endSquares(session.record()))
{
    setObjectName(QStringLiteral("frmManualAdd"));
    HelpPages::setTopic(this, HelpTopic::ManuallyAddWords);
    setWindowTitle(tr("Manual Word Addition"));
    setWindowFlags(Qt::Dialog);

    m_picture = new ManualGridView(*this, this);
    m_picture->setToolTip(tr("Click an empty square, or select one with the arrow keys, and type a letter"));

    m_letterBox = new QLineEdit(this);
    m_letterBox->setMaxLength(1);
    m_letterBox->setAlignment(Qt::AlignCenter);
    m_letterBox->hide();

    const auto button = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        // Without auto-default a focused button would take Enter; only OK is the default.
        b->setAutoDefault(false);
        return b;
    };
    m_accept = button(tr("&Accept"));
    m_accept->setDefault(true);
    // A refused letter keeps the box open; the result is not needed here.
    connect(m_accept, &QPushButton::clicked, this, [this] { acceptLetter(); });
    m_reject = button(tr("&Reject"));
    connect(m_reject, &QPushButton::clicked, this, [this] { rejectLetter(); });
    // Accept and Reject show while the letter box is open; the row keeps
    // their room meanwhile.
    for (QPushButton *b : {m_accept, m_reject}) {
        QSizePolicy keepRoom = b->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keepRoom);
        b->hide();
    }
    m_ok = button(tr("OK"));
    connect(m_ok, &QPushButton::clicked, this, [this] { addWords(); });
    m_cancel = button(tr("Cancel"));
    // Cancel leaves the session untouched; the working record is dropped with the window.
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_reject);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addLayout(buttons);
    // As large as the picture and the buttons need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // After the saved geometry is restored the picture takes the focus, so arrow keys and typing
    // work at once.
    WindowStateKeeper::keep(m_session.settings(), this).afterRestoring([this] { m_picture->setFocus(); });
}

bool ManualWordAddition::addTo(PuzzleSession &session, QWidget *parent)
{
    if (!session.record().generated()) {
        UiServices::show(parent, tr("Gridwright Warning"),
            tr("A puzzle has never been generated for this word/clue list. Please create the puzzle first"),
            MessageIcon::Error);
        return false;
    }
    ManualWordAddition window(session, parent);
    // The window runs modally; only a completed save counts as success.
    window.exec();
    return window.saved();
}

void ManualWordAddition::reject()
{
    // Escape with the box open empties the square and closes the box, but keeps the window.
    if (isLetterBoxOpen()) {
        rejectLetter();
        return;
    }
    QDialog::reject();
}

int ManualWordAddition::cellSize() const
{
    // The square side fits the used width and height into the picture's current size.
    return FitPicture::cellSize(m_record.usedGridWidth(), m_record.usedGridHeight(), m_picture->size(), false);
}

int ManualWordAddition::squareAt(QPoint point) const
{
    const int s = cellSize();
    // Without this guard, integer division would map x = -5 to column 1.
    if (s <= 0 || point.x() < 0 || point.y() < 0)
        return 0;
    // With squares of 20 pixels, the point (45, 10) is column 3, row 1: square 3.
    const int column = point.x() / s + 1;
    const int row = point.y() / s + 1;
    if (column > m_record.usedGridWidth() || row > m_record.usedGridHeight())
        return 0;
    return (row - 1) * N + column;
}

QRect ManualWordAddition::squareRect(int cell) const
{
    const int s = cellSize();
    // One pixel wider and taller than a square, so neighbouring rectangles share their grid line.
    return QRect((columnOf(cell) - 1) * s, (rowOf(cell) - 1) * s, s + 1, s + 1);
}

// Judged on m_start, so letters typed in this window never make their own square refuse a change.
bool ManualWordAddition::acceptsLetter(int cell) const { return ManualPlacement::acceptsLetter(m_start, m_ends, cell); }

void ManualWordAddition::pressSquare(int cell)
{
    // Cleared first, so a release opens a box only after a press on a square that takes letters.
    m_pressed = 0;
    if (isLetterBoxOpen()) {
        // An empty box leaves its square as it is here; a refused letter keeps the box open and
        // the press does nothing more.
        if (!commitLetterBox(false))
            return;
        hideLetterBox();
    }
    if (cell > 0)
        selectSquare(cell);
    if (acceptsLetter(cell))
        m_pressed = cell;
}

void ManualWordAddition::releaseSquare(int cell)
{
    // Pressing one square and releasing over another opens nothing.
    if (m_pressed != 0 && cell == m_pressed)
        openLetterBox(cell);
    m_pressed = 0;
}

void ManualWordAddition::openLetterBox(int cell)
{
    if (!acceptsLetter(cell))
        return;
    m_open = cell;
    m_selected = cell;
    // The box is a child of the dialog, so the square's place in the picture is moved into dialog
    // coordinates.
    const QRect square = squareRect(cell).translated(m_picture->pos());
    QFont letterFont = m_letterBox->font();
    // Two points smaller than the grid's letters, but never under 6.
    letterFont.setPointSize(std::max(6, FitPicture::letterPointSize(cellSize()) - 2));
    m_letterBox->setFont(letterFont);
    // The one-pixel shift keeps the box inside the square's grid lines.
    m_letterBox->setGeometry(square.adjusted(1, 1, 0, 0));
    m_letterBox->clear();
    m_letterBox->show();
    m_letterBox->raise();
    m_accept->show();
    m_reject->show();
    m_letterBox->setFocus();
    m_picture->update();
}

bool ManualWordAddition::isLetterBoxOpen() const { return m_open != 0; }

bool ManualWordAddition::acceptLetter()
{
    if (!isLetterBoxOpen())
        return true;
    // Kept before hideLetterBox clears m_open.
    const int cell = m_open;
    if (!commitLetterBox(true))
        return false;
    hideLetterBox();
    m_picture->setFocus();
    // An accepted letter moves the selection on, as a typed one does, so
    // that the next letter typed goes into the next square instead of over
    // this one.
    if (m_record.cell(cell) != ' ' && m_selected == cell)
        moveSelection(m_across ? 0 : 1, m_across ? 1 : 0);
    return true;
}

void ManualWordAddition::rejectLetter()
{
    if (!isLetterBoxOpen())
        return;
    setSquare(m_open, ' ');
    hideLetterBox();
    m_picture->setFocus();
}

bool ManualWordAddition::commitLetterBox(bool emptyClears)
{
    // An empty box is passed on only when emptyClears is set; otherwise the square is left
    // unchanged.
    if (m_letterBox->text().trimmed().isEmpty() && !emptyClears)
        return true;
    const auto value = ManualPlacement::squareValue(m_letterBox->text());
    if (!value) {
        UiServices::show(this, tr("Error"), tr("Puzzle letter must be between A and Z."), MessageIcon::Error);
        // Focused and selected, so the next key replaces the refused character.
        m_letterBox->setFocus();
        m_letterBox->selectAll();
        return false;
    }
    setSquare(m_open, *value);
    return true;
}

void ManualWordAddition::hideLetterBox()
{
    // Cleared first because isLetterBoxOpen depends only on m_open.
    m_open = 0;
    m_letterBox->hide();
    m_accept->hide();
    m_reject->hide();
    m_picture->update();
}

void ManualWordAddition::setSquare(int cell, std::uint8_t value)
{
    // Every letter goes through this check, so squares that take no letters never change.
    if (!acceptsLetter(cell))
        return;
    m_record.setCell(cell, value);
    m_picture->update();
}

void ManualWordAddition::selectSquare(int cell)
{
    // Squares outside the used width and height of the grid are never selected.
    if (cell < 1 || columnOf(cell) > m_record.usedGridWidth() || rowOf(cell) > m_record.usedGridHeight())
        return;
    m_selected = cell;
    m_picture->update();
}

void ManualWordAddition::moveSelection(int rows, int columns)
{
    // The arrow also sets the typing direction: left or right means across, up or down means down.
    if (columns != 0)
        m_across = true;
    else if (rows != 0)
        m_across = false;
    // With nothing selected, the first arrow selects square 1 without moving.
    if (m_selected == 0) {
        selectSquare(1);
        return;
    }
    const int row = rowOf(m_selected) + rows;
    const int column = columnOf(m_selected) + columns;
    // A move past the grid's edge leaves the selection where it was.
    if (row >= 1 && row <= m_record.usedGridHeight() && column >= 1 && column <= m_record.usedGridWidth())
        selectSquare((row - 1) * N + column);
    m_picture->update();
}

void ManualWordAddition::typeIntoSelection(const QString &text)
{
    // Typing with nothing selected starts at square 1.
    if (m_selected == 0)
        selectSquare(1);
    const int cell = m_selected;
    if (cell == 0)
        return;
    const auto value = ManualPlacement::squareValue(text);
    if (!acceptsLetter(cell)) {
        // Typing over a letter of the puzzle that is the same moves on, so
        // a word that crosses another is typed straight through.
        if (value && *value != ' ' && m_record.cell(cell) == *value)
            moveSelection(m_across ? 0 : 1, m_across ? 1 : 0);
        else
            QApplication::beep();
        return;
    }
    // Space or any character other than A to Z is refused with a message.
    if (!value || *value == ' ') {
        UiServices::show(this, tr("Error"), tr("Puzzle letter must be between A and Z."), MessageIcon::Error);
        return;
    }
    setSquare(cell, *value);
    moveSelection(m_across ? 0 : 1, m_across ? 1 : 0);
}

void ManualWordAddition::clearSelection(bool stepBack)
{
    if (m_selected == 0)
        return;
    // Backspace on a square holding a typed letter empties it in place; otherwise it first steps
    // back. Across, after typing C and A, Backspace on the empty square after A moves to A and
    // empties it. At the grid's edge the step does nothing and the current square is emptied.
    const bool holdsTypedLetter = acceptsLetter(m_selected) && m_record.cell(m_selected) != ' ';
    if (stepBack && !holdsTypedLetter)
        moveSelection(m_across ? 0 : -1, m_across ? -1 : 0);
    setSquare(m_selected, ' ');
}

bool ManualWordAddition::addWords()
{
    // An open box is committed first; an empty box leaves its square as it is.
    if (isLetterBoxOpen()) {
        if (!commitLetterBox(false))
            return false;
        hideLetterBox();
    }
    const std::vector<ManualPlacement::Run> runs = ManualPlacement::newRuns(m_record);
    // No new runs and nothing left unsaved: the window closes as accepted, but saved() stays
    // false.
    if (runs.empty() && !m_unsaved) {
        UiServices::show(this, tr("Notice"), tr("No changes to the puzzle were detected."), MessageIcon::Information);
        done(QDialog::Accepted);
        return true;
    }
    // The limits are checked before any clue is asked for.
    if (const auto refusal = ManualPlacement::checkRuns(m_record, runs)) {
        QString text;
        if (refusal->kind == ManualPlacement::Refusal::Kind::TooManyWords) {
            text = tr("A puzzle holds at most %1 words. This puzzle has %2, and the letters typed make %3 new "
                      "words.\r\nPlease remove some of the new letters.")
                       .arg(PuzzleRecord::MaxWords)
                       .arg(ManualPlacement::listedEntries(m_record))
                       .arg(runs.size());
        } else {
            text = tr("A word may be at most %1 letters long; the word starting in row %2, column %3 has %4.\r\n"
                      "Please shorten it.")
                       .arg(PuzzleRecordFormat::WordCap)
                       .arg(rowOf(refusal->start))
                       .arg(columnOf(refusal->start))
                       .arg(refusal->count);
        }
        UiServices::show(this, tr("Error"), text, MessageIcon::Error);
        return false;
    }

    // Entries go into a copy, so abandoning any clue dialog leaves m_record and the typed letters
    // unchanged.
    PuzzleRecord working = m_record;
    for (const ManualPlacement::Run &run : runs) {
        AddClueDialog ask(run.letters, m_session.settings(), this);
        if (ask.exec() != QDialog::Accepted)
            return false;
        ManualPlacement::appendEntry(
            working, run, ManualPlacement::convertCase(run.letters, ask.letterCase()), ask.clue());
    }
    // Renumbering is needed only when entries were appended.
    if (!runs.empty())
        ManualPlacement::renumber(working);
    m_record = working;
    // Keeps the additions marked unsaved, so a later OK with no new runs saves them instead of
    // reporting no changes.
    m_unsaved = true;

    // The current record takes the additions only once they are saved.
    const auto written = m_session.save(m_record, true);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("Could not save puzzle due to the following error:\r\n") + written.error().message, MessageIcon::Error);
        // The window stays open with the additions kept, so OK can try saving again.
        m_picture->update();
        return false;
    }
    m_unsaved = false;
    m_saved = true;
    done(QDialog::Accepted);
    return true;
}

} // namespace gw
