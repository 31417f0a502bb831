/*
 * Looks a word up in a shared thesaurus, lists its meanings and a capped list of antonyms, and
 * shows the synonyms of whichever meaning or antonym is clicked; the current synonym fills the
 * read-only replace field. lookUp rebuilds the lists together with m_found and m_opposites, so
 * meaning row i stands for m_found[i] and antonym row i for m_opposites[i]. replace stores the
 * target and synonym and accepts, and callers read target() and replacement() after exec. suggest
 * offers look-alike words through WordSuggestionsDialog and looks the chosen one up. m_lookedUp
 * holds the text last looked up and drives the word label and the second-look-up rule.
 */
#include "ui/spelling/ThesaurusDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw {

namespace {

// Once 25 antonyms are listed, every further one is skipped, and so is any opposite longer than 50
// characters.
constexpr int MaxOpposites = 25;
constexpr int MaxOppositeLength = 50;

QString noReplacementText()
{
    return QCoreApplication::translate(
        "gw::ThesaurusDialog", "No replacement word has been selected.  Please choose a replacement first.");
}

} // namespace

ThesaurusDialog::ThesaurusDialog(AppSettings &settings, std::shared_ptr<const Thesaurus> thesaurus,
    const QString &thesaurusName, const QString &word, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_thesaurus(std::move(thesaurus))
{
    setObjectName(QStringLiteral("frmThesaurusLookup"));
    HelpPages::setTopic(this, HelpTopic::Thesaurus);
    setWindowTitle(tr("Thesaurus: ") + thesaurusName);

    m_wordLabel = new QLabel(this);
    // The starting word is trimmed, so " cold " appears as "cold".
    m_word = new QLineEdit(word.trimmed(), this);
    m_word->setObjectName(QStringLiteral("edtWord"));
    m_wordLabel->setBuddy(m_word);
    auto *suggestButton = new QPushButton(tr("&Suggest"), this);
    suggestButton->setObjectName(QStringLiteral("btnSuggest"));
    // Only Look Up is the default button, so Enter in the word field looks the word up instead of
    // pressing Suggest or a Replace button.
    suggestButton->setAutoDefault(false);
    auto *replaceLabel = new QLabel(tr("Replace with:"), this);
    m_replaceWith = new QLineEdit(this);
    m_replaceWith->setObjectName(QStringLiteral("edtReplace"));
    // Filled only through the synonym list's current-text signal connected below.
    m_replaceWith->setReadOnly(true);

    const auto makeList = [this](const QString &name) {
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        return list;
    };
    m_meanings = makeList(QStringLiteral("lbxMeanings"));
    m_antonyms = makeList(QStringLiteral("lbxAntonyms"));
    m_synonyms = makeList(QStringLiteral("lbxSynonyms"));

    auto *lookUpButton = new QPushButton(tr("&Look Up"), this);
    lookUpButton->setObjectName(QStringLiteral("btnLookUp"));
    lookUpButton->setDefault(true);
    m_replaceWord = new QPushButton(tr("Replace Word"), this);
    m_replaceWord->setObjectName(QStringLiteral("btnReplaceWord"));
    m_replaceClue = new QPushButton(tr("Replace Clue"), this);
    m_replaceClue->setObjectName(QStringLiteral("btnReplaceClue"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *b : {m_replaceWord, m_replaceClue, cancel})
        b->setAutoDefault(false);
    // Replace Word waits for synonyms; Replace Clue stays enabled, and replace() itself refuses
    // when no synonym is selected.
    m_replaceWord->setEnabled(false);

    connect(lookUpButton, &QPushButton::clicked, this, &ThesaurusDialog::lookUp);
    connect(suggestButton, &QPushButton::clicked, this, &ThesaurusDialog::suggest);
    connect(m_replaceWord, &QPushButton::clicked, this, [this] { replace(Target::Word); });
    connect(m_replaceClue, &QPushButton::clicked, this, [this] { replace(Target::Clue); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_word, &QLineEdit::textChanged, this, &ThesaurusDialog::updateWordLabel);
    // Clearing the other list's selection leaves one list looking chosen; the bounds check keeps a
    // row outside m_found from being read.
    connect(m_meanings, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_antonyms->clearSelection();
        const int row = m_meanings->row(item);
        if (row >= 0 && std::size_t(row) < m_found.size())
            showSynonyms(m_found[std::size_t(row)].synonyms);
    });
    connect(m_antonyms, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_meanings->clearSelection();
        const int row = m_antonyms->row(item);
        // m_opposites holds the bare opposite and its part of speech, not the suffixed label shown
        // in the list, so synonymsOf gets the plain word.
        if (row >= 0 && std::size_t(row) < m_opposites.size())
            showSynonyms(
                m_thesaurus->synonymsOf(m_opposites[std::size_t(row)].first, m_opposites[std::size_t(row)].second));
    });
    connect(m_synonyms, &QListWidget::currentTextChanged, m_replaceWith, &QLineEdit::setText);
    // Double-clicking a synonym makes it the word and looks it up at once.
    connect(m_synonyms, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_word->setText(item->text());
        lookUp();
    });

    auto *wordRow = new QHBoxLayout;
    wordRow->addWidget(m_word, 1);
    wordRow->addWidget(suggestButton);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Meanings:"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Synonyms:"), this), 0, 1);
    lists->addWidget(m_meanings, 1, 0);
    lists->addWidget(m_synonyms, 1, 1, 3, 1);
    lists->addWidget(new QLabel(tr("Antonyms:"), this), 2, 0);
    lists->addWidget(m_antonyms, 3, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lookUpButton);
    buttons->addWidget(m_replaceWord);
    buttons->addWidget(m_replaceClue);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_wordLabel);
    layout->addLayout(wordRow);
    layout->addWidget(replaceLabel);
    layout->addWidget(m_replaceWith);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(386, 480);
    updateWordLabel();
    // Once the saved window state is restored, the starting word is looked up.
    WindowStateKeeper::keep(m_settings, this).afterRestoring([this] { lookUp(); });
}

