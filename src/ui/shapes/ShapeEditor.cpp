/*
 * Edits a ShapeBoard in a modal window, with a grid view of the board beside title, width and
 * height boxes, shift arrows, Reverse and Undo. The board starts blank in New mode and from the
 * session's shape buffer in the other modes. A size box is applied to the board on Enter or when
 * it loses focus; an invalid value shows an error and returns focus to that box. Save applies both
 * sizes and names the board. It then replaces the record in Modify mode, or adds a new one
 * otherwise, keeps the record number and accepts; the caller reads saved() and savedRecord().
 */
#include "ui/shapes/ShapeEditor.h"
#include "ui/common/HelpPages.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/shapes/ShapeLibrary.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/shapes/ShapeViews.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace gw {

namespace {

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

ShapeEditor::ShapeEditor(PuzzleSession &session, Mode mode, qint64 record, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_mode(mode)
    , m_record(record)
    , m_board(mode == Mode::New ? ShapeBoard::newShape() : session.shapeBuffer())
{
    setObjectName(QStringLiteral("frmCreateShapes"));
    HelpPages::setTopic(this, HelpTopic::ShapeEditor);
    setWindowTitle(tr("Shape Creator"));

    m_view = new ShapeBoardView(m_board, this);
    // The view checks each cell against the sizes typed in the boxes, which can differ from the
    // board's size until they are applied.
    m_view->setAcceptsCell([this](BoardCell cell) { return typedAccepts(cell); });
    // Any drawing disables Undo. A fill leaves it enabled only when the board reports it can undo.
    connect(m_view, &ShapeBoardView::drawn, this, [this] { m_undo->setEnabled(false); });
    connect(m_view, &ShapeBoardView::filled, this, [this] { m_undo->setEnabled(m_board.canUndo()); });

    m_title = new QLineEdit(this);
    // The record's name field: a shorter limit would cut the name of a copy
    // or of an imported shape as soon as the window opens.
    m_title->setMaxLength(ShapeRecordFormat::NameCap);
    m_title->setText(m_board.shape().name());
    const auto sizeEdit = [this] {
        auto *edit = new QLineEdit(this);
        // Two digits cover every size the error messages allow, 5 to 49.
        edit->setMaxLength(2);
        // Width of four zeros plus 12 pixels of room.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        edit->installEventFilter(this);
        return edit;
    };
    m_width = sizeEdit();
    m_height = sizeEdit();
    auto *form = new QFormLayout;
    form->addRow(tr("&Title"), m_title);
    form->addRow(tr("&Width"), m_width);
    form->addRow(tr("H&eight"), m_height);

    const auto arrow = [this](Qt::ArrowType type, const QString &tip, ShiftDirection direction) {
        auto *button = new QToolButton(this);
        button->setArrowType(type);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setFixedSize(32, 28);
        connect(button, &QToolButton::clicked, this, [this, direction] { shift(direction); });
        return button;
    };
    QToolButton *left = arrow(Qt::LeftArrow, tr("Shift Left"), ShiftDirection::Left);
    QToolButton *up = arrow(Qt::UpArrow, tr("Shift Up"), ShiftDirection::Up);
    QToolButton *right = arrow(Qt::RightArrow, tr("Shift Right"), ShiftDirection::Right);
    QToolButton *down = arrow(Qt::DownArrow, tr("Shift Down"), ShiftDirection::Down);
    auto *arrows = new QGridLayout;
    arrows->setSpacing(2);
    arrows->addWidget(up, 0, 1);
    arrows->addWidget(left, 1, 0);
    arrows->addWidget(right, 1, 2);
    arrows->addWidget(down, 2, 1);
    arrows->setColumnStretch(3, 1);

    auto *reverseButton = new QPushButton(tr("&Reverse"), this);
    connect(reverseButton, &QPushButton::clicked, this, [this] { reverse(); });
    m_undo = new QPushButton(tr("&Undo"), this);
    m_undo->setEnabled(false);
    connect(m_undo, &QPushButton::clicked, this, [this] { undo(); });
    m_save = new QPushButton(tr("&Save"), this);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    // A click on Cancel leaves the focus where it is, so a half-typed size
    // is not checked on the way out.
    cancel->setFocusPolicy(Qt::TabFocus);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Save stays the only default button, so Enter pressed outside the size boxes saves.
    for (QPushButton *b : {reverseButton, m_undo, cancel})
        b->setAutoDefault(false);

    auto *side = new QVBoxLayout;
    side->addLayout(form);
    side->addSpacing(12);
    side->addWidget(boldLabel(tr("Shift Grid"), this));
    side->addLayout(arrows);
    side->addSpacing(12);
    side->addWidget(boldLabel(tr("Adjust Grid"), this));
    auto *adjust = new QHBoxLayout;
    adjust->addWidget(reverseButton);
    adjust->addWidget(m_undo);
    side->addLayout(adjust);
    side->addSpacing(12);
    side->addWidget(new QLabel(tr("Left Click To Toggle"), this));
    side->addWidget(new QLabel(tr("Right Click To Fill"), this));
    side->addStretch(1);
    auto *finish = new QHBoxLayout;
    finish->addWidget(m_save);
    finish->addWidget(cancel);
    side->addLayout(finish);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 0, Qt::AlignTop);
    layout->addSpacing(6);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_title, m_width);
    setTabOrder(m_width, m_height);
    setTabOrder(m_height, left);
    setTabOrder(left, up);
    setTabOrder(up, right);
    setTabOrder(right, down);
    setTabOrder(down, reverseButton);
    setTabOrder(reverseButton, m_undo);
    setTabOrder(m_undo, m_save);
    setTabOrder(m_save, cancel);

