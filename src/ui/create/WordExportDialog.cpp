/*
 * Shows the word list's lines in one of three forms (words, clues, or words with clues joined by a
 * separator character) and writes the lines the user selects to a text file. The chosen form and
 * separator are read from and written back to the create options in the settings, and each change
 * rebuilds the list through fillList. Each list item carries the row's used flag, which lets
 * Select Used pick the used words. Save File stays enabled only while at least one line is
 * selected. A successful save records the path in m_savedFile and accepts the dialog.
 */
#include "ui/create/WordExportDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/create/WordListFormBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gw {

namespace {

// Item data role that holds each line's used flag, which selectUsed reads back.
constexpr int kUsedRole = Qt::UserRole;

} // namespace

// Builds the widgets, restores the saved form and separator, fills the list once and then wires
// the signals, so the initial fill does not write the settings back.
WordExportDialog::WordExportDialog(AppSettings &settings, Options options, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmMyExport"));
    HelpPages::setTopic(this, HelpTopic::ExportWords);
    setWindowTitle(tr("Export"));

    m_forms = new WordListFormBox(tr("&Words"), tr("&Clues"), tr("Words &And Clues"), this);

    m_separatorBox = new QWidget(this);
    m_separator = new QLineEdit(m_separatorBox);
    // The separator is a single character; separator() falls back to ':' when the field is empty.
    m_separator->setMaxLength(1);
    // Wide enough for three 'W' glyphs of the field's font, which leaves room for one character
    // plus the frame.
    m_separator->setFixedWidth(m_separator->fontMetrics().horizontalAdvance(u'W') * 3);
    auto *separatorLabel = new QLabel(tr("Separator Char"), m_separatorBox);
    separatorLabel->setBuddy(m_separator);
    auto *separatorRow = new QHBoxLayout(m_separatorBox);
    separatorRow->setContentsMargins(0, 0, 0, 0);
    separatorRow->addWidget(separatorLabel);
    separatorRow->addWidget(m_separator);
    separatorRow->addStretch();

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    m_list->setFont(font);

    m_selectAll = new QPushButton(tr("&Select All"), this);
    m_selectUsed = new QPushButton(tr("Select &Used"), this);
    m_clear = new QPushButton(tr("C&lear"), this);
    m_save = new QPushButton(tr("Save &File"), this);
    m_exit = new QPushButton(tr("&Exit"), this);
    // With autoDefault off, none of these buttons becomes the default button when it takes focus,
    // so Enter does not press Save or Exit.
    for (QPushButton *b : {m_selectAll, m_selectUsed, m_clear, m_save, m_exit})
        b->setAutoDefault(false);
    m_save->setEnabled(false);
    // A new puzzle has no used words, so Select Used would only clear the selection.
    m_selectUsed->setEnabled(!m_options.newPuzzle);

    auto *left = new QVBoxLayout;
    left->addWidget(m_forms);
    left->addWidget(m_separatorBox);
    left->addStretch();
    for (QPushButton *b : {m_selectAll, m_selectUsed, m_clear})
        left->addWidget(b);
    left->addSpacing(12);
    left->addWidget(m_save);
    left->addWidget(m_exit);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_list, 1);

    // Stored values 1 to 3 map straight onto a form; anything else, such as 0 from fresh settings,
    // falls back to words and clues.
    const int option = m_settings.settings.createOptions.exportOption;
    formButton(option >= 1 && option <= 3 ? WordListText::Form(option) : WordListText::Form::WordsAndClues)
        ->setChecked(true);
    m_separator->setText(m_settings.settings.createOptions.sepChar.left(1));
    // The separator only matters when words and clues are joined, so its row is hidden for the
    // other two forms.
    m_separatorBox->setVisible(form() == WordListText::Form::WordsAndClues);
    fillList();

    // A form change stores the option, shows or hides the separator row to match, and rebuilds the
    // lines in the new form.
    const auto choose = [this](WordListText::Form f) {
        m_settings.settings.createOptions.exportOption = int(f);
        m_settings.save(SettingsGroup::CreateOptions);
        m_separatorBox->setVisible(f == WordListText::Form::WordsAndClues);
        fillList();
    };
    connect(m_forms, &WordListFormBox::chosen, this, choose);
    // An emptied field is not stored, but the list is still rebuilt, using separator()'s ':'
    // fallback; the stored character stays as it was.
    connect(m_separator, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty()) {
            m_settings.settings.createOptions.sepChar = text.left(1);
            m_settings.save(SettingsGroup::CreateOptions);
        }
        fillList();
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WordExportDialog::updateSave);
    connect(m_selectAll, &QPushButton::clicked, this, &WordExportDialog::selectAll);
    connect(m_selectUsed, &QPushButton::clicked, this, &WordExportDialog::selectUsed);
    connect(m_clear, &QPushButton::clicked, this, &WordExportDialog::clearSelection);
    connect(m_save, &QPushButton::clicked, this, &WordExportDialog::saveFile);
    connect(m_exit, &QPushButton::clicked, this, &WordExportDialog::reject);

    // The size hint is raised to at least 558 by 337 in each direction; for example, a hint of 500
    // by 400 gives a fixed size of 558 by 400.
    setFixedSize(sizeHint().expandedTo(QSize(558, 337)));
    WindowStateKeeper::keep(m_settings, this);
}

QRadioButton *WordExportDialog::formButton(WordListText::Form f) const { return m_forms->button(f); }

WordListText::Form WordExportDialog::form() const { return m_forms->form(); }

// Returns the field's first character, or ':' when the field is empty.
QChar WordExportDialog::separator() const
{
    const QString text = m_separator->text();
    return text.isEmpty() ? QChar(u':') : text.at(0);
}

// Clearing the list also drops its selection, so updateSave runs afterwards to disable Save File
// again.
void WordExportDialog::fillList()
{
    m_list->clear();
    for (const auto &line : WordListText::exportLines(m_options.rows, separator(), form())) {
        auto *item = new QListWidgetItem(line.text, m_list);
        item->setData(kUsedRole, line.used);
    }
    updateSave();
}

void WordExportDialog::updateSave() { m_save->setEnabled(!m_list->selectedItems().isEmpty()); }

void WordExportDialog::selectAll() { m_list->selectAll(); }

// Sets the selection of every item to its used flag, which also deselects lines that were selected
// before.
void WordExportDialog::selectUsed()
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        item->setSelected(item->data(kUsedRole).toBool());
    }
}

void WordExportDialog::clearSelection() { m_list->clearSelection(); }

// Collects the selected lines in list order. It checks for an empty selection again because it can
// be called as a command without the button. A cancelled file choice returns quietly, and a write
// error is shown while the dialog stays open.
void WordExportDialog::saveFile()
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->isSelected())
            lines.append(m_list->item(i)->text());
    }
    if (lines.isEmpty()) {
        UiServices::show(this, tr("Error"),
            tr("No words/clues selected for output.  Please select the desired words/clues."), MessageIcon::Error);
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Save Word/Clue List");
    request.filter = tr("text (*.txt)|*.txt");
    request.defaultExtension = QStringLiteral("txt");
    request.promptOverwrite = true;
    const auto file = chooseRememberedFile(this, request, m_settings, &Settings::Misc::lastExportWordFile);
    if (!file)
        return;
    const FileStatus written = WordListText::writeFile(*file, lines);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("Unable to export file due to the following error:\r\n") + written.error().message, MessageIcon::Error);
        return;
    }
    // The path is kept only after a successful write, so savedFile() stays empty on failure or
    // cancel.
    m_savedFile = *file;
    accept();
}

} // namespace gw
