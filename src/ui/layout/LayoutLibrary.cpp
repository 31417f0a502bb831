/*
 * Manages the library of saved page layouts and extracts a layout from a puzzle. LayoutLibrary
 * lists the records of the layout file, shows the default in bold and draws a miniature of the
 * selected layout. It runs the new, modify, copy, delete, import, export and extract commands, and
 * each change ends by reloading the whole file and selecting the affected row. Loading waits for
 * firstShown, which runs after the saved window state is restored. In select mode, a Select button
 * stores the selected layout for chooseLayout. ExtractLayoutDialog lists the collection's puzzles
 * and adds one puzzle's layout to the library, reporting the new record.
 */
#include "ui/layout/LayoutLibrary.h"

#include "core/collection/LayoutExtraction.h"
#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/layout/PageLayoutFile.h"
#include "core/render/LayoutMiniature.h"
#include "core/text/Cp1252.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/layout/PageCreator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace gw {

namespace {

// Item data roles: the layout's record number, and whether it is the default.
constexpr int RecordRole = Qt::UserRole;
constexpr int DefaultRole = Qt::UserRole + 1;

// The size of the miniature page.
constexpr QSize kMiniatureSize(245, 228);
// The margin handed to LayoutMiniature::sheet.
constexpr int kMiniatureMargin = 6;

// Draws an entry in two columns: the name at the left, the paper from two
// thirds of the row on; the default entry in bold without its marker.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows are six pixels taller than the default, for spacing.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 6);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Rebuilds the entry from the item's text and data so entryColumns can split it. opt.text
        // is then cleared, so the style draws only the background, selection and focus.
        const LayoutEntry entry{opt.text, index.data(RecordRole).toLongLong(), index.data(DefaultRole).toBool()};
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const EntryColumns columns = entryColumns(entry);
        QFont font = opt.font;
        font.setBold(entry.isDefault);
        painter->save();
        painter->setFont(font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // The paper column starts at two thirds of the row. For example, a row from x 0 to 299
        // puts it at 200; with the text starting at x 4, the name gets 200 - 4 - 4 = 192 pixels.
        // Both widths stop at 0 on narrow rows.
        const int paperLeft = opt.rect.left() + opt.rect.width() * 2 / 3;
        const QRect nameRect(text.left(), text.top(), std::max(paperLeft - text.left() - 4, 0), text.height());
        const QRect paperRect(paperLeft, text.top(), std::max(text.right() - paperLeft, 0), text.height());
        const QFontMetrics metrics(font);
        // Each column is elided at the right to fit its own width.
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(columns.name, Qt::ElideRight, nameRect.width()));
        painter->drawText(paperRect, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(columns.paper, Qt::ElideRight, paperRect.width()));
        painter->restore();
    }
};

// A filled square and its label, one line of the miniature's legend.
QWidget *legendLine(const QColor &color, const QString &text, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *swatch = new QLabel(line);
    QPixmap square(12, 12);
    square.fill(color);
    // Outlines the square with the painter's default black pen.
    QPainter(&square).drawRect(0, 0, 11, 11);
    swatch->setPixmap(square);
    auto *label = new QLabel(text, line);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(swatch);
    layout->addWidget(label, 1);
    return line;
}

const QString kPagFilter = QStringLiteral("Page Layouts (*.PAG)|*.PAG");
const QString kPagExtension = QStringLiteral("PAG");

} // namespace

LayoutLibrary::LayoutLibrary(PuzzleSession &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    build();
}