void ThesaurusDialog::updateWordLabel()
{
    // The label reads "Looked Up" only while the field still holds exactly the text of the last
    // successful look-up; any edit turns it back to "Look Up".
    const bool lookedUp = !m_lookedUp.isEmpty() && m_word->text() == m_lookedUp;
    m_wordLabel->setText(lookedUp ? tr("Looked Up") : tr("Look Up"));
}

void ThesaurusDialog::showSynonyms(const QStringList &synonyms)
{
    m_synonyms->clear();
    m_replaceWith->clear();
    m_synonyms->addItems(synonyms);
    // Making the first synonym current sends its text to the replace field through the signal
    // connected in the constructor.
    if (m_synonyms->count() > 0)
        m_synonyms->setCurrentRow(0);
    m_replaceWord->setEnabled(m_synonyms->count() > 0);
}

void ThesaurusDialog::lookUp()
{
    // Looking up again from the word just looked up goes on to the synonym
    // chosen.
    if (!m_lookedUp.isEmpty() && m_word->text() == m_lookedUp && m_synonyms->currentItem()
        && m_synonyms->currentItem()->isSelected())
        m_word->setText(m_synonyms->currentItem()->text());
    // The lists and their backing vectors are cleared together so rows stay aligned; when the word
    // is not found they stay empty and m_lookedUp keeps its old value.
    m_meanings->clear();
    m_antonyms->clear();
    m_synonyms->clear();
    m_replaceWith->clear();
    m_found.clear();
    m_opposites.clear();
    m_replaceWord->setEnabled(false);

    const QString word = m_word->text().trimmed();
    m_found = m_thesaurus->lookUp(word);
    if (m_found.empty()) {
        UiServices::show(this, tr("Warning"),
            tr("Word not found in Thesaurus.  Click on ") + QLatin1Char('"') + tr("suggest") + QLatin1Char('"')
                + tr(" for possible substitute words."),
            MessageIcon::Warning);
        return;
    }
    for (const Thesaurus::Meaning &m : m_found) {
        m_meanings->addItem(m.label());
        for (const QString &opposite : m.antonyms) {
            // `continue` rather than `break`, so the remaining antonyms of this and later meanings
            // are still passed over one by one.
            if (m_opposites.size() >= std::size_t(MaxOpposites) || opposite.size() > MaxOppositeLength)
                continue;
            const QString label = opposite + Thesaurus::suffix(m.partOfSpeech);
            // The same opposite with the same part-of-speech suffix is listed once, and
            // m_opposites gets an entry only when a row is added, keeping the two in step.
            if (!m_antonyms->findItems(label, Qt::MatchExactly).isEmpty())
                continue;
            m_antonyms->addItem(label);
            m_opposites.emplace_back(opposite, m.partOfSpeech);
        }
    }
    // m_found cannot be empty here because of the early return, so front() is valid.
    m_meanings->setCurrentRow(0);
    showSynonyms(m_found.front().synonyms);
    // Stores the untrimmed field text, matching the untrimmed comparison in updateWordLabel.
    m_lookedUp = m_word->text();
    updateWordLabel();
}

void ThesaurusDialog::suggest()
{
    const QString word = m_word->text().trimmed();
    // An empty result ends with an error message and leaves the field as it was.
    const QStringList alike = m_thesaurus->lookAlikes(word);
    if (alike.isEmpty()) {
        UiServices::show(
            this, tr("Error"), tr("No suggestions found for the word ") + word + QLatin1Char('.'), MessageIcon::Error);
        return;
    }
    WordSuggestionsDialog dialog(word, alike, this);
    // Cancelling or closing with nothing selected leaves the field unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return;
    m_word->setText(dialog.chosen());
    lookUp();
}

void ThesaurusDialog::replace(Target target)
{
    const QListWidgetItem *item = m_synonyms->currentItem();
    // The current synonym must also be selected; a current but unselected item counts as no
    // choice.
    if (!item || !item->isSelected()) {
        UiServices::show(this, tr("Thesaurus"), noReplacementText(), MessageIcon::Warning);
        return;
    }
    // Target and replacement are set only here, so a rejected dialog keeps Word and an empty text.
    m_target = target;
    m_replacement = item->text();
    accept();
}

WordSuggestionsDialog::WordSuggestionsDialog(const QString &word, const QStringList &suggestions, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWordSuggestions"));
    setWindowTitle(tr("Word Suggestions"));
    auto *label = new QLabel(tr("Suggestion for") + QLatin1Char(' ') + word, this);
    m_list = new QListWidget(this);
    m_list->addItems(suggestions);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    // OK stays disabled until a selection gives chosen() a non-empty text.
    ok->setEnabled(false);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this, ok] { ok->setEnabled(!chosen().isEmpty()); });
    // A double-click has just made the clicked item current and selected, so chosen() returns it
    // after accept.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(240, 300);
}

QString WordSuggestionsDialog::chosen() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // An empty string means nothing is chosen, which suggest() treats like Cancel.
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace gw
