/*
 * Reads a text file chosen by the user, lists its lines, and turns the selected lines into word
 * and clue items, treating each line as a word, a clue, or a word and clue split by a separator
 * character. openFile fills the list; the selection enables OK; accept validates the separator and
 * the row limit, then builds m_rows through WordListText::importRows. The chosen form is stored as
 * soon as it changes. The separator is stored in done, on every close.
 */
#include "ui/create/WordImportDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "core/text/FormatNumber.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/create/WordListFormBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gw {

// Builds the widgets with Select All, Clear and OK disabled until a file has been read, then
// restores the stored form and separator.
WordImportDialog::WordImportDialog(AppSettings &settings, Options options, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_options(options)
{
    setObjectName(QStringLiteral("frmImport"));
    HelpPages::setTopic(this, HelpTopic::ImportWords);
    setWindowTitle(tr("Import"));

    m_forms = new WordListFormBox(tr("As &Words"), tr("As &Clues"), tr("&As Words and Clues"), this);

    m_separator = new QLineEdit(this);
    m_separator->setMaxLength(1);
    m_separator->setFixedWidth(m_separator->fontMetrics().horizontalAdvance(u'W') * 3);
    auto *separatorLabel = new QLabel(tr("Separator Char"), this);
    separatorLabel->setBuddy(m_separator);

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);

    m_open = new QPushButton(tr("&Open File"), this);
    m_selectAll = new QPushButton(tr("Select &All"), this);
    m_clear = new QPushButton(tr("C&lear"), this);
    m_ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    // OK is the default button, so Enter triggers it only while it is enabled; the other buttons
    // are kept from taking over as default.
    m_ok->setDefault(true);
    for (QPushButton *b : {m_open, m_selectAll, m_clear, cancel})
        b->setAutoDefault(false);
    m_selectAll->setEnabled(false);
    m_clear->setEnabled(false);
    m_ok->setEnabled(false);

    auto *left = new QVBoxLayout;
    left->addWidget(m_forms);
    auto *separatorRow = new QHBoxLayout;
    separatorRow->addWidget(separatorLabel);
    separatorRow->addWidget(m_separator);
    separatorRow->addStretch();
    left->addLayout(separatorRow);
    left->addStretch();
    for (QPushButton *b : {m_open, m_selectAll, m_clear})
        left->addWidget(b);
    left->addSpacing(12);
    left->addWidget(m_ok);
    left->addWidget(cancel);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_list, 1);

    const int option = m_settings.settings.createOptions.importOption;
    // Stored values 1 to 3 map onto a form; any other value falls back to words.
    setForm(option >= 1 && option <= 3 ? WordListText::Form(option) : WordListText::Form::Words);
    m_separator->setText(m_settings.settings.createOptions.sepChar.left(1));

    // Only the form is stored here; the separator is stored in done.
    const auto remember = [this](WordListText::Form f) {
        m_settings.settings.createOptions.importOption = int(f);
        m_settings.save(SettingsGroup::CreateOptions);
    };
    connect(m_forms, &WordListFormBox::chosen, this, remember);
    connect(m_open, &QPushButton::clicked, this, &WordImportDialog::openFile);
    connect(m_selectAll, &QPushButton::clicked, this, &WordImportDialog::selectAll);
    connect(m_clear, &QPushButton::clicked, this, &WordImportDialog::clearSelection);
    connect(m_ok, &QPushButton::clicked, this, &WordImportDialog::accept);
    // OK imports the lines chosen: with none chosen there is nothing to import.
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        [this] { m_ok->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &WordImportDialog::reject);

    // The size hint is raised to at least 567 by 343 in each direction.
    setFixedSize(sizeHint().expandedTo(QSize(567, 343)));
    WindowStateKeeper::keep(m_settings, this);
}

QRadioButton *WordImportDialog::formButton(WordListText::Form f) const { return m_forms->button(f); }

WordListText::Form WordImportDialog::form() const { return m_forms->form(); }

void WordImportDialog::setForm(WordListText::Form f) { formButton(f)->setChecked(true); }

// A cancelled file choice leaves the list as it was. A read error also leaves it untouched, and
// the message says whether the file could not be read or which line holds a character a puzzle
// cannot hold.
void WordImportDialog::openFile()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Import Word/Clue List");
    request.filter = tr("text (*.txt)|*.txt|all files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("txt");
    const auto file = chooseRememberedFile(this, request, m_settings, &Settings::Misc::lastImportWordFile);
    if (!file)
        return;

    const auto lines = WordListText::readFile(*file);
    if (!lines) {
        const WordListText::ReadError &e = lines.error();
        if (e.kind == WordListText::ReadError::Kind::File)
            UiServices::show(this, tr("Error"),
                tr("Unable to import the file due to the following error:\r\n") + e.message, MessageIcon::Error);
        else
            UiServices::show(this, tr("Error"),
                tr("Line %1 of the file holds the character \"%2\", which a puzzle cannot hold.\r\n"
                   "Nothing was imported.")
                    .arg(e.lineNumber)
                    .arg(e.character),
                MessageIcon::Error);
        return;
    }
    // The new file's lines replace any earlier ones. The list starts with no selection, so OK is
    // disabled again until lines are chosen.
    m_list->clear();
    m_list->addItems(*lines);
    m_selectAll->setEnabled(true);
    m_clear->setEnabled(true);
    m_ok->setEnabled(!m_list->selectedItems().isEmpty());
}

void WordImportDialog::selectAll() { m_list->selectAll(); }

void WordImportDialog::clearSelection() { m_list->clearSelection(); }

// Leaves the dialog open when OK is disabled, when the separator is blank, or when the user
// declines the row-limit warning; otherwise it builds the rows and closes.
void WordImportDialog::accept()
{
    // Guards the direct command call, which can happen with nothing selected.
    if (!m_ok->isEnabled())
        return;
    // The check trims, so a space is refused as a separator even though it is a non-empty
    // character.
    if (m_separator->text().trimmed().isEmpty()) {
        UiServices::show(this, tr("Error"), tr("No word/clue seperator character specified."), MessageIcon::Error);
        m_separator->setFocus();
        return;
    }
    QStringList chosen;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->isSelected())
            chosen.append(m_list->item(i)->text());
    }
    // The excess is how far the existing rows plus the chosen lines go past the limit; the warning
    // names one "word" or the formatted count of "words" that will be left out.
    const int excess = WordListText::excessRows(m_options.existingRows, int(chosen.size()));
    if (excess > 0) {
        const QString text = m_settings.environment().programName + tr(" allows a maximum of ")
            + QString::number(WordListText::MaxRows) + tr(" words per puzzle.")
            + tr(" The number of words you have selected will exceed this limit. If you continue, the last ")
            + (excess == 1 ? tr("word") : formatNumber(excess) + tr(" words")) + tr(" will not be used.")
            + QStringLiteral("\r\n\r\n") + tr("Do you want to continue?");
        if (UiServices::show(this, tr("Warning"), text, MessageIcon::Warning, MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
    }
    // The first character of the field is used; it is non-blank here because of the check above.
    m_rows = WordListText::importRows(chosen, m_separator->text().at(0), form(), m_options.existingRows);
    QDialog::accept();
}

// Runs on both OK and Cancel, so a separator typed and then cancelled is still stored; an empty
// field leaves the stored character unchanged.
void WordImportDialog::done(int result)
{
    const QString separator = m_separator->text();
    if (!separator.isEmpty()) {
        m_settings.settings.createOptions.sepChar = separator.left(1);
        m_settings.save(SettingsGroup::CreateOptions);
    }
    QDialog::done(result);
}

} // namespace gw
