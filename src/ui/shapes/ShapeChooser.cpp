/*
 * Shows the shapes library of the data folder as a list, with the selected entry drawn in a
 * preview and loaded into the session's shape buffer. It also runs the editor, import, export and
 * delete against that library. Each list item stores its library record number under kRecordRole.
 * currentRecord reads that number only from a selected item, and the result decides which commands
 * are enabled and what they act on. Signals are blocked when the code itself changes rows, and
 * loadCurrent is then called once directly. In select mode, done() puts back the buffer captured
 * at construction unless Select was used.
 */
#include "ui/shapes/ShapeChooser.h"
#include "ui/common/HelpPages.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/shapes/ShapeViews.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

// Item data role holding each entry's record number in the library.
constexpr int kRecordRole = Qt::UserRole;

} // namespace

ShapeChooser::ShapeChooser(PuzzleSession &session, Mode mode, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_mode(mode)
    , m_bufferBefore(session.shapeBuffer())
    , m_runEditor([](ShapeEditor &editor) { return editor.exec() == QDialog::Accepted && editor.saved(); })
{
    setObjectName(QStringLiteral("frmSelectShapes"));
    HelpPages::setTopic(this, HelpTopic::ShapeChooser);
    setWindowTitle(tr("Shapes"));

    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    // Adds a toolbar action with the given icon, text, tooltip, status tip and shortcut, and
    // connects it to one command.
    const auto tool = [this, toolbar](QStyle::StandardPixmap icon, const QString &text, const QString &hint,
                          const QKeySequence &key, void (ShapeChooser::*command)()) {
        QAction *a = toolbar->addAction(style()->standardIcon(icon), text);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, command);
        return a;
    };
    tool(QStyle::SP_FileIcon, tr("New"), tr("New Shape"), QKeySequence(tr("Alt+N")), &ShapeChooser::newShape);
    tool(QStyle::SP_DialogOpenButton, tr("Import"), tr("Import Shape"), QKeySequence(tr("Alt+I")),
        &ShapeChooser::importShape);
    tool(QStyle::SP_DialogSaveButton, tr("Export"), tr("Export Shape"), QKeySequence(tr("Alt+E")),
        &ShapeChooser::exportShape);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ShapeBox"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumWidth(290);
    // Context-menu events can reach either the list or its viewport, so both are filtered;
    // eventFilter converts the list's coordinates to the viewport's.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // The selection, not the current row: a mouse click makes the row
    // current before it selects it, and only a selected entry is shown.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { loadCurrent(); });
    // A double-click modifies only when Modify is enabled, that is, when an entry is selected.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_modify->isEnabled())
            modifyShape();
    });

    m_menu = new QMenu(this);
    m_modify = m_menu->addAction(tr("&Modify"), this, &ShapeChooser::modifyShape);
    m_copy = m_menu->addAction(tr("&Copy"), this, &ShapeChooser::copyShape);
    m_delete = m_menu->addAction(tr("&Delete"), this, &ShapeChooser::deleteShape);

    m_preview = new ShapePreview(this);
    m_preview->setObjectName(QStringLiteral("LayoutImage"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(m_preview);

    m_select = new QPushButton(tr("&Select"), this);
    m_select->setObjectName(QStringLiteral("btnSelect"));
    m_select->setVisible(mode == Mode::Select);
    m_select->setDefault(mode == Mode::Select);
    connect(m_select, &QPushButton::clicked, this, [this] { selectShape(); });
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("ExitButton"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_list, 1);
    middle->addWidget(frame, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    // The dialog takes its size from its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_list, m_select);
    setTabOrder(m_select, close);
    m_list->setFocus();
    // Disables Modify, Copy and Delete for now, because the list is filled only after the window
    // state is restored.
    updateCommands();
    // The window opens where it was left.
    WindowStateKeeper::keep(m_session.settings(), this).afterRestoring([this] { fillOnFirstShow(); });
}

ShapeChooser::~ShapeChooser() = default;

// A new ShapeLibrary is built on every call from the current data folder, so each command uses the
// folder as it is at that moment.
ShapeLibrary ShapeChooser::library() const { return ShapeLibrary::inFolder(m_session.settings().dataFolder()); }

void ShapeChooser::fillOnFirstShow()
{
    // Stays -1 unless the listing reports an entry equal to the buffer.
    qint64 equal = -1;
    // Only select mode looks for the entry equal to the buffer as it was when the window opened.
    const bool found = fillList(m_mode == Mode::Select ? &m_bufferBefore : nullptr, &equal);
    // The warning covers both a read failure and an empty library.
    if (!found)
        UiServices::show(this, tr("Warning"), tr("No saved shape information could be found."), MessageIcon::Warning);
    // For example, if the listing reports firstEqual 17, the row holding record 17 is selected.
    // Otherwise row 0 is selected, and on an empty list that selects nothing and leaves the
    // preview cleared.
    if (m_mode == Mode::Select && equal >= 0)
        selectRecord(equal);
    else
        selectRow(0);
}

void ShapeChooser::done(int result)
{
    // Every way of closing passes through here. Only selectShape sets m_selected, so a buffer
    // changed by browsing the list is otherwise put back.
    if (m_mode == Mode::Select && !m_selected)
        m_session.setShapeBuffer(m_bufferBefore);
    QDialog::done(result);
}

bool ShapeChooser::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_list || watched == m_list->viewport()) && event->type() == QEvent::ContextMenu) {
        auto *menu = static_cast<QContextMenuEvent *>(event);
        // openContextMenu works in viewport coordinates for itemAt and mapToGlobal, so positions
        // given relative to the list are converted first.
        const QPoint pos = watched == m_list ? m_list->viewport()->mapFrom(m_list, menu->pos()) : menu->pos();
        openContextMenu(pos, menu->reason() == QContextMenuEvent::Mouse);
        // Consumed so the event gets no further handling.
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only plain or keypad keys are taken; combinations with modifiers go on to normal
        // handling.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (m_modify->isEnabled())
                    modifyShape();
                // Consumed even when Modify is disabled, so Return never reaches the dialog and
                // never triggers its default button.
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                if (m_delete->isEnabled())
                    deleteShape();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShapeChooser::fillList(const ShapeRecord *lookFor, qint64 *firstEqual)
{
    const ShapeLibrary::Listing listing = library().list(lookFor);
    // Blocked so that clearing and refilling the list fire no selection changes, which would load
    // shapes part-way through; callers select a row afterwards.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const ShapeEntry &entry : listing.entries) {
        auto *item = new QListWidgetItem(entry.text, m_list);
        item->setData(kRecordRole, entry.record);
    }
    if (firstEqual)
        *firstEqual = listing.firstEqual;
    // firstEqual is filled even when this returns false.
    return !listing.readFailed && !listing.entries.empty();
}

