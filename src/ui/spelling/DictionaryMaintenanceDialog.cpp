/*
 * Builds a dialog that edits a list of words only in memory: the constructor fills the list from
 * the caller's words, Add and Delete change just the widget, and words() reads the rows back in
 * list order for the caller to store after OK. The heading text depends on the mode and names the
 * language.
 */
#include "ui/spelling/DictionaryMaintenanceDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "core/text/Cp1252.h"
#include "ui/common/WindowStateKeeper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

DictionaryMaintenanceDialog::DictionaryMaintenanceDialog(
    AppSettings &settings, Mode mode, const QString &languageName, const QStringList &words, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmDictMaint"));
    HelpPages::setTopic(this, HelpTopic::AddToDictionary);
    setWindowTitle(tr("Dictionary Maintenance"));
    m_heading = mode == Mode::Accept
        ? tr("These words will be added to the ") + languageName + tr(" dictionary and counted as valid.")
        : tr("These words will be excluded from the  ") + languageName + tr(" dictionary and will be invalid.");
    auto *heading = new QLabel(m_heading, this);
    heading->setWordWrap(true);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("edtWord"));
    m_field->setMaxLength(50);
    // A word has no blanks inside and only characters the lists can hold.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\s]*")), m_field));
    auto *add = new QPushButton(tr("&Add"), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    // Add is the default button, so Enter in the field adds the word; the other buttons have
    // auto-default off, so focusing them does not take Enter away.
    add->setDefault(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbxWords"));
    m_list->addItems(words);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_delete = new QPushButton(tr("&Delete"), this);
    m_delete->setObjectName(QStringLiteral("btnDelete"));
    m_delete->setAutoDefault(false);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);

    connect(add, &QPushButton::clicked, this, &DictionaryMaintenanceDialog::addWord);
    connect(m_delete, &QPushButton::clicked, this, &DictionaryMaintenanceDialog::deleteWord);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Delete is enabled only while a row is current; the lambda runs once now for the starting
    // state and again on each row change.
    const auto update = [this] { m_delete->setEnabled(m_list->currentRow() >= 0); };
    connect(m_list, &QListWidget::currentRowChanged, this, update);
    update();

    auto *fieldRow = new QHBoxLayout;
    fieldRow->addWidget(m_field, 1);
    fieldRow->addWidget(add);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_delete);
    side->addStretch(1);
    side->addWidget(ok);
    side->addWidget(cancel);
    listRow->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fieldRow);
    layout->addLayout(listRow, 1);
    resize(sizeHint().expandedTo(QSize(380, 360)));
    WindowStateKeeper::keep(m_settings, this);
}

QString DictionaryMaintenanceDialog::heading() const { return m_heading; }

QStringList DictionaryMaintenanceDialog::words() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out.append(m_list->item(i)->text());
    return out;
}

void DictionaryMaintenanceDialog::addWord()
{
    QString word = m_field->text().trimmed();
    if (!word.isEmpty()) {
        // The list is Windows-1252 text.
        if (!Cp1252::canEncode(word))
            word = Cp1252::decode(Cp1252::encode(word));
        // There is no duplicate check: a word already listed is added again and becomes current.
        m_list->addItem(word);
        m_list->setCurrentRow(m_list->count() - 1);
    }
    // The field is cleared and refocused even when nothing was added, ready for the next word.
    m_field->clear();
    m_field->setFocus();
}

void DictionaryMaintenanceDialog::deleteWord()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it is deleted here.
    delete m_list->takeItem(row);
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
}

} // namespace gw