LayoutLibrary::LayoutLibrary(PuzzleSession &session, const PageLayout &target, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_target(target)
{
    build();
}

LayoutLibrary::~LayoutLibrary() = default;

// Runs the library modally, opened on the current layout, and returns chosenLayout() once it
// closes. In this file only selectLayout fills m_chosen.
std::optional<PageLayout> LayoutLibrary::chooseLayout(
    PuzzleSession &session, const PageLayout &current, QWidget *parent)
{
    LayoutLibrary window(session, current, parent);
    window.exec();
    return window.chosenLayout();
}

// Stores the action by command number so that action(command) can find it; each command is added
// here before it is used.
QAction *LayoutLibrary::addCommand(Command command, const QString &caption)
{
    auto *a = new QAction(caption, this);
    m_actions[std::size_t(command)] = a;
    return a;
}

void LayoutLibrary::build()
{
    setObjectName(QStringLiteral("frmPuzzlePageLayouts"));
    HelpPages::setTopic(this, HelpTopic::PageLayout);
    setWindowTitle(tr("Puzzle Page Layouts"));

    using C = Command;
    // Connects an action's triggered signal to a member slot that takes no arguments.
    const auto on = [this](QAction *a, void (LayoutLibrary::*slot)()) { connect(a, &QAction::triggered, this, slot); };
    on(addCommand(C::New, tr("New")), &LayoutLibrary::newLayout);
    action(C::New)->setToolTip(tr("New Layout"));
    on(addCommand(C::Modify, tr("Modify")), &LayoutLibrary::modifyLayout);
    on(addCommand(C::Copy, tr("Copy")), &LayoutLibrary::copyLayout);
    on(addCommand(C::Delete, tr("Delete")), &LayoutLibrary::deleteLayout);
    on(addCommand(C::SetAsDefault, tr("Set as Default")), &LayoutLibrary::setAsDefault);
    on(addCommand(C::Import, tr("Import")), &LayoutLibrary::importLayout);
    on(addCommand(C::Export, tr("Export")), &LayoutLibrary::exportLayout);
    on(addCommand(C::Extract, tr("Extract")), &LayoutLibrary::extractLayout);
    action(C::Import)->setToolTip(tr("Import Layout"));
    action(C::Export)->setToolTip(tr("Export Layout"));
    action(C::Extract)->setToolTip(tr("Extract Layout From Puzzle"));
    QStyle *s = style();
    action(C::New)->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    action(C::Import)->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    action(C::Export)->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    action(C::Extract)->setIcon(s->standardIcon(QStyle::SP_ArrowDown));

    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setFloatable(false);
    toolbar->setMovable(false);
    QList<QWidget *> toolButtons;
    // Only New, Import, Export and Extract go on the toolbar. The other commands are reached
    // through the context menu, double-clicks and keys.
    for (const C command : {C::New, C::Import, C::Export, C::Extract}) {
        toolbar->addAction(action(command));
        QWidget *button = toolbar->widgetForAction(action(command));
        // Reachable with the Tab key like any button.
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumWidth(64);
        toolButtons << button;
    }

    // Set as Default is first, so it is the entry activated when the menu is opened from the
    // keyboard.
    m_menu = new QMenu(this);
    m_menu->addAction(action(C::SetAsDefault));
    m_menu->addSeparator();
    for (const C command : {C::Modify, C::Copy, C::Delete})
        m_menu->addAction(action(command));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ShapeBox"));
    m_list->setItemDelegate(new EntryDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumWidth(300);
    // The list's filter handles Delete, Shift+F10 and Enter; the miniature's filter handles
    // double-clicks.
    m_list->installEventFilter(this);
    connect(
        m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &pos) { showContextMenu(pos); });
    // The selection, not the current row: a mouse click makes the row
    // current before it selects it, and only a selected entry is shown.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { currentChanged(); });
    // A double-click opens the modify designer only while Modify is enabled.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (action(Command::Modify)->isEnabled())
            action(Command::Modify)->trigger();
    });

    m_miniature = new QLabel(this);
    m_miniature->setFrameShape(QFrame::StyledPanel);
    m_miniature->setAlignment(Qt::AlignCenter);
    // The fixed size is the page plus the frame on both sides; for example, a 1-pixel frame gives
    // 247 by 230.
    const int frame = 2 * m_miniature->frameWidth();
    m_miniature->setFixedSize(kMiniatureSize + QSize(frame, frame));
    m_miniature->installEventFilter(this);
    m_miniatureImage = QImage(kMiniatureSize, QImage::Format_RGB32);

    const LayoutMiniature::Colors colors = LayoutMiniature::Colors::fromSettings(m_session.settings().settings);
    auto *legend = new QGridLayout;
    legend->setHorizontalSpacing(16);
    legend->setVerticalSpacing(4);
    const std::pair<QColor, QString> lines[] = {{colors.puzzle, tr("Puzzle")}, {colors.across, tr("Across")},
        {colors.down, tr("Down")}, {colors.words, tr("Words")}, {colors.title, tr("Title")},
        {colors.bonus, tr("Bonus")}, {colors.shapes, tr("Text, Shapes")}};
    int n = 0;
    for (const auto &[color, text] : lines) {
        // Four rows per column: Puzzle, Across, Down and Words fill the first column, and Title,
        // Bonus and Text, Shapes fill the second.
        legend->addWidget(legendLine(color, text, this), n % 4, n / 4);
        ++n;
    }

    m_select = new QPushButton(tr("&Select"), this);
    m_close = new QPushButton(tr("Close"), this);
    connect(m_select, &QPushButton::clicked, this, &LayoutLibrary::selectLayout);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter chooses in select mode and closes otherwise; Escape closes.
    (isSelectMode() ? m_select : m_close)->setDefault(true);
    // Stays hidden until updateActions finds select mode with a selected row.
    m_select->setVisible(false);

    auto *right = new QVBoxLayout;
    right->addWidget(m_miniature, 0, Qt::AlignHCenter);
    right->addSpacing(8);
    right->addLayout(legend);
    right->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addSpacing(8);
    body->addLayout(right);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Tab order: the list, the toolbar's buttons, then Select and Close.
    QWidget *previous = m_list;
    for (QWidget *button : toolButtons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_select);
    setTabOrder(m_select, m_close);
    m_list->setFocus();

    resize(640, 440);
    updateActions();
    // Layouts are loaded only after the saved window state is restored, in firstShown.
    WindowStateKeeper::keep(m_session.settings(), this).afterRestoring([this] { firstShown(); });
}

