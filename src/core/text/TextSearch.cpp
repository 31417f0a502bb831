/*
 * Searches plain text forward or backward with case and whole-word options, and steps through a
 * replace run. ReplaceRun keeps its own copy of the text and calls findText forward from its
 * position. answer() moves that position past the skipped match or the inserted replacement, so
 * next() must come before each answer(). The history helpers move texts to the front of a capped
 * list and convert it to and from CR LF separated text.
 */
#include "core/text/TextSearch.h"

#include <QRegularExpression>

#include <algorithm>

namespace gw {

namespace {

// Combining marks count as word characters, so a match followed by an accent is not a whole word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark(); }

bool isWholeWord(const QString &text, qsizetype start, qsizetype length)
{
    if (start > 0 && isWordChar(text.at(start - 1)))
        return false;
    const qsizetype end = start + length;
    return end >= text.size() || !isWordChar(text.at(end));
}

} // namespace

std::optional<TextMatch> findText(const QString &text, const QString &what, qsizetype from,
    const TextSearchOptions &options, SearchDirection direction)
{
    // A needle longer than the text can never match.
    if (what.isEmpty() || what.size() > text.size())
        return std::nullopt;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (direction == SearchDirection::Forward) {
        // After a hit rejected as not a whole word, the search resumes one character on, so
        // overlapping occurrences are still tried.
        for (qsizetype at = text.indexOf(what, from, cs); at >= 0; at = text.indexOf(what, at + 1, cs)) {
            if (!options.wholeWords || isWholeWord(text, at, what.size()))
                return TextMatch{at, what.size()};
        }
        return std::nullopt;
    }
    // Backward search looks for a start no later than from - what.size(), so the match ends at or
    // before from. For a text of 10 with a needle of 3 and from 10, the last start tried is 7.
    qsizetype last = from - what.size();
    while (last >= 0) {
        const qsizetype at = text.lastIndexOf(what, last, cs);
        if (at < 0)
            break;
        if (!options.wholeWords || isWholeWord(text, at, what.size()))
            return TextMatch{at, what.size()};
        last = at - 1;
    }
    return std::nullopt;
}

qsizetype searchStart(
    qsizetype textLength, qsizetype selectionStart, qsizetype selectionEnd, bool fromCursor, SearchDirection direction)
{
    const bool forward = direction == SearchDirection::Forward;
    if (!fromCursor)
        return forward ? 0 : textLength;
    // Forward starts after the selection and backward before it, so a selected match is not found
    // again.
    const qsizetype at = forward ? std::max(selectionStart, selectionEnd) : std::min(selectionStart, selectionEnd);
    return std::clamp<qsizetype>(at, 0, textLength);
}

ReplaceRun::ReplaceRun(QString text, QString what, QString with, qsizetype from, const TextSearchOptions &options)
    : m_text(std::move(text))
    , m_what(std::move(what))
    , m_with(std::move(with))
    , m_position(from)
    , m_options(options)
{
}

std::optional<TextMatch> ReplaceRun::next()
{
    // Clearing the current match first makes an answer() without a preceding next() do nothing.
    m_current.reset();
    if (m_done)
        return std::nullopt;
    m_current = findText(m_text, m_what, m_position, m_options);
    if (!m_current) {
        m_done = true;
        return std::nullopt;
    }
    ++m_found;
    return m_current;
}

void ReplaceRun::answer(ReplaceAnswer answer)
{
    if (!m_current)
        return;
    const TextMatch m = *m_current;
    m_current.reset();
    switch (answer) {
    case ReplaceAnswer::Cancel:
        m_done = true;
        return;
    case ReplaceAnswer::No:
        // A skipped match resumes at its end, so an occurrence overlapping it is not offered.
        m_position = m.end();
        return;
    case ReplaceAnswer::All:
        m_asking = false;
        [[fallthrough]];
    case ReplaceAnswer::Yes:
        m_text.replace(m.start, m.length, m_with);
        // Never searched again: a replacement that holds the text it
        // replaces does not make the run endless.
        m_position = m.start + m_with.size();
        ++m_replaced;
        return;
    }
}

QStringList pushHistory(QStringList history, const QString &text, int limit)
{
    if (!text.isEmpty()) {
        history.removeAll(text);
        history.prepend(text);
    }
    if (history.size() > limit)
        history.resize(std::max(limit, 0));
    return history;
}

QStringList historyFromStored(const QString &stored)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = stored.split(lineBreak, Qt::SkipEmptyParts);
    return lines;
}

QString historyToStored(const QStringList &history) { return history.join(QStringLiteral("\r\n")); }

} // namespace gw
