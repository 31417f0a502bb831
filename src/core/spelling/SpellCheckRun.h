#pragma once

#include "core/io/FileError.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace gw {

class SpellingSession;

// Splitting a word or clue into the pieces a spell check looks at.
namespace SpellText {

// True for the punctuation that stands as a token of its own:
// ! " # $ % & ( ) * + , - . / : ; < = > ? @ \ ^ { }
bool isSeparator(QChar c);
// The text's tokens: each separator alone, and the runs between blanks and
// separators. Every token is kept, however many, so a clue rebuilt from
// them loses nothing.
QStringList tokens(const QString &text);
// The word of a token: its characters that are not separators.
QString wordOf(const QString &token);
// A clue rebuilt from its tokens: each followed by one blank, trimmed.
QString joinTokens(const QStringList &tokens);
// True when a text would stand for several words: it holds a blank or a
// separator. In a puzzle word a blank separates the parts of a two-part
// entry and a separator takes a square of its own, so such a suggestion
// never replaces a part of a puzzle word.
bool splitsWord(const QString &text);

} // namespace SpellText

// One spell check over a word list: every word, then every clue, each
// unknown word put to the user (change, change all, ignore, ignore all, add,
// cancel) and the answers remembered for the rest of the run.
//
//   SpellCheckRun run(session, [&](const QString &word, const QStringList &suggestions) { return ask(word); });
//   run.checkList(rows);
//   report(run.outcome());
class SpellCheckRun
{
public:
    struct Decision
    {
        enum class Kind { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };
        Kind kind = Kind::Ignore;
        QString replacement; // for Change and Change All
    };
    // Asked for every word the dictionary does not accept and no earlier
    // answer covers; `suggestions` may be empty.
    using Asker = std::function<Decision(const QString &word, const QStringList &suggestions)>;

    struct Row
    {
        QString word;
        QString clue;
    };
    enum class Outcome { AllFound, Aborted, Complete };

    SpellCheckRun(SpellingSession &session, Asker ask);

    // Checks the words (trimmed, empty ones skipped), then, unless the user
    // cancelled, the clues; changed texts are written back into the rows.
    // Returns whether any row changed.
    bool checkList(std::vector<Row> &rows);

    // A puzzle word: a replacement takes the place of the misspelt part
    // alone, so blanks and hyphens stay as they were. Suggestions that would
    // split the part ("S AFIRE" for "SAFIRE") are not offered, and a Change
    // All answer that splits (given for a clue) is not applied to it.
    // Nothing when unchanged.
    std::optional<QString> checkWord(const QString &word);
    // A clue: when any part is replaced the clue is rebuilt from its tokens
    // (blanks around each punctuation mark). Nothing when unchanged.
    std::optional<QString> checkClue(const QString &clue);

    bool aborted() const { return m_aborted; }
    bool reported() const { return m_reported; }
    Outcome outcome() const;
    // The failure of the last Add, if storing the word failed.
    const std::optional<FileError> &addError() const { return m_addError; }

private:
    // The replacement chosen for a word, or nothing to keep it; for a part
    // of a puzzle word, never one that splits it.
    enum class Part { OfPuzzleWord, OfClue };
    std::optional<QString> resolve(const QString &word, Part part);

    SpellingSession &m_session;
    Asker m_ask;
    bool m_aborted = false;
    bool m_reported = false;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changeAll;
    std::optional<FileError> m_addError;
};

} // namespace gw