QString LayoutLibrary::libraryPath() const
{
    // The library file sits in the settings' data folder.
    return m_session.settings().dataFolder() + QLatin1String(PageLayoutFile::FileName);
}

void LayoutLibrary::firstShown()
{
    AppearanceFonts::apply(this, m_session.settings().settings.appearance);

    const bool read = loadLayouts();
    // Warns both when the file could not be read and when it holds no layouts.
    if (!read || m_layouts.empty()) {
        UiServices::show(this, tr("Warning"), tr("No saved page layouts could be found."), MessageIcon::Warning);
    }
    // Starts on the first row, then moves to the row matching the target layout when
    // matchingRecord gives a record of 0 or more.
    selectPosition(0);
    if (m_target) {
        const qint64 match = matchingRecord(m_layouts, *m_target);
        if (match >= 0)
            selectRecord(match);
    }
    m_list->setFocus();
}

bool LayoutLibrary::loadLayouts()
{
    const auto all = PageLayoutFile(libraryPath()).readAll();
    // A failed read leaves an empty library rather than the previous contents.
    m_layouts = all ? *all : std::vector<PageLayout>{};
    m_entries = layoutEntries(m_layouts, m_session.settings().settings.pageLayouts.defaultPage);
    // Blocks the list's signals while it is cleared and refilled, so currentChanged does not run
    // on a half-built list. Callers select a row afterwards.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const LayoutEntry &e : m_entries) {
        auto *item = new QListWidgetItem(e.text, m_list);
        item->setData(RecordRole, e.record);
        item->setData(DefaultRole, e.isDefault);
    }
    m_hasLayouts = !m_entries.empty();
    updateActions();
    // True only when the file was read, even if it held no layouts.
    return bool(all);
}

void LayoutLibrary::selectPosition(int position)
{
    // With an empty list it still refreshes, so the miniature shows a blank face and Select is
    // hidden.
    if (m_list->count() == 0) {
        currentChanged();
        return;
    }
    // Out-of-range positions are clamped; for example, position 5 in a list left with 5 rows after
    // a delete selects row 4.
    m_list->setCurrentRow(std::clamp(position, 0, m_list->count() - 1));
    currentChanged();
}

void LayoutLibrary::selectRecord(qint64 record)
{
    // A record not in the list gives a negative position and leaves the selection as it is.
    const int position = entryPosition(m_entries, record);
    if (position >= 0)
        selectPosition(position);
}

