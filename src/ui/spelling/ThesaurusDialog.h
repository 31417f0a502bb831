#pragma once

#include "core/spelling/Thesaurus.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gw {

class AppSettings;

// The thesaurus look-up: the meanings of a word, their opposites and
// synonyms; a synonym can replace the editor row's word or its whole clue.
//
//   ThesaurusDialog dialog(settings, thesaurus, "English (U.S.)", word, this);
//   if (dialog.exec() == QDialog::Accepted) use(dialog.replacement(), dialog.target());
class ThesaurusDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Target { Word, Clue };

    ThesaurusDialog(AppSettings &settings, std::shared_ptr<const Thesaurus> thesaurus, const QString &thesaurusName,
        const QString &word, QWidget *parent = nullptr);

    Target target() const { return m_target; }
    QString replacement() const { return m_replacement; }

    // Commands.
    void lookUp();
    void suggest();
    void replace(Target target);

    QLineEdit *wordField() const { return m_word; }
    QLabel *wordLabel() const { return m_wordLabel; }
    QLineEdit *replaceField() const { return m_replaceWith; }
    QListWidget *meaningList() const { return m_meanings; }
    QListWidget *antonymList() const { return m_antonyms; }
    QListWidget *synonymList() const { return m_synonyms; }
    QPushButton *replaceWordButton() const { return m_replaceWord; }
    QPushButton *replaceClueButton() const { return m_replaceClue; }

private:
    void showSynonyms(const QStringList &synonyms);
    void updateWordLabel();

    AppSettings &m_settings;
    std::shared_ptr<const Thesaurus> m_thesaurus;
    QString m_lookedUp;
    std::vector<Thesaurus::Meaning> m_found;
    std::vector<std::pair<QString, Thesaurus::PartOfSpeech>> m_opposites;
    Target m_target = Target::Word;
    QString m_replacement;

    QLabel *m_wordLabel = nullptr;
    QLineEdit *m_word = nullptr;
    QLineEdit *m_replaceWith = nullptr;
    QListWidget *m_meanings = nullptr;
    QListWidget *m_antonyms = nullptr;
    QListWidget *m_synonyms = nullptr;
    QPushButton *m_replaceWord = nullptr;
    QPushButton *m_replaceClue = nullptr;
};

// "Word Suggestions": look-alike words to look up instead.
class WordSuggestionsDialog : public QDialog
{
    Q_OBJECT

public:
    WordSuggestionsDialog(const QString &word, const QStringList &suggestions, QWidget *parent = nullptr);
    QString chosen() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list = nullptr;
};

} // namespace gw
