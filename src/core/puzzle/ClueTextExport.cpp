/*
 * Turns a puzzle's entries into text lines and writes them as one file; lines chooses the entries,
 * and writeFile only encodes and joins them.
 */
#include "core/puzzle/ClueTextExport.h"

#include "core/io/WholeFileWriter.h"
#include "core/text/Cp1252.h"

#include <algorithm>

namespace gw {

QStringList ClueTextExport::lines(const PuzzleRecord &record, Column column)
{
    const int entries = record.usedWordCount();
    // An across count below 0 or above the entry count is clamped, so the across part never runs
    // past the last entry.
    const int across = std::clamp<int>(record.acrossCount(), 0, entries);
    const auto line = [&](int i) {
        return QStringLiteral("%1. %2")
            .arg(record.clueNumber(i))
            .arg(column == Column::Clues ? record.clue(i) : record.word(i));
    };
    QStringList out{QStringLiteral("ACROSS")};
    for (int i = 1; i <= across; ++i)
        out << line(i);
    out << QString() << QStringLiteral("DOWN");
    int lastUsed = across;
    // Trailing unused down entries are dropped, but unused ones before the last used entry are
    // still printed. For example, down entries 5..10 with only 6 and 8 used give lines for 5 to 8.
    for (int i = across + 1; i <= entries; ++i) {
        if (record.used(i))
            lastUsed = i;
    }
    for (int i = across + 1; i <= lastUsed; ++i)
        out << line(i);
    return out;
}

FileStatus ClueTextExport::writeFile(const QString &path, const PuzzleRecord &record, Column column)
{
    QByteArray bytes;
    for (const QString &text : lines(record, column)) {
        bytes += Cp1252::encode(text);
        bytes += "\r\n";
    }
    return WholeFileWriter::write(path, bytes);
}

} // namespace gw