qint64 LayoutLibrary::selectedRecord() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // Gives -1 when there is no current item, and also when the current row is not selected.
    return item && item->isSelected() ? item->data(RecordRole).toLongLong() : -1;
}

void LayoutLibrary::currentChanged()
{
    const qint64 record = selectedRecord();
    // m_loaded keeps the last layout shown; it is replaced only for a record within m_layouts.
    if (record >= 0 && record < qint64(m_layouts.size()))
        m_loaded = m_layouts[std::size_t(record)];
    drawMiniature();
    updateActions();
}

void LayoutLibrary::drawMiniature()
{
    const LayoutMiniature::Colors colors = LayoutMiniature::Colors::fromSettings(m_session.settings().settings);
    // Draws the loaded layout only while a row is selected; otherwise the image is filled with the
    // face colour.
    if (selectedRecord() >= 0) {
        m_miniatureImage = LayoutMiniature::sheet(kMiniatureSize, kMiniatureMargin, m_loaded, colors);
    } else {
        m_miniatureImage = QImage(kMiniatureSize, QImage::Format_RGB32);
        m_miniatureImage.fill(colors.face);
    }
    m_miniature->setPixmap(QPixmap::fromImage(m_miniatureImage));
}

void LayoutLibrary::updateActions()
{
    using C = Command;
    // New, Import and Extract are never disabled here. The listed commands and Modify follow
    // whether the library has any layouts.
    for (const C command : {C::Copy, C::Delete, C::Export, C::SetAsDefault})
        action(command)->setEnabled(m_hasLayouts);
    action(C::Modify)->setEnabled(m_hasLayouts);
    // Select shows only in select mode with a selected row.
    m_select->setVisible(isSelectMode() && selectedRecord() >= 0);
}

// Shows an error and returns false when no row is selected; each command that works on the
// selected layout starts with this check.
bool LayoutLibrary::requireSelection()
{
    if (selectedRecord() >= 0)
        return true;
    UiServices::show(this, tr("Error"), tr("No page layout selected."), MessageIcon::Error);
    return false;
}

void LayoutLibrary::showContextMenu(const QPoint &pos, bool fromKeyboard)
{
    // A right-click on a row makes that row current before the menu opens.
    if (QListWidgetItem *item = m_list->itemAt(pos)) {
        m_list->setCurrentItem(item);
        currentChanged();
    }
    if (selectedRecord() < 0)
        return;
    QPoint at = pos;
    // When pos is not over a row, the menu opens at the centre of the current row.
    if (!m_list->itemAt(pos) && m_list->currentItem())
        at = m_list->visualItemRect(m_list->currentItem()).center();
    m_menu->popup(m_list->viewport()->mapToGlobal(at));
    // Opened by a key, the menu starts on its first command so that Enter
    // runs it.
    if (fromKeyboard)
        m_menu->setActiveAction(action(Command::SetAsDefault));
}

