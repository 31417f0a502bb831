#include "ui/create/FitChooser.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "core/create/FitSlots.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleSession.h"
#include "core/render/FitPicture.h"
#include "core/text/FormatNumber.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace gw {

namespace {

constexpr QSize PictureSize(191, 183);
constexpr QSize EnlargedSize(411, 411);

// Where slot k's label and picture are: two by two, best fit top left.
QPoint picturePos(int slot) { return {8 + (slot % 2) * 199, 26 + (slot / 2) * 209}; }

QString countText(int count, const QString &one, const QString &many)
{
    return formatNumber(count) + (count == 1 ? one : many);
}

} // namespace

FitPictureView::FitPictureView(bool enlarged, QWidget *parent)
    : QWidget(parent)
    , m_enlarged(enlarged)
{
    setFixedSize(enlarged ? EnlargedSize : PictureSize);
}

void FitPictureView::setFit(const std::optional<PuzzleRecord> &fit)
{
    m_fit = fit;
    update();
}

void FitPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FitPicture::paint(painter, m_fit ? &*m_fit : nullptr, size(), m_enlarged, palette().color(QPalette::Button));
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

void FitPictureView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    Q_EMIT clicked();
}

void FitPictureView::keyPressEvent(QKeyEvent *event)
{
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
    setWindowTitle(caption.isEmpty() ? tr("Created Puzzle") : caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(420, 445);
    m_picture = new FitPictureView(true, this);
    m_picture->move(4, 4);
    m_picture->setFit(fit);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setGeometry(172, 417, 75, 25);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

FitChooser::FitChooser(PuzzleSession &session, FitSlots fits, int entries, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_fits(std::move(fits))
    , m_entries(entries)
{
    setObjectName(QStringLiteral("frmCreatedPuzzle"));
    HelpPages::setTopic(this, HelpTopic::CreatedPuzzle);
    setWindowTitle(tr("Created Puzzle"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(594, 454);

    QFont bold = font();
    bold.setBold(true);
    for (int k = 0; k < SlotCount; ++k) {
        auto *label = new QLabel(slotName(k), this);
        label->setObjectName(QStringLiteral("lblFit%1").arg(k + 1));
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(QRect(picturePos(k) - QPoint(0, 18), QSize(PictureSize.width(), 16)));
        m_labels[std::size_t(k)] = label;
        auto *picture = new FitPictureView(false, this);
        picture->setObjectName(QStringLiteral("imgFit%1").arg(k + 1));
        picture->move(picturePos(k));
        connect(picture, &FitPictureView::clicked, this, [this, k] { selectSlot(k); });
        connect(picture, &FitPictureView::doubleClicked, this, [this, k] { showEnlarged(k); });
        m_pictures[std::size_t(k)] = picture;
    }

    const auto list = [this](const QString &name, int top, int height) {
        auto *l = new QListWidget(this);
        l->setObjectName(name);
        l->setSortingEnabled(true);
        l->setGeometry(410, top, 176, height);
        return l;
    };
    m_includedLabel = new QLabel(tr("Included Words"), this);
    m_includedLabel->setGeometry(410, 8, 176, 16);
    m_included = list(QStringLiteral("lstIncluded"), 26, 183);
    m_excludedLabel = new QLabel(tr("Excluded Words"), this);
    m_excludedLabel->setGeometry(410, 217, 176, 16);
    m_excluded = list(QStringLiteral("lstExcluded"), 235, 150);
    m_includedLabel->setBuddy(m_included);
    m_excludedLabel->setBuddy(m_excluded);

    m_save = new QPushButton(tr("&Save Puzzle"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setGeometry(410, 393, 85, 25);
    m_save->setDefault(true);
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &FitChooser::savePuzzle);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(501, 393, 85, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Why the best fit ranks first: its words and then its crossings (a
    // better-knit puzzle) decide.
    m_rank = new QLabel(this);
    m_rank->setObjectName(QStringLiteral("lblRank"));
    m_rank->setGeometry(8, 424, 390, 20);
    const FitSlots &slots = m_fits;
    if (slots[0].placedCount > 0)
        m_rank->setText(tr("Best Fit: %1").arg(FitQuality::of(slots[0].record).summary()));
    for (int k = 0; k < SlotCount; ++k) {
        const bool filled = slots[k].placedCount > 0;
        m_pictures[std::size_t(k)]->setFit(filled ? std::optional(slots[k].record) : std::nullopt);
        m_labels[std::size_t(k)]->setVisible(filled);
        m_pictures[std::size_t(k)]->setCursor(filled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Tab walks the fits: the one with the focus is selected.
        m_pictures[std::size_t(k)]->setFocusPolicy(filled ? Qt::StrongFocus : Qt::NoFocus);
    }
}

bool FitChooser::chooseAndSave(PuzzleSession &session, FitSlots fits, int entries, QWidget *parent)
{
    FitChooser chooser(session, std::move(fits), entries, parent);
    chooser.exec();
    return chooser.saved();
}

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

bool FitChooser::holdsFit(int slot) const { return slot >= 0 && slot < SlotCount && m_fits[slot].placedCount > 0; }

void FitChooser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    WindowState(m_session.settings(), this).restore();
    selectSlot(0);
}

void FitChooser::selectSlot(int slot)
{
    if (!holdsFit(slot))
        return;
    if (m_selected >= 0)
        m_labels[std::size_t(m_selected)]->setAutoFillBackground(false);
    m_selected = slot;
    QLabel *label = m_labels[std::size_t(slot)];
    QPalette marked = label->palette();
    marked.setColor(QPalette::Window, Qt::red);
    label->setPalette(marked);
    label->setAutoFillBackground(true);

    const FitSlots::Slot &fit = m_fits[slot];
    m_included->clear();
    m_excluded->clear();
    for (int i = 1; i <= m_entries; ++i)
        (fit.used[std::size_t(i - 1)] ? m_included : m_excluded)->addItem(fit.record.word(i));
    m_includedLabel->setText(countText(m_included->count(), tr(" Included Word"), tr(" Included Words")));
    m_excludedLabel->setText(countText(m_excluded->count(), tr(" Excluded Word"), tr(" Excluded Words")));
    m_save->setEnabled(true);
    update();
}

void FitChooser::showEnlarged(int slot)
{
    if (!holdsFit(slot))
        return;
    EnlargedFitView view(m_fits[slot].record, slotName(slot), this);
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
    if (m_excluded->count() > 0) {
        write = UiServices::show(this, tr("Warning"),
                    tr("One or more words did not fit into the puzzle.  Save Puzzle anyway?"), MessageIcon::Warning,
                    MessageButtons::YesNo)
            == MessageAnswer::Yes;
    }
    if (!write)
        return false;
    PuzzleRecord chosen;
    FitSlots::applyFit(m_fits[m_selected], chosen, versionLabel(currentProgramVersion()));
    const auto written = m_session.save(chosen, true);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("Unable to save puzzle due to the following error:\r\n") + written.error().message, MessageIcon::Error);
        reject();
        return false;
    }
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
    const QRect picture(picturePos(m_selected), PictureSize);
    painter.drawRect(picture.adjusted(-2, -2, 1, 1));
}

void FitChooser::done(int result)
{
    WindowState(m_session.settings(), this).save();
    QDialog::done(result);
}

} // namespace gw
