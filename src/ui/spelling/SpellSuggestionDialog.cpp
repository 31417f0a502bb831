/*
 * Shows one unknown word with its suggestions and a column of action buttons, and turns whichever
 * is pressed into a SpellCheckRun::Decision the caller reads after exec. Each button, and a
 * double-click on a suggestion, leads to answer. answer records the decision and closes the
 * dialog, but keeps it open when a change has no selected word.
 */
#include "ui/spelling/SpellSuggestionDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw {

using Kind = SpellCheckRun::Decision::Kind;

SpellSuggestionDialog::SpellSuggestionDialog(AppSettings &settings, const QString &languageName, const QString &word,
    const QStringList &suggestions, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmSpellSuggestions"));
    HelpPages::setTopic(this, HelpTopic::Dictionary);
    setWindowTitle(tr("Spelling Suggestions"));

    auto *heading = new QLabel(tr("Not in ") + languageName + QLatin1Char(' ') + tr("dictionary:"), this);
    auto *wordField = new QLineEdit(word, this);
    wordField->setObjectName(QStringLiteral("edtWord"));
    wordField->setReadOnly(true);
    auto *listLabel = new QLabel(tr("&Suggestions:"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbxSuggestions"));
    m_list->addItems(suggestions);
    listLabel->setBuddy(m_list);
    // The first suggestion starts selected, so Change works at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { answer(Kind::Change); });

    const struct
    {
        Kind kind;
        QString text;
        const char *name;
    } buttons[] = {
        {Kind::Change, tr("&Change"), "btnChange"},
        {Kind::ChangeAll, tr("C&hange All"), "btnChangeAll"},
        {Kind::Ignore, tr("&Ignore"), "btnIgnore"},
        {Kind::IgnoreAll, tr("I&gnore All"), "btnIgnoreAll"},
        {Kind::Add, tr("&Add"), "btnAdd"},
        {Kind::Cancel, tr("Cancel"), "btnCancel"},
    };
    auto *column = new QVBoxLayout;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.text, this);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        // Buttons are stored by the numeric value of their kind, which is how button() finds them;
        // the array holds six.
        m_buttons[int(b.kind)] = button;
        const Kind kind = b.kind;
        connect(button, &QPushButton::clicked, this, [this, kind] { answer(kind); });
        column->addWidget(button);
        // The stretch after Add pushes Cancel to the bottom of the column.
        if (b.kind == Kind::Add)
            column->addStretch(1);
    }
    // Change is the only default button, so Enter changes the word to the selected suggestion.
    m_buttons[int(Kind::Change)]->setDefault(true);

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(wordField);
    left->addWidget(listLabel);
    left->addWidget(m_list, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(column);
    resize(sizeHint().expandedTo(QSize(380, 260)));
    WindowStateKeeper::keep(m_settings, this);
}

QPushButton *SpellSuggestionDialog::button(Kind kind) const { return m_buttons[int(kind)]; }

void SpellSuggestionDialog::answer(Kind kind)
{
    if (kind == Kind::Change || kind == Kind::ChangeAll) {
        QListWidgetItem *item = m_list->currentItem();
        // Change and Change All need a selected suggestion; without one a warning is shown and the
        // dialog stays open.
        if (!item || !item->isSelected()) {
            UiServices::show(this, tr("Spelling Suggestions"),
                tr("No replacement word has been selected.  Please choose a replacement first."), MessageIcon::Warning);
            return;
        }
        m_decision = {kind, item->text()};
    } else {
        // Other kinds carry no replacement text.
        m_decision = {kind, {}};
    }
    // Cancel rejects and every other kind accepts; either way the decision is already stored.
    if (kind == Kind::Cancel)
        reject();
    else
        accept();
}

} // namespace gw