bool LayoutLibrary::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Delete is consumed even while the command is disabled.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            if (action(Command::Delete)->isEnabled())
                deleteLayout();
            return true;
        }
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QListWidgetItem *item = m_list->currentItem();
            // Shift+F10 opens the menu at the current row's centre, or at the list's origin when
            // there is no current row.
            showContextMenu(item ? m_list->visualItemRect(item).center() : QPoint(), true);
            return true;
        }
        // Enter runs Modify only when it is enabled; otherwise the key goes on to the list as
        // usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && action(Command::Modify)->isEnabled()) {
            action(Command::Modify)->trigger();
            return true;
        }
    }
    // Double-clicks on the miniature are always consumed, but they run Modify only when a row is
    // selected.
    if (watched == m_miniature && event->type() == QEvent::MouseButtonDblClick) {
        if (selectedRecord() >= 0 && action(Command::Modify)->isEnabled())
            action(Command::Modify)->trigger();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LayoutLibrary::selectLayout()
{
    if (selectedRecord() < 0) {
        UiServices::show(this, tr("Error"), tr("No layout has been selected."), MessageIcon::Error);
        return;
    }
    // m_loaded is the layout shown for the selected record.
    m_chosen = m_loaded;
    accept();
}

void LayoutLibrary::setAsDefault()
{
    if (!requireSelection())
        return;
    // The row is remembered before loadLayouts clears and refills the list.
    const int position = m_list->currentRow();
    AppSettings &settings = m_session.settings();
    // The default is stored as a record number and saved at once in the page layouts settings
    // group.
    settings.settings.pageLayouts.defaultPage = int(selectedRecord());
    settings.save(SettingsGroup::PageLayouts);
    loadLayouts();
    selectPosition(position);
}

// Receives the record that a designer, import or extract added, reloads the file and selects that
// record.
void LayoutLibrary::afterAdding(qint64 record)
{
    loadLayouts();
    selectRecord(record);
    m_list->setFocus();
}

void LayoutLibrary::newLayout()
{
    // The designer returns the saved record, or nothing when cancelled.
    if (const auto saved = PageCreator::run(m_session, LayoutDesign::newLayout(zoom()), this))
        afterAdding(*saved);
}

void LayoutLibrary::modifyLayout()
{
    if (!requireSelection())
        return;
    if (const auto saved
        = PageCreator::run(m_session, LayoutDesign::modifyLayout(m_loaded, selectedRecord(), zoom()), this))
        afterAdding(*saved);
}

void LayoutLibrary::copyLayout()
{
    if (!requireSelection())
        return;
    PageLayout copy = m_loaded;
    // Before the designer opens, the copy gets a name from copiedLayoutName, built from its own
    // name and the names already listed.
    copy.setLayoutName(copiedLayoutName(copy.layoutName(), entryTexts(m_entries)));
    if (const auto saved = PageCreator::run(m_session, LayoutDesign::copyLayout(copy, zoom()), this))
        afterAdding(*saved);
}

int LayoutLibrary::zoom() const { return m_session.settings().settings.pageLayouts.zoom; }

void LayoutLibrary::deleteLayout()
{
    if (!requireSelection())
        return;
    // The question quotes the row's text as the list shows it.
    const QString question = tr("Are you sure you want to delete \"%1\"?").arg(m_list->currentItem()->text());
    if (UiServices::show(this, tr("Delete?"), question, MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    const int position = m_list->currentRow();
    // On failure the error is shown, but the list is still reloaded and the same row position
    // reselected, clamped to the new length.
    const auto removed = PageLayoutFile(libraryPath()).remove(selectedRecord());
    if (!removed) {
        UiServices::show(this, tr("Error"),
            tr("Could not delete page layout due to the following error:\r\n") + removed.error().message,
            MessageIcon::Error);
    }
    loadLayouts();
    selectPosition(position);
}

void LayoutLibrary::exportLayout()
{
    if (!requireSelection())
        return;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Export Page Layouts");
    request.filter = kPagFilter;
    request.defaultExtension = kPagExtension;
    request.promptOverwrite = true;
    const auto file = chooseRememberedFile(this, request, m_session.settings(), &Settings::Misc::lastExportLayoutFile);
    if (!file)
        return;
    // Exports the layout shown for the selected record.
    const auto written = PageLayoutFile::exportPag(*file, m_loaded);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("Could not export page layout due to the following error:\r\n") + written.error().message,
            MessageIcon::Error);
        return;
    }
    UiServices::show(this, tr("OK"), tr("Page Layout Exported!"), MessageIcon::Information);
}

void LayoutLibrary::importLayout()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Import Page Layouts");
    request.filter = kPagFilter;
    request.defaultExtension = kPagExtension;
    const auto file = chooseRememberedFile(this, request, m_session.settings(), &Settings::Misc::lastImportLayoutFile);
    if (!file)
        return;
    // The names already listed go to importLayout along with the library path; on success it gives
    // the added record.
    const auto added = gw::importLayout(*file, libraryPath(), entryTexts(m_entries));
    if (!added) {
        const LayoutImportError &e = added.error();
        // Each error kind has its own message; only Corrupt leaves out the error text.
        switch (e.kind) {
        case LayoutImportError::Kind::Corrupt:
            UiServices::show(this, tr("Error"), tr("Page layout file is corrupt or incompatible.  Import aborted."),
                MessageIcon::Error);
            break;
        case LayoutImportError::Kind::Read:
            UiServices::show(this, tr("Error"),
                tr("Could not import page layout due to the following error:\r\n") + e.message, MessageIcon::Error);
            break;
        case LayoutImportError::Kind::Add:
            UiServices::show(this, tr("Disk Error"),
                tr("Could not add page layout due to the following error:\r\n") + e.message, MessageIcon::Error);
            break;
        }
        return;
    }
    afterAdding(*added);
}

