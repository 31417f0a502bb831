#pragma once

#include "core/spelling/Dictionaries.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class MyThes;

namespace gw {

// A MyThes thesaurus: the meanings of a word with their synonyms and
// opposites, and look-alike words for a word it does not know. Look-ups
// are made in lower case and in the file's own encoding.
class Thesaurus
{
public:
    enum class PartOfSpeech { Other, Adjective, Adverb, Noun, Verb };

    struct Meaning
    {
        QString name; // the meaning's head word
        PartOfSpeech partOfSpeech = PartOfSpeech::Other;
        QStringList synonyms; // in the thesaurus's order, annotations removed
        QStringList antonyms;
        // "hullo (noun)": the name with its part of speech, as listed.
        QString label() const;
    };

    ~Thesaurus();
    Thesaurus(const Thesaurus &) = delete;
    Thesaurus &operator=(const Thesaurus &) = delete;

    // Null when the files cannot be read.
    static std::unique_ptr<Thesaurus> load(const Dictionaries::ThesaurusFiles &files);

    // The word's meanings in the thesaurus's order; empty when unknown.
    std::vector<Meaning> lookUp(const QString &word) const;
    // The synonyms of the word's meanings of this part of speech, in order,
    // each once (for an opposite listed under a meaning).
    QStringList synonymsOf(const QString &word, PartOfSpeech partOfSpeech) const;
    // Words of the thesaurus that look like this one, closest first.
    QStringList lookAlikes(const QString &word, int limit = 20) const;

    // " (noun)" and the like; empty for Other.
    static QString suffix(PartOfSpeech partOfSpeech);

private:
    Thesaurus() = default;
    std::unique_ptr<MyThes> m_thes;
    QByteArray m_encodingName;
    QStringList m_words; // every head word, from the index
};

} // namespace gw
