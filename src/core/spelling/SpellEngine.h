#pragma once

#include "core/io/FileError.h"
#include "core/spelling/Dictionaries.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace gw {

// A spelling engine over one language's word list: whether a word is
// accepted, and what it may have been meant to be.
class SpellEngine
{
public:
    virtual ~SpellEngine() = default;
    // The word exactly as given (the engine's own case rules apply).
    virtual bool accepts(const QString &word) = 0;
    // Suggestions in the engine's order, best first.
    virtual QStringList suggest(const QString &word) = 0;
    // Accepts the word from now on, for as long as the engine lives.
    virtual void addWord(const QString &word) = 0;

    // The Hunspell engine over a .aff/.dic pair; null when the files
    // cannot be read. Loading takes a while: do it off the window's thread.
    static std::unique_ptr<SpellEngine> loadHunspell(const Dictionaries::DictionaryFiles &files);
};

// One spell check with the user's personal lists: the refused words are
// never accepted, the accepted words always, everything else as the
// engine says. Puzzle words are upper case, so a word in capitals is also
// tried in lower case and capitalised.
//
//   SpellingSession session(engine, folder + "IncEngl.tlx", folder + "ExcEngl.tlx");
//   if (!session.isAccepted(word)) offer(session.suggestions(word));
class SpellingSession
{
public:
    static constexpr int MaxWordLength = 50;
    static constexpr int MaxSuggestions = 30;

    SpellingSession(std::shared_ptr<SpellEngine> engine, QString acceptedFile, QString refusedFile);

    // Reads the personal lists (missing ones hold no words).
    FileStatus open();

    bool isAccepted(const QString &word) const;
    // Suggestions in the word's case (all capitals for a word in capitals),
    // without refused words or words Windows-1252 cannot hold.
    QStringList suggestions(const QString &word) const;
    // Stores the word in the accepted-words list at once and accepts it.
    FileStatus addAccepted(const QString &word);

private:
    std::shared_ptr<SpellEngine> m_engine;
    QString m_acceptedFile;
    QString m_refusedFile;
    QSet<QString> m_accepted; // lower case
    QSet<QString> m_refused; // lower case
};

} // namespace gw
