/*
 * Shows the fits of a run, up to SlotCount of them, as pictures two by two, with the included and
 * excluded words of the selected fit, and saves the chosen fit through PuzzleSession.
 * FitPictureView paints one fit centred in its room and emits clicked on a left press or on
 * gaining focus, and doubleClicked on a left double-click or Space. FitChooser maps clicked to
 * selectSlot and doubleClicked to showEnlarged, which opens an EnlargedFitView. Slot 0 is selected
 * once the window state is restored, and Save stays off until a filled slot is selected.
 * savePuzzle asks before saving a fit that leaves words out, and on a save error it reports the
 * error and rejects.
 */
#include "ui/create/FitChooser.h"
#include "ui/common/HelpPages.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/create/FitSlots.h"
#include "core/program/ProgramVersion.h"
#include "core/render/FitPicture.h"
#include "core/text/FormatNumber.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

// The sides of the pictures in lines of the window's text: a fit of the
// usual 15 x 15 squares shows its letters in the text's size, the enlarged
// view at twice that.
constexpr int PictureLines = 13;
// The enlarged view's side: at a text height of 16 pixels, 28 lines give 448 pixels.
constexpr int EnlargedLines = 28;
// The smallest side a picture may shrink to, in the same lines.
constexpr int SmallestLines = 6;

// A window's preferred size, as far as its screen holds it: on a small
// screen the pictures shrink rather than run off it.
QSize sizeOnScreen(const QWidget *window)
{
    // A window not yet on a screen is measured against the primary screen.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window->sizeHint();
    // Capped at nine tenths of the free area: on a 1000 x 800 area, at most 900 x 720.
    return window->sizeHint().boundedTo(screen->availableGeometry().size() * 9 / 10);
}

// The texts start with their own space: 1 gives "1 Included Word", 3 gives "3 Included Words".
QString countText(int count, const QString &one, const QString &many)
{
    return formatNumber(count) + (count == 1 ? one : many);
}

} // namespace

FitPictureView::FitPictureView(bool enlarged, QWidget *parent)
    : QWidget(parent)
    , m_enlarged(enlarged)
{
    // The pictures take the room the window gives them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize FitPictureView::sizeHint() const
{
    // At a text height of 16 pixels, a normal picture asks for 208 x 208 and an enlarged one for
    // 448 x 448.
    const int side = fontMetrics().height() * (m_enlarged ? EnlargedLines : PictureLines);
    return {side, side};
}

QSize FitPictureView::minimumSizeHint() const
{
    const int side = fontMetrics().height() * SmallestLines;
    return {side, side};
}

void FitPictureView::setFit(const std::optional<PuzzleRecord> &fit)
{
    // An empty optional leaves only the face colour and, if set, the empty text.
    m_fit = fit;
    update();
}

void FitPictureView::setEmptyText(const QString &text)
{
    m_emptyText = text;
    update();
}

void FitPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(rect(), face);
    // The grid in the middle of whatever room the picture has.
    if (m_fit) {
        const int columns = m_fit->usedGridWidth();
        const int rows = m_fit->usedGridHeight();
        // The cell size comes from the used columns and rows and the room there is. The offset
        // centres the grid, and std::max keeps a grid wider or taller than the view from starting
        // above or left of its edge.
        const int cell = FitPicture::cellSize(columns, rows, size(), m_enlarged);
        painter.translate(std::max(0, (width() - columns * cell) / 2), std::max(0, (height() - rows * cell) / 2));
    }
    FitPicture::paint(painter, m_fit ? &*m_fit : nullptr, size(), m_enlarged, face);
    // The empty text is drawn only when there is no fit, over the plain face.
    if (!m_fit && !m_emptyText.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
    }
}

void FitPictureView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QWidget::mousePressEvent(event);
}

void FitPictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

// Focus from Tab or from a click selects the fit too; a click may emit clicked twice, which
// selectSlot only repeats.
void FitPictureView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    Q_EMIT clicked();
}

