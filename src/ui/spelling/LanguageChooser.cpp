/*
 * Shows language names in the order of the given (code, name) pairs and reports which one was
 * picked; list rows line up with m_choices, so a row number indexes that vector directly.
 */
#include "ui/spelling/LanguageChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw {

LanguageChooser::LanguageChooser(
    const QString &caption, const std::vector<std::pair<int, QString>> &choices, int position, QWidget *parent)
    : QDialog(parent)
    , m_choices(choices)
{
    setObjectName(QStringLiteral("frmChooseLanguage"));
    setWindowTitle(caption);
    auto *label = new QLabel(tr("&Language:"), this);
    m_list = new QListWidget(this);
    label->setBuddy(m_list);
    for (const auto &[code, name] : m_choices)
        m_list->addItem(name);
    // A position out of range is ignored, leaving no row current.
    if (position > 0 && position < m_list->count())
        m_list->setCurrentRow(position);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    // OK is enabled only while a row is both current and selected, checked now and on every
    // selection change.
    const auto update = [this] { m_ok->setEnabled(chosenPosition() >= 0); };
    update();
    connect(m_list, &QListWidget::itemSelectionChanged, this, update);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(260, 280);
}

int LanguageChooser::chosenPosition() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // A current item that is not selected counts as no choice, giving -1.
    return item && item->isSelected() ? m_list->row(item) : -1;
}

int LanguageChooser::chosenCode() const
{
    const int position = chosenPosition();
    // With no choice the code is 0, which callers treat as nothing chosen.
    return position >= 0 ? m_choices[std::size_t(position)].first : 0;
}

} // namespace gw