void LayoutLibrary::extractLayout()
{
    ExtractLayoutDialog dialog(m_session, entryTexts(m_entries), this);
    // Reloads only when the dialog was accepted with an added record of 0 or more.
    if (dialog.exec() == QDialog::Accepted && dialog.addedRecord() >= 0)
        afterAdding(dialog.addedRecord());
}

// ---------------------------------------------------------------------------

ExtractLayoutDialog::ExtractLayoutDialog(PuzzleSession &session, QStringList entries, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("frmExtractAPuzzle"));
    HelpPages::setTopic(this, HelpTopic::PageLayout);
    setWindowTitle(tr("Extract Page Layout From Puzzle"));

    auto *heading = new QLabel(tr("Available Puzzles"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignHCenter);

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorted by title ignoring case, using the Cp1252 comparison, with ties broken by the exact
    // comparison. For example, "Apple" comes before "apple", and both come before "Banana".
    // stable_sort keeps the collection order for identical titles.
    std::vector<PuzzleTitle> titles = extractablePuzzles(m_session.collectionFile());
    std::stable_sort(titles.begin(), titles.end(), [](const PuzzleTitle &a, const PuzzleTitle &b) {
        const int c = Cp1252::compareIgnoreCase(a.title, b.title);
        return c != 0 ? c < 0 : a.title < b.title;
    });
    for (const PuzzleTitle &t : titles) {
        auto *item = new QListWidgetItem(t.title, m_list);
        item->setData(RecordRole, t.record);
    }

    m_extract = new QPushButton(tr("&Extract"), this);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    m_extract->setDefault(true);
    connect(m_extract, &QPushButton::clicked, this, &ExtractLayoutDialog::extract);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Extract is enabled only while a puzzle is selected.
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        [this] { m_extract->setEnabled(!m_list->selectedItems().isEmpty()); });
    // A double-click extracts the clicked puzzle.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ExtractLayoutDialog::extract);

    // The first puzzle starts out current, and Extract is enabled whenever the list has any
    // puzzle; with none it stays disabled.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_extract->setEnabled(m_list->count() > 0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_extract);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    setTabOrder(m_list, m_extract);
    setTabOrder(m_extract, cancel);
    m_list->setFocus();
    resize(433, 366);
    // The appearance fonts are applied after the saved window state is restored.
    WindowStateKeeper::keep(m_session.settings(), this).afterRestoring([this] {
        AppearanceFonts::apply(this, m_session.settings().settings.appearance);
    });
}

void ExtractLayoutDialog::extract()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        UiServices::show(this, tr("Error"), tr("No puzzles have been selected for export."), MessageIcon::Error);
        return;
    }
    // The same library path as LayoutLibrary::libraryPath.
    const QString library = m_session.settings().dataFolder() + QLatin1String(PageLayoutFile::FileName);
    // Only the first selected puzzle is used; the names already in the library are passed along
    // with its record.
    const auto added = extractLayout(
        m_session.collectionFile(), selected.first()->data(RecordRole).toLongLong(), library, m_entries);
    if (!added) {
        // A ReadPuzzle error means the puzzle could not be opened; any other kind is reported as a
        // disk error while adding.
        const bool reading = added.error().kind == ExtractError::Kind::ReadPuzzle;
        UiServices::show(this, reading ? tr("Error") : tr("Disk Error"),
            (reading ? tr("Could not open the puzzle due to the following error:\r\n")
                     : tr("Could not add page layout due to the following error:\r\n"))
                + added.error().error.message,
            MessageIcon::Error);
        return;
    }
    // Stored for addedRecord before the dialog is accepted.
    m_added = *added;
    accept();
}

} // namespace gw