void FitPictureView::keyPressEvent(QKeyEvent *event)
{
    // Space with no modifier opens the enlarged view, as a double-click does; every other key goes
    // to QWidget.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Q_EMIT doubleClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

EnlargedFitView::EnlargedFitView(const PuzzleRecord &fit, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBlowItUp"));
    HelpPages::setTopic(this, HelpTopic::CreatedPuzzle);
    // A view given no caption is titled "Created Puzzle".
    setWindowTitle(caption.isEmpty() ? tr("Created Puzzle") : caption);
    m_picture = new FitPictureView(true, this);
    m_picture->setFit(fit);
    auto *close = new QPushButton(tr("Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    resize(sizeOnScreen(this));
    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The fits are moved in; m_entries is how many rows selectSlot sorts into the two lists.
FitChooser::FitChooser(PuzzleSession &session, FitSlots fits, int entries, int attempts, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_fits(std::move(fits))
    , m_entries(entries)
{
    setObjectName(QStringLiteral("frmCreatedPuzzle"));
    HelpPages::setTopic(this, HelpTopic::CreatedPuzzle);
    setWindowTitle(tr("Created Puzzle"));

    // The fits two by two, best fit top left, each under its name; the
    // pictures share what room the window has.
    auto *fitGrid = new QGridLayout;
    fitGrid->setHorizontalSpacing(fontMetrics().height());
    // Slot k's name goes in row (k / 2) * 2 and its picture in the row under it, in column k % 2:
    // slot 3 has its name in row 2 and its picture in row 3, column 1. Only picture rows stretch.
    for (int k = 0; k < SlotCount; ++k) {
        auto *label = new QLabel(slotName(k), this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        // An empty slot's name is hidden and keeps its room.
        QSizePolicy keepRoom = label->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keepRoom);
        m_labels[std::size_t(k)] = label;
        auto *picture = new FitPictureView(false, this);
        connect(picture, &FitPictureView::clicked, this, [this, k] { selectSlot(k); });
        connect(picture, &FitPictureView::doubleClicked, this, [this, k] { showEnlarged(k); });
        m_pictures[std::size_t(k)] = picture;
        fitGrid->addWidget(label, (k / 2) * 2, k % 2);
        fitGrid->addWidget(picture, (k / 2) * 2 + 1, k % 2);
        fitGrid->setRowStretch((k / 2) * 2 + 1, 1);
        fitGrid->setColumnStretch(k % 2, 1);
    }

    // The lists as wide as a long word; the pictures take the rest.
    const auto list = [this] {
        auto *l = new QListWidget(this);
        // Sorted, so the words show in alphabetical order, not in entry order.
        l->setSortingEnabled(true);
        // Twelve widths of "W", plus a scroll bar and the frame on both sides.
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 12
            + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * l->frameWidth());
        return l;
    };
    m_includedLabel = new QLabel(tr("Included Words"), this);
    m_included = list();
    m_excludedLabel = new QLabel(tr("Excluded Words"), this);
    m_excluded = list();
    m_includedLabel->setBuddy(m_included);
    m_excludedLabel->setBuddy(m_excluded);

    m_save = new QPushButton(tr("&Save Puzzle"), this);
    m_save->setDefault(true);
    // Turned on by selectSlot once a filled slot is selected.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &FitChooser::savePuzzle);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Why the best fit ranks first: its words and then its crossings (a
    // better-knit puzzle) decide.
    m_rank = new QLabel(this);

    auto *left = new QVBoxLayout;
    left->addLayout(fitGrid, 1);
    left->addWidget(m_rank);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    auto *right = new QVBoxLayout;
    right->addWidget(m_includedLabel);
    right->addWidget(m_included, 5);
    right->addWidget(m_excludedLabel);
    right->addWidget(m_excluded, 4);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(sizeOnScreen(this));
    const FitSlots &slots = m_fits;
    // With nothing placed in slot 0, the rank line stays empty.
    if (slots[0].placedCount > 0)
        m_rank->setText(tr("Best Fit: %1").arg(FitQuality::of(slots[0].record).summary()));
    for (int k = 0; k < SlotCount; ++k) {
        // A slot counts as filled when it placed at least one word, the same test holdsFit makes.
        const bool filled = slots[k].placedCount > 0;
        m_pictures[std::size_t(k)]->setFit(filled ? std::optional(slots[k].record) : std::nullopt);
        m_labels[std::size_t(k)]->setVisible(filled);
        // A run of several attempts keeps different fits only: a slot it
        // left empty found no other one.
        m_pictures[std::size_t(k)]->setEmptyText(!filled && attempts > 1 ? noOtherFitText() : QString());
        m_pictures[std::size_t(k)]->setCursor(filled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Tab walks the fits: the one with the focus is selected.
        m_pictures[std::size_t(k)]->setFocusPolicy(filled ? Qt::StrongFocus : Qt::NoFocus);
    }
    // If slot 0 is empty, selectSlot does nothing: no fit is selected and Save stays off.
    WindowStateKeeper::keep(m_session.settings(), this).afterRestoring([this] { selectSlot(0); });
}

bool FitChooser::chooseAndSave(PuzzleSession &session, FitSlots fits, int entries, int attempts, QWidget *parent)
{
    // saved() is true only when savePuzzle wrote the puzzle.
    FitChooser chooser(session, std::move(fits), entries, attempts, parent);
    chooser.exec();
    return chooser.saved();
}

QString FitChooser::noOtherFitText() { return tr("No other fit found"); }

QString FitChooser::slotName(int slot)
{
    switch (slot) {
    case 0:
        return tr("Best Fit");
    case 1:
        return tr("Second Best Fit");
    case 2:
        return tr("Third Best Fit");
    default:
        return tr("Fourth Best Fit");
    }
}

// The bounds test also turns away m_selected while it is still -1.
bool FitChooser::holdsFit(int slot) const { return slot >= 0 && slot < SlotCount && m_fits[slot].placedCount > 0; }

void FitChooser::selectSlot(int slot)
{
    if (!holdsFit(slot))
        return;
    // Only one name is marked at a time: the previous one loses its fill.
    if (m_selected >= 0)
        m_labels[std::size_t(m_selected)]->setAutoFillBackground(false);
    m_selected = slot;
    QLabel *label = m_labels[std::size_t(slot)];
    QPalette marked = label->palette();
    // The name is marked by filling its background in red through the Window role.
    marked.setColor(QPalette::Window, Qt::red);
    label->setPalette(marked);
    label->setAutoFillBackground(true);

    const FitSlots::Slot &fit = m_fits[slot];
    m_included->clear();
    m_excluded->clear();
    // Entries are numbered from 1, the used flags from 0: entry 1 is used[0].
    for (int i = 1; i <= m_entries; ++i) {
        if (fit.used[std::size_t(i - 1)]) {
            m_included->addItem(fit.record.word(i));
            continue;
        }
        // Every word left out is named, with why: a row with a clue and no
        // word is named by its clue.
        const QString word = fit.record.word(i);
        // A row with the clue "Big cat" and a blank word is listed as "(no word) Big cat".
        auto *item = new QListWidgetItem(word.trimmed().isEmpty() ? tr("(no word) %1").arg(fit.record.clue(i)) : word);
        item->setToolTip(word.trimmed().isEmpty()
                ? tr("A clue without a word has no letters to place.")
                : tr("This fit has no place where the word crosses the words placed."));
        m_excluded->addItem(item);
    }
    m_includedLabel->setText(countText(m_included->count(), tr(" Included Word"), tr(" Included Words")));
    m_excludedLabel->setText(countText(m_excluded->count(), tr(" Excluded Word"), tr(" Excluded Words")));
    m_save->setEnabled(true);
    // Repaints the dialog so that paintEvent draws the red frame around the new selection.
    update();
}

void FitChooser::showEnlarged(int slot)
{
    if (!holdsFit(slot))
        return;
    EnlargedFitView view(m_fits[slot].record, slotName(slot), this);
    // When set, m_runEnlarged is given the view instead of the view running its own loop.
    if (m_runEnlarged)
        m_runEnlarged(view);
    else
        view.exec();
}

bool FitChooser::savePuzzle()
{
    if (!holdsFit(m_selected))
        return false;
    bool write = true;
    // Only a fit that leaves words out needs the Yes answer; any other fit is saved without
    // asking.
    if (m_excluded->count() > 0) {
        // The question names the words the puzzle would be saved without.
        QStringList names;
        for (int i = 0; i < m_excluded->count(); ++i)
            names << m_excluded->item(i)->text();
        write = UiServices::show(this, tr("Warning"),
                    tr("One or more words did not fit into the puzzle.  Save Puzzle anyway?")
                        + QStringLiteral("\r\n\r\n") + tr("Left out: %1.").arg(names.join(QStringLiteral(", "))),
                    MessageIcon::Warning, MessageButtons::YesNo)
            == MessageAnswer::Yes;
    }
    if (!write)
        return false;
    PuzzleRecord chosen;
    // The selected slot is copied into a fresh record, labelled with the program's version.
    FitSlots::applyFit(m_fits[m_selected], chosen, versionLabel(currentProgramVersion()));
    const auto written = m_session.save(chosen, true);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("Unable to save puzzle due to the following error:\r\n") + written.error().message, MessageIcon::Error);
        // After a failed save the dialog closes rejected, and saved() stays false.
        reject();
        return false;
    }
    // Set before accept(), so chooseAndSave sees it once exec returns.
    m_saved = true;
    accept();
    return true;
}

void FitChooser::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_selected < 0)
        return;
    // A red frame two pixels outside the selected picture.
    QPainter painter(this);
    QPen pen(Qt::red);
    pen.setWidth(2);
    painter.setPen(pen);
    // The pictures are children of the dialog, so their geometry is in the dialog's coordinates,
    // which the painter uses.
    const QRect picture = m_pictures[std::size_t(m_selected)]->geometry();
    painter.drawRect(picture.adjusted(-2, -2, 1, 1));
}

} // namespace gw