    showSize();
    m_title->setFocus();
    WindowStateKeeper::keep(m_session.settings(), this);
}

ShapeEditor::~ShapeEditor() = default;

bool ShapeEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // Only the two size boxes are handled here; all other widgets get the default filtering.
    if (!edit || (edit != m_width && edit != m_height))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter applies the size; it does not save.
            applySize(edit, edit == m_width);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_checkingSize) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup does not apply the size; only moving
        // focus within the window does.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            applySize(edit, edit == m_width);
    }
    return QDialog::eventFilter(watched, event);
}

bool ShapeEditor::applyWidth() { return applySize(m_width, true); }
bool ShapeEditor::applyHeight() { return applySize(m_height, false); }

bool ShapeEditor::applySize(QLineEdit *edit, bool width)
{
    const auto size = ShapeBoard::parseSize(edit->text());
    if (!size) {
        // Stays true until the deferred refocus below has run.
        m_checkingSize = true;
        UiServices::show(this, tr("Error"),
            width ? tr("Width must be between 5 and 49.  Please re-enter width.")
                  : tr("Height must be between 5 and 49.  Please re-enter height."),
            MessageIcon::Error);
        // Back to the box once the focus change that led here is over.
        QTimer::singleShot(0, edit, [this, edit] {
            edit->setFocus();
            edit->selectAll();
            m_checkingSize = false;
        });
        return false;
    }
    // The view is redrawn only when the board reports a change; entering the current width again
    // leaves it alone.
    if (width ? m_board.setWidth(*size) : m_board.setHeight(*size))
        m_view->boardChanged();
    return true;
}

void ShapeEditor::showSize()
{
    m_width->setText(QString::number(m_board.shape().width()));
    m_height->setText(QString::number(m_board.shape().height()));
}

bool ShapeEditor::typedAccepts(BoardCell cell) const
{
    // toInt gives 0 for text that is not a number, so an empty or non-numeric box accepts no cell.
    return cell.row >= 1 && cell.column >= 1 && cell.row <= m_height->text().trimmed().toInt()
        && cell.column <= m_width->text().trimmed().toInt();
}

void ShapeEditor::boardChanged()
{
    m_view->boardChanged();
    m_undo->setEnabled(m_board.canUndo());
}

void ShapeEditor::shift(ShiftDirection direction)
{
    m_board.shift(direction);
    boardChanged();
}

void ShapeEditor::reverse()
{
    m_board.reverse();
    boardChanged();
}

void ShapeEditor::undo()
{
    // The size boxes are rewritten from the board only when undo() reports true. The view and the
    // Undo button are refreshed in either case.
    if (m_board.undo())
        showSize();
    boardChanged();
}

bool ShapeEditor::save()
{
    // Height is checked before width. A failure shows that box's error and stops the save before
    // anything is written.
    if (!applyHeight() || !applyWidth())
        return false;
    // Trimmed and then cut to NameCap, the same limit as the title box.
    m_board.setName(m_title->text().trimmed().left(ShapeRecordFormat::NameCap));
    const ShapeLibrary library = ShapeLibrary::inFolder(m_session.settings().dataFolder());
    // Modify overwrites m_record and reports that same number; New and Copy report the number that
    // add() returns.
    FileResult<qint64> written = m_mode == Mode::Modify
        ? library.replace(m_record, m_board.shape()).map([this] { return m_record; })
        : library.add(m_board.shape());
    if (!written) {
        UiServices::show(this, tr("Save Error"),
            tr("The shape could not be saved due to the following error:\r\n") + written.error().message
                + tr("\r\n\r\nPlease make sure that the disk and file are not write protected\r\n"
                     "and that the disk is not full."),
            MessageIcon::Error);
        return false;
    }
    // Set before accept() so the chooser can read them once exec() returns.
    m_saved = true;
    m_savedRecord = *written;
    accept();
    return true;
}

} // namespace gw
