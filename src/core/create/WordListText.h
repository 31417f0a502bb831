#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

#include <tl/expected.hpp>

#include <optional>
#include <vector>

namespace gw {

// Word and clue lists in text files, one item a line. The word list editor
// imports such files as rows and exports its rows to them.
class WordListText
{
public:
    enum class Form { Words = 1, Clues = 2, WordsAndClues = 3 };

    // The most rows a word list holds.
    static constexpr int MaxRows = 200;
    // Lines are handled up to this many characters; the rest is cut off.
    static constexpr int MaxLineLength = 255;
    // The largest word list file read: far more than any list to choose
    // 200 rows from (4 MB).
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    // The width an exported word is padded to before the separator.
    static constexpr int WordColumnWidth = 31;

    struct Item
    {
        QString word;
        QString clue;
        friend bool operator==(const Item &, const Item &) = default;
    };

    // A row of the word list editor as the export sees it.
    struct Row
    {
        QString word;
        QString clue;
        bool used = false;
    };

    // One line of the export list, remembering whether its row is used.
    struct ExportLine
    {
        QString text;
        bool used = false;
        friend bool operator==(const ExportLine &, const ExportLine &) = default;
    };

    // Why a file could not be imported: the file could not be read (or is no
    // regular file, or is larger than MaxFileBytes), or one of its lines holds
    // a character a puzzle cannot hold (then nothing is imported).
    struct ReadError
    {
        enum class Kind { File, Character };
        Kind kind = Kind::File;
        QString message; // the system's message or the refusal, for Kind::File
        int lineNumber = 0; // 1-based, counting every line of the file
        QString character; // the first character that cannot be held
    };

    // The non-empty lines of a text, trimmed, each cut to 255 characters.
    static QStringList lines(const QString &text);
    // One line as the import reads it in the given form: the parts before
    // and after the first separator, trimmed.
    static Item parseLine(const QString &line, QChar separator, Form form);

    // The bytes of a file as text: UTF-8 when they are valid UTF-8 (a byte
    // order mark is dropped), Windows-1252 otherwise.
    static QString decode(QByteArrayView bytes);
    // The first character of the text (within each line's first 255
    // characters) that a puzzle cannot hold, with its line.
    static std::optional<ReadError> findUnholdable(const QString &text);
    // The lines of a text the import lists, in the list's alphabetical order;
    // an error when a line holds a character a puzzle cannot hold.
    static tl::expected<QStringList, ReadError> importLines(const QString &text);
    // The same for a file: only a regular file of at most MaxFileBytes is
    // read.
    static tl::expected<QStringList, ReadError> readFile(const QString &path);

    // The list's alphabetical order: case-insensitive, then by the text.
    static void sortLines(QStringList &lines);

    // The rows the import appends for the chosen lines when the list already
    // has `existingRows` rows: never more than fill the list to 200.
    static std::vector<Item> importRows(const QStringList &chosen, QChar separator, Form form, int existingRows);
    // How many of `chosen` lines would not fit after `existingRows` rows.
    static int excessRows(int existingRows, int chosen);

    // One row as an export line in the given form.
    static QString exportLine(const Row &row, QChar separator, Form form);
    // The export list of the rows, in alphabetical order.
    static std::vector<ExportLine> exportLines(const std::vector<Row> &rows, QChar separator, Form form);
    // The file text of the lines: Windows-1252, each line ended by CR LF.
    static QByteArray encode(const QStringList &lines);
    // Writes the lines as a new file.
    static FileStatus writeFile(const QString &path, const QStringList &lines);
};

} // namespace gw
