/*
 * Turns a puzzle record into the lines shown beside it: the category, the grid size, and either
 * the placed word counts or a note that no fit exists yet.
 */
#include "core/puzzle/PuzzleSummary.h"

#include <QCoreApplication>

namespace gw {

namespace {
// Translations are looked up under the "PuzzleSummary" context.
QString tr(const char *text) { return QCoreApplication::translate("PuzzleSummary", text); }
// "1 word", "2 words".
QString words(int n) { return (n == 1 ? tr("%1 word") : tr("%1 words")).arg(n); }
} // namespace

int PuzzleSummary::listedWords(const PuzzleRecord &record)
{
    int n = 0;
    // All 200 entries are scanned, not only the first WordCount. A word made only of spaces counts
    // as empty.
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        n += record.word(i).trimmed().isEmpty() ? 0 : 1;
    return n;
}

QStringList PuzzleSummary::lines(const PuzzleRecord &record)
{
    QStringList out;
    // The category line is left out when the category is blank.
    if (!record.category().trimmed().isEmpty())
        out << tr("Category: %1").arg(record.category().trimmed());
    out << tr("Grid: %1 × %2 squares").arg(record.usedGridWidth()).arg(record.usedGridHeight());
    const int listed = listedWords(record);
    if (record.canBeOutput()) {
        const int placed = record.countUsedWords();
        // For example, 12 placed out of 15 listed gives "12 placed of 15 words in the list". 15 of
        // 15 gives "15 words placed, all of the list".
        out << (placed == listed ? tr("%1 placed, all of the list").arg(words(placed))
                                 : tr("%1 placed of %2 in the list").arg(placed).arg(words(listed)));
        int across = 0;
        // This scans the same range, 1..WordCount, that countUsedWords uses. As a result, down is
        // simply placed minus across.
        for (int i = 1; i <= record.usedWordCount(); ++i)
            across += record.used(i) && record.across(i) ? 1 : 0;
        out << tr("%1 across, %2 down").arg(across).arg(placed - across);
    } else {
        out << tr("Not created yet: %1 in the list").arg(words(listed));
    }
    return out;
}

} // namespace gw