QStringList ShapeChooser::entryTexts() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

qint64 ShapeChooser::currentRecord() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // A current item that is not selected gives -1, the same as an empty list.
    return item && item->isSelected() ? item->data(kRecordRole).toLongLong() : -1;
}

void ShapeChooser::selectRecord(qint64 record)
{
    for (int i = 0; i < m_list->count(); ++i) {
        // The first row with a matching record wins; a record that is not listed falls back to row
        // 0.
        if (m_list->item(i)->data(kRecordRole).toLongLong() == record) {
            selectRow(i);
            return;
        }
    }
    selectRow(0);
}

void ShapeChooser::selectRow(int row)
{
    {
        // Blocked so that setCurrentRow does not call loadCurrent through the selection signal; it
        // is called once below, after scrolling.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(row);
    }
    if (QListWidgetItem *item = m_list->currentItem())
        m_list->scrollToItem(item);
    loadCurrent();
}

void ShapeChooser::loadCurrent()
{
    const qint64 record = currentRecord();
    if (record >= 0) {
        // If the read yields nothing, the buffer keeps its previous contents and the preview shows
        // those.
        if (auto shape = library().read(record))
            m_session.setShapeBuffer(*shape);
        m_preview->setShape(m_session.shapeBuffer());
    } else {
        m_preview->clear();
    }
    updateCommands();
}

void ShapeChooser::updateCommands()
{
    const bool any = currentRecord() >= 0;
    m_modify->setEnabled(any);
    m_copy->setEnabled(any);
    m_delete->setEnabled(any);
}

void ShapeChooser::openContextMenu(const QPoint &pos, bool byMouse)
{
    // A right click highlights the entry under the pointer; the menu key
    // opens the menu beside the highlighted entry.
    QPoint at = pos;
    if (byMouse) {
        // A right click on a different entry selects it first, so the menu commands act on it; a
        // click on empty space leaves the selection unchanged.
        if (QListWidgetItem *item = m_list->itemAt(pos); item && item != m_list->currentItem())
            selectRow(m_list->row(item));
    } else if (QListWidgetItem *current = m_list->currentItem()) {
        // With no current item, the menu opens at the event's position.
        at = m_list->visualItemRect(current).center();
    }
    m_menu->popup(m_list->viewport()->mapToGlobal(at));
}

void ShapeChooser::selectShape()
{
    const qint64 record = currentRecord();
    if (record < 0) {
        UiServices::show(this, tr("Error"), tr("No shape has been selected."), MessageIcon::Error);
        return;
    }
    AppSettings &settings = m_session.settings();
    // Stored as the last shape in the create options and saved to settings at once; the record
    // number is narrowed to int.
    settings.settings.createOptions.lastShape = int(record);
    settings.save(SettingsGroup::CreateOptions);
    // If this read fails, the buffer keeps whatever loadCurrent last put there.
    if (auto shape = library().read(record))
        m_session.setShapeBuffer(*shape);
    // Set before accept() so that done() sees it and does not restore the earlier buffer.
    m_selected = true;
    accept();
}

