#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace gw {

// The options of a text search.
struct TextSearchOptions
{
    bool matchCase = false;
    bool wholeWords = false; // the match has no letter, digit or '_' on either side
    bool fromCursor = false; // otherwise the whole text is searched
};

// Where a search found its text, in characters of the searched text.
struct TextMatch
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    friend bool operator==(const TextMatch &, const TextMatch &) = default;
};

enum class SearchDirection { Forward, Backward };

// The first occurrence of `what` that starts at or after `from` (forward),
// or the last that ends at or before `from` (backward). `from` is clamped
// to the text. Nothing for an empty `what`. `fromCursor` is not looked at:
// the caller picks `from`.
std::optional<TextMatch> findText(const QString &text, const QString &what, qsizetype from,
    const TextSearchOptions &options, SearchDirection direction = SearchDirection::Forward);

// Where a search with these options starts: at the cursor when searching
// from the cursor, otherwise at the start of the text (or its end when
// searching backward). `selectionStart`/`selectionEnd` are the current
// selection (both the cursor when nothing is selected): forward searches
// go on after it, backward ones before it.
qsizetype searchStart(
    qsizetype textLength, qsizetype selectionStart, qsizetype selectionEnd, bool fromCursor, SearchDirection direction);

// The answers to "replace this one?".
enum class ReplaceAnswer { Yes, No, Cancel, All };

// Replacing one occurrence after another, each after an answer. The run
// keeps its own copy of the text and changes it as the answers say, so the
// caller can make the same edit in its editor and stay in step:
//
//   while (auto m = run.next()) { select *m; run.answer(ask or All); }
class ReplaceRun
{
public:
    ReplaceRun(QString text, QString what, QString with, qsizetype from, const TextSearchOptions &options);

    // The next occurrence, or nothing when the run is over.
    std::optional<TextMatch> next();
    // The answer for the occurrence that next() gave: Yes and All replace
    // it (All also stops the asking), No skips it, Cancel ends the run.
    void answer(ReplaceAnswer answer);

    // False once "all" was answered: the remaining ones need no question.
    bool asking() const { return m_asking; }
    int found() const { return m_found; }
    int replaced() const { return m_replaced; }
    const QString &text() const { return m_text; }

private:
    QString m_text;
    QString m_what;
    QString m_with;
    qsizetype m_position;
    TextSearchOptions m_options;
    std::optional<TextMatch> m_current;
    bool m_asking = true;
    bool m_done = false;
    int m_found = 0;
    int m_replaced = 0;
};

// A history of search or replace texts, most recent first: the text moves
// to the top (added when new; an empty text changes nothing) and at most
// `limit` entries are kept.
QStringList pushHistory(QStringList history, const QString &text, int limit);

// Histories are stored as line-separated lists; empty lines are dropped.
QStringList historyFromStored(const QString &stored);
QString historyToStored(const QStringList &history);

} // namespace gw
