/*
 * Drives one interactive spell check over puzzle rows. SpellText splits text into tokens, and
 * SpellCheckRun feeds each word part to resolve(). resolve() consults the run's ignore and
 * change-all memory and then the SpellingSession, and only asks the user through the Asker when
 * neither settles the word. Words are checked first and clues second, and m_aborted stops every
 * loop once the user cancels.
 */
#include "core/spelling/SpellCheckRun.h"

#include "core/spelling/SpellEngine.h"

#include <algorithm>

namespace gw {

namespace SpellText {

bool isSeparator(QChar c)
{
    // The blank is not in this set, so blanks only end a token and are never kept as tokens.
    static const QString separators = QStringLiteral("!\"#$%&()*+,-./:;<=>?\\^{}@");
    return separators.contains(c);
}

QStringList tokens(const QString &text)
{
    QStringList out;
    QString current;
    const auto finish = [&] {
        if (!current.isEmpty())
            out.append(current);
        current.clear();
    };
    for (const QChar c : text) {
        if (isSeparator(c)) {
            finish();
            // Each separator becomes its own token: "Hello, world" gives "Hello", ",", "world".
            out.append(QString(c));
        } else if (c == QLatin1Char(' ')) {
            finish();
        } else {
            current.append(c);
        }
    }
    finish();
    return out;
}

QString wordOf(const QString &token)
{
    QString word;
    for (const QChar c : token)
        if (!isSeparator(c))
            word.append(c);
    return word;
}

QString joinTokens(const QStringList &tokens)
{
    QString text;
    for (const QString &t : tokens)
        text += t + QLatin1Char(' ');
    // Trimming drops the last token's trailing blank, so those tokens rejoin as "Hello , world".
    return text.trimmed();
}

bool splitsWord(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || isSeparator(c); });
}

} // namespace SpellText

SpellCheckRun::SpellCheckRun(SpellingSession &session, Asker ask)
    : m_session(session)
    , m_ask(std::move(ask))
{
}

SpellCheckRun::Outcome SpellCheckRun::outcome() const
{
    // With no word ever put to the user there can be no cancel, so this case is AllFound.
    if (!m_reported)
        return Outcome::AllFound;
    return m_aborted ? Outcome::Aborted : Outcome::Complete;
}

std::optional<QString> SpellCheckRun::resolve(const QString &word, Part part)
{
    // An empty part, a cancelled run or an ignored-all word is never asked about.
    if (word.isEmpty() || m_aborted || m_ignored.contains(word))
        return std::nullopt;
    const bool puzzleWord = part == Part::OfPuzzleWord;
    if (const auto it = m_changeAll.constFind(word);
        it != m_changeAll.constEnd() && !(puzzleWord && SpellText::splitsWord(*it)))
        return *it;
    if (m_session.isAccepted(word))
        return std::nullopt;
    // Set before asking, so outcome() counts every word that was put to the user.
    m_reported = true;
    QStringList suggestions = m_session.suggestions(word);
    if (puzzleWord)
        suggestions.removeIf([](const QString &s) { return SpellText::splitsWord(s); });
    const Decision d = m_ask(word, suggestions);
    switch (d.kind) {
    case Decision::Kind::Change:
        return d.replacement;
    case Decision::Kind::ChangeAll:
        m_changeAll.insert(word, d.replacement);
        return d.replacement;
    case Decision::Kind::Ignore:
        return std::nullopt;
    case Decision::Kind::IgnoreAll:
        m_ignored.insert(word);
        return std::nullopt;
    case Decision::Kind::Add:
        if (auto added = m_session.addAccepted(word); !added)
            m_addError = added.error();
        return std::nullopt;
    case Decision::Kind::Cancel:
        m_aborted = true;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> SpellCheckRun::checkWord(const QString &word)
{
    // The parts between blanks and punctuation, replaced where they stand.
    QString result;
    bool changed = false;
    qsizetype i = 0;
    const qsizetype n = word.size();
    while (i < n && !m_aborted) {
        // Blanks and separators are copied through as they stand; only the runs between them are
        // resolved.
        if (word[i] == QLatin1Char(' ') || SpellText::isSeparator(word[i])) {
            result.append(word[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < n && word[end] != QLatin1Char(' ') && !SpellText::isSeparator(word[end]))
            ++end;
        const QString part = word.mid(i, end - i);
        auto replacement = resolve(part, Part::OfPuzzleWord);
        // This also drops a splitting Change typed by the user, so the part keeps its place as one
        // entry.
        if (replacement && SpellText::splitsWord(*replacement))
            replacement.reset(); // a puzzle word stays one entry
        if (replacement && *replacement != part) {
            result.append(*replacement);
            changed = true;
        } else {
            result.append(part);
        }
        i = end;
    }
    if (!changed)
        return std::nullopt;
    // After a cancel the loop may stop early; the unchecked rest is appended unchanged. For
    // example, "SAFIRE PAN" with SAFIRE changed to SAPPHIRE gives "SAPPHIRE PAN".
    result.append(word.mid(i));
    return result;
}

std::optional<QString> SpellCheckRun::checkClue(const QString &clue)
{
    QStringList tokens = SpellText::tokens(clue);
    bool changed = false;
    for (QString &token : tokens) {
        if (m_aborted)
            break;
        // Separator tokens give an empty word, which resolve skips; other tokens hold no
        // separators and pass whole.
        const QString word = SpellText::wordOf(token);
        const auto replacement = resolve(word, Part::OfClue);
        if (replacement) {
            token = *replacement;
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    const QString rebuilt = SpellText::joinTokens(tokens);
    // A replacement can rebuild to the original text, which then counts as unchanged.
    return rebuilt == clue ? std::nullopt : std::optional<QString>(rebuilt);
}

bool SpellCheckRun::checkList(std::vector<Row> &rows)
{
    bool changed = false;
    for (Row &row : rows) {
        if (m_aborted)
            break;
        const QString word = row.word.trimmed();
        if (word.isEmpty())
            continue;
        // When changed, the row's word is stored trimmed as checked.
        if (const auto fixed = checkWord(word)) {
            row.word = *fixed;
            changed = true;
        }
    }
    for (Row &row : rows) {
        if (m_aborted)
            break;
        if (const auto fixed = checkClue(row.clue)) {
            row.clue = *fixed;
            changed = true;
        }
    }
    return changed;
}

} // namespace gw