void ShapeChooser::runEditor(ShapeEditor::Mode mode, qint64 record)
{
    ShapeEditor editor(m_session, mode, record, this);
    // The runner's answer and editor.saved() must both be true; otherwise the list is left
    // untouched.
    if (!m_runEditor(editor) || !editor.saved())
        return;
    // The list is refilled from the library so the new or changed entry appears. Selecting its
    // record then loads it into the buffer.
    fillList();
    selectRecord(editor.savedRecord());
}

void ShapeChooser::newShape() { runEditor(ShapeEditor::Mode::New, -1); }

void ShapeChooser::modifyShape()
{
    const qint64 record = currentRecord();
    if (record >= 0)
        runEditor(ShapeEditor::Mode::Modify, record);
}

void ShapeChooser::copyShape()
{
    if (currentRecord() < 0)
        return;
    // Copy mode makes the editor start from the buffer, so the new name is set in the buffer
    // first, worked out from the entries already listed.
    ShapeRecord buffer = m_session.shapeBuffer();
    buffer.setName(shapeCopyName(buffer, entryTexts()));
    m_session.setShapeBuffer(buffer);
    runEditor(ShapeEditor::Mode::Copy, -1);
}

void ShapeChooser::deleteShape()
{
    const QListWidgetItem *item = m_list->currentItem();
    const qint64 record = currentRecord();
    if (record < 0 || !item)
        return;
    const MessageAnswer answer = UiServices::show(this, tr("Delete?"),
        tr("Are you sure you want to delete \"%1\"?").arg(item->text()), MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    // The row is kept so that, after refilling, the entry now at that row is selected. For
    // example, deleting row 4 of 5 entries leaves 4, and min(4, 3) selects row 3. When the list
    // becomes empty, min gives -1, nothing is selected and the preview is cleared.
    const int row = m_list->currentRow();
    if (auto ok = library().remove(record); !ok) {
        UiServices::show(this, tr("Disk Error"),
            tr("Could not delete puzzle shape due to the following error:\r\n") + ok.error().message,
            MessageIcon::Error);
        return;
    }
    fillList();
    selectRow(std::min(row, m_list->count() - 1));
}

void ShapeChooser::exportShape()
{
    const qint64 record = currentRecord();
    if (record < 0) {
        UiServices::show(this, tr("Error"), tr("No shape selected."), MessageIcon::Error);
        return;
    }
    AppSettings &settings = m_session.settings();
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Export Puzzle Shape");
    request.filter = tr("Puzzle Shape (*.LAY)|*.LAY");
    request.defaultExtension = QStringLiteral("LAY");
    request.promptOverwrite = true;
    const auto file = chooseRememberedFile(this, request, settings, &Settings::Misc::lastExportShapeFile);
    // Nothing happens when no file comes back from the dialog.
    if (!file)
        return;
    const auto written = library().exportLay(record, *file);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("Could not export shape due to the following error:\r\n") + written.error().message, MessageIcon::Error);
        return;
    }
    // The buffer takes the shape value that exportLay returns.
    m_session.setShapeBuffer(*written);
    UiServices::show(this, tr("OK"), tr("Puzzle Shape Exported!"), MessageIcon::Information);
}

void ShapeChooser::importShape()
{
    AppSettings &settings = m_session.settings();
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Import Puzzle Shape");
    request.filter = tr("Puzzle Shapes (*.LAY)|*.LAY");
    request.defaultExtension = QStringLiteral("LAY");
    const auto file = chooseRememberedFile(this, request, settings, &Settings::Misc::lastImportShapeFile);
    if (!file)
        return;
    const auto imported = library().importLay(*file, entryTexts());
    if (!imported) {
        const ShapeImportError &e = imported.error();
        // Each failure kind has its own message; a failure to add is reported as a disk error.
        switch (e.kind) {
        case ShapeImportError::Kind::Corrupt:
            UiServices::show(this, tr("Error"), tr("Puzzle shape file is corrupt or incompatible.  Import aborted."),
                MessageIcon::Error);
            break;
        case ShapeImportError::Kind::Read:
            UiServices::show(this, tr("Error"),
                tr("Could not import puzzle shape due to the following error:\r\n") + e.message, MessageIcon::Error);
            break;
        case ShapeImportError::Kind::Add:
            UiServices::show(this, tr("Disk Error"),
                tr("Could not add shape due to the following error:\r\n") + e.message, MessageIcon::Error);
            break;
        }
        return;
    }
    // The buffer gets the imported shape, and the list is refilled with the new record selected.
    m_session.setShapeBuffer(imported->shape);
    fillList();
    selectRecord(imported->record);
}

} // namespace gw
