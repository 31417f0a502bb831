/*
 * Builds one dialog for both puzzle import and export. The direction picks the window name, help
 * topic, title and button captions, and the entries fill a multi-selection list whose items carry
 * their record numbers. Selection changes keep the confirming button enabled only while something
 * is selected. confirm collects the selected record numbers in list order and passes them to
 * importChosen or exportChosen, which call the caller's transfer. A successful transfer accepts
 * the dialog; a failure shows a message and then either leaves the dialog open or rejects it.
 */
#include "ui/collection/PuzzleTransferDialog.h"

#include "core/config/AppSettings.h"
#include "core/io/WriteRule.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw {

namespace {

// Role under which each list item keeps its record number; chosenRecords reads it back from the
// same role, so the two must agree.
constexpr int kRecordRole = Qt::UserRole;

} // namespace

PuzzleTransferDialog::PuzzleTransferDialog(AppSettings &settings, Direction direction, const QString &file,
    std::vector<TransferEntry> entries, Transfer transfer, QWidget *parent, QString openFile)
    : QDialog(parent)
    , m_settings(settings)
    , m_direction(direction)
    , m_transfer(std::move(transfer))
    , m_openFile(std::move(openFile))
{
    const bool importing = direction == Direction::Import;
    setObjectName(importing ? QStringLiteral("frmImportPuzzles") : QStringLiteral("frmExportPuzzles"));
    HelpPages::setTopic(this, importing ? HelpTopic::ImportPuzzles : HelpTopic::ExportPuzzles);
    setWindowTitle(importing ? tr("Import Crossword Puzzles") : tr("Export Crossword Puzzles"));

    m_fileLabel = new QLabel(tr("File Name: ") + file, this);
    m_fileLabel->setFrameShape(QFrame::Panel);
    m_fileLabel->setFrameShadow(QFrame::Sunken);
    // The label appears only for an import, where `file` is the collection the puzzles come from.
    m_fileLabel->setVisible(importing);

    m_list = new QListWidget(this);
    // Extended selection lets Shift and Ctrl pick several titles; Select All and Clear All act on
    // this same selection.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The entries come sorted; the list keeps their order.
    for (const TransferEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.title, m_list);
        item->setData(kRecordRole, entry.record);
    }

    m_selectAll = new QPushButton(tr("&Select All"), this);
    m_clearAll = new QPushButton(tr("C&lear All"), this);
    m_confirm = new QPushButton(importing ? tr("OK") : tr("Save &File"), this);
    m_close = new QPushButton(importing ? tr("Cancel") : tr("&Exit"), this);
    // No button becomes the default when it takes focus, so Enter in the list presses none of
    // them.
    for (QPushButton *b : {m_selectAll, m_clearAll, m_confirm, m_close})
        b->setAutoDefault(false);
    // Disabled at first because nothing is selected yet; updateConfirm enables it on the first
    // selection change.
    m_confirm->setEnabled(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_clearAll);
    // The stretch pushes the confirming and closing buttons to the bottom, away from Select All
    // and Clear All.
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_close);

    auto *row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileLabel);
    layout->addLayout(row, 1);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &PuzzleTransferDialog::updateConfirm);
    connect(m_selectAll, &QPushButton::clicked, this, &PuzzleTransferDialog::selectAll);
    connect(m_clearAll, &QPushButton::clicked, this, &PuzzleTransferDialog::clearAll);
    connect(m_confirm, &QPushButton::clicked, this, &PuzzleTransferDialog::confirm);
    connect(m_close, &QPushButton::clicked, this, &PuzzleTransferDialog::reject);

    AppearanceFonts::apply(this, m_settings.settings.appearance);
    // At least 420 by 360, or larger if the contents ask for more.
    resize(sizeHint().expandedTo(QSize(420, 360)));
    WindowStateKeeper::keep(m_settings, this);
}

std::vector<qint64> PuzzleTransferDialog::chosenRecords() const
{
    std::vector<qint64> records;
    // Walks every row in order rather than using selectedItems, so the record numbers come out in
    // list order, not in the order the user picked them.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->isSelected())
            records.push_back(m_list->item(i)->data(kRecordRole).toLongLong());
    }
    return records;
}

void PuzzleTransferDialog::updateConfirm() { m_confirm->setEnabled(!m_list->selectedItems().isEmpty()); }

void PuzzleTransferDialog::selectAll() { m_list->selectAll(); }

void PuzzleTransferDialog::clearAll() { m_list->clearSelection(); }

void PuzzleTransferDialog::confirm()
{
    const std::vector<qint64> records = chosenRecords();
    if (m_direction == Direction::Import)
        importChosen(records);
    else
        exportChosen(records);
}

void PuzzleTransferDialog::importChosen(const std::vector<qint64> &records)
{
    // confirm is public and callable while the button is disabled, so an empty choice is still
    // reported here.
    if (records.empty()) {
        UiServices::show(this, tr("Error"), tr("No puzzles have been selected for import."), MessageIcon::Error);
        return;
    }
    // An import passes an empty target because the source file was fixed when the dialog was
    // built. On failure the FileStatus message is shown and the dialog stays open for another
    // choice.
    if (auto ok = m_transfer(records, {}); !ok) {
        UiServices::show(this, tr("Error"),
            tr("Could not import puzzles due to the following error:\r\n") + ok.error().message, MessageIcon::Error);
        return;
    }
    accept();
}

void PuzzleTransferDialog::exportChosen(const std::vector<qint64> &records)
{
    if (records.empty()) {
        UiServices::show(this, tr("Error"), tr("No puzzles have been selected for export."));
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Save Crossword Puzzles");
    request.filter = tr("Puzzle Collections (*.gw3)|*.gw3");
    request.defaultExtension = QStringLiteral("gw3");
    request.promptOverwrite = true;
    // Opens on the last export file; the newly chosen file is remembered even if the export below
    // fails.
    const auto target = chooseRememberedFile(this, request, m_settings, &Settings::Misc::lastExportPuzzleFile);
    if (!target) {
        // Cancelling the save dialog closes the whole chooser as rejected.
        reject();
        return;
    }
    // Replacing the open file by some of its own puzzles would lose the
    // others.
    if (!m_openFile.isEmpty() && WriteRule::sameFile(*target, m_openFile)) {
        UiServices::show(
            this, tr("Error"), tr("Export File cannot be the same as the currently open file."), MessageIcon::Error);
        return;
    }
    // Unlike a failed import, a failed export shows no detail and rejects the dialog.
    if (auto ok = m_transfer(records, *target); !ok) {
        UiServices::show(this, tr("Error"), tr("Unable to export puzzles."));
        reject();
        return;
    }
    accept();
}

} // namespace gw
