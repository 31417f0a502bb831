/*
 * Reads word and clue lists from text files and writes them back out. On import, decode turns
 * bytes into text, and findUnholdable refuses the whole text if it holds a character that cannot
 * be kept. Then lines cuts the text into trimmed lines, sortLines orders them, and parseLine and
 * importRows turn the chosen lines into rows, capped at MaxRows. Export runs the other way:
 * exportLine per row, exportLines in the same order, then encode.
 */
#include "core/create/WordListText.h"

#include "core/io/ReceivedFile.h"
#include "core/io/WholeFileWriter.h"
#include "core/text/Cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace gw {

namespace {

QStringList splitLines(const QString &text)
{
    // CR LF is tried first, so it counts as one break and not two; static so the pattern is
    // compiled once.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

} // namespace

QStringList WordListText::lines(const QString &text)
{
    QStringList out;
    for (const QString &raw : splitLines(text)) {
        // The line is cut before it is trimmed, so only the first 255 UTF-16 units count; "  cat
        // \r\n\r\n dog" gives "cat" and "dog".
        const QString line = raw.left(MaxLineLength).trimmed();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

WordListText::Item WordListText::parseLine(const QString &line, QChar separator, Form form)
{
    // Only the first separator splits: with '|' and WordsAndClues, "a|b|c" gives the word "a" and
    // the clue "b|c".
    const qsizetype at = line.indexOf(separator);
    const QString before = (at < 0 ? line : line.left(at)).trimmed();
    const QString after = (at < 0 ? QString() : line.mid(at + 1)).trimmed();
    switch (form) {
    case Form::Words:
        return {before, QString()};
    case Form::Clues:
        return {QString(), at < 0 ? line.trimmed() : after};
    default:
        return {before, after};
    }
}

QString WordListText::decode(QByteArrayView bytes)
{
    // A stateless decoder keeps no partial sequence for a later call, so an incomplete sequence at
    // the end is an error too, and any error sends the whole file to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Cp1252::decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<WordListText::ReadError> WordListText::findUnholdable(const QString &text)
{
    const QStringList raw = splitLines(text);
    for (int i = 0; i < raw.size(); ++i) {
        const QString line = raw[i].left(MaxLineLength);
        for (qsizetype k = 0; k < line.size(); ++k) {
            QString ch(line[k]);
            // A surrogate pair is tested as one character, and k then steps past its low half.
            if (line[k].isHighSurrogate() && k + 1 < line.size())
                ch.append(line[k + 1]);
            if (!Cp1252::canEncode(ch))
                return ReadError{ReadError::Kind::Character, QString(), i + 1, ch};
            k += ch.size() - 1;
        }
    }
    return std::nullopt;
}

tl::expected<QStringList, WordListText::ReadError> WordListText::importLines(const QString &text)
{
    // The whole text is checked before any line is taken, so either every line is imported or
    // none.
    if (auto bad = findUnholdable(text))
        return tl::unexpected<ReadError>(*bad);
    QStringList out = lines(text);
    sortLines(out);
    return out;
}

tl::expected<QStringList, WordListText::ReadError> WordListText::readFile(const QString &path)
{
    const auto bytes = ReceivedFile::read(path, MaxFileBytes, QStringLiteral("word list"));
    if (!bytes)
        return tl::unexpected<ReadError>(ReadError{ReadError::Kind::File, bytes.error().message, 0, QString()});
    return importLines(decode(*bytes));
}

void WordListText::sortLines(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        const int c = Cp1252::compareIgnoreCase(a, b);
        // Lines that are equal apart from case fall back to QString's comparison by UTF-16 units,
        // so "Apple" always sorts before "apple".
        return c != 0 ? c < 0 : a < b;
    });
}

int WordListText::excessRows(int existingRows, int chosen) { return std::max(0, existingRows + chosen - MaxRows); }

std::vector<WordListText::Item> WordListText::importRows(
    const QStringList &chosen, QChar separator, Form form, int existingRows)
{
    std::vector<Item> out;
    for (const QString &line : chosen) {
        // Stops once the list would be full: 195 existing rows and 10 chosen lines give 5 items,
        // and 200 or more existing rows give none.
        if (existingRows + int(out.size()) >= MaxRows)
            break;
        out.push_back(parseLine(line, separator, form));
    }
    return out;
}

QString WordListText::exportLine(const Row &row, QChar separator, Form form)
{
    switch (form) {
    case Form::Words:
        return row.word.trimmed();
    case Form::Clues:
        return row.clue.trimmed();
    default:
        // leftJustified pads but does not cut, so a word longer than 31 pushes the separator
        // right; "cat" gets 28 blanks, then the separator, a blank and the clue.
        return row.word.trimmed().leftJustified(WordColumnWidth) + separator + u' ' + row.clue.trimmed();
    }
}

std::vector<WordListText::ExportLine> WordListText::exportLines(
    const std::vector<Row> &rows, QChar separator, Form form)
{
    std::vector<ExportLine> out;
    out.reserve(rows.size());
    for (const Row &row : rows)
        out.push_back({exportLine(row, separator, form), row.used});
    std::stable_sort(out.begin(), out.end(), [](const ExportLine &a, const ExportLine &b) {
        const int c = Cp1252::compareIgnoreCase(a.text, b.text);
        return c != 0 ? c < 0 : a.text < b.text;
    });
    return out;
}

QByteArray WordListText::encode(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += Cp1252::encode(line);
        out += "\r\n";
    }
    return out;
}

FileStatus WordListText::writeFile(const QString &path, const QStringList &lines)
{
    return WholeFileWriter::write(path, encode(lines));
}

} // namespace gw
