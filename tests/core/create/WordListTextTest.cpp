/*
 * Checks the conversion between word lists and plain text. parseLine splits one line into a word
 * and a clue at the first separator, and exportLine pads the word to a column. exportLines sorts
 * rows and keeps each row's used flag. importLines splits, trims, sorts and shortens lines, and
 * reports characters that cannot be stored with their line number. decode chooses between UTF-8
 * and Windows-1252. excessRows and importRows cap an import at the list limit. The round-trip test
 * runs exportLines into writeFile, then readFile into importRows, and gets the original items back
 * in sorted order.
 */
#include "core/create/WordListText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace gw {
namespace {

using Form = WordListText::Form;
using Item = WordListText::Item;
using Row = WordListText::Row;

// One table row for parseLine: the raw line, the separator to split on, which sides the form
// keeps, and the word and clue expected.
struct ParseCase
{
    const char *line;
    QChar separator;
    Form form;
    Item expected;
};

TEST(WordListTextTest, ImportFormsTakeTheSidesOfTheFirstSeparator)
{
    // Both halves are trimmed: "KIWI=  small  " gives "KIWI" and "small". A line without the
    // separator is all word under WordsAndClues or Words, but all clue under Clues. A separator at
    // the very start leaves the word empty.
    const ParseCase cases[] = {
        {"APPLE: a fruit", u':', Form::WordsAndClues, {"APPLE", "a fruit"}},
        {"APPLE: a fruit", u':', Form::Words, {"APPLE", ""}},
        {"APPLE: a fruit", u':', Form::Clues, {"", "a fruit"}},
        {"BANANA", u':', Form::WordsAndClues, {"BANANA", ""}},
        {"BANANA", u':', Form::Words, {"BANANA", ""}},
        {"Long yellow fruit", u':', Form::Clues, {"", "Long yellow fruit"}},
        // Only the first separator splits; the rest belongs to the clue.
        {"TIME : 10:30 or so", u':', Form::WordsAndClues, {"TIME", "10:30 or so"}},
        {"KIWI=  small  ", u'=', Form::WordsAndClues, {"KIWI", "small"}},
        {"KIWI: small", u'=', Form::WordsAndClues, {"KIWI: small", ""}},
        {":only a clue", u':', Form::WordsAndClues, {"", "only a clue"}},
    };
    for (const ParseCase &c : cases) {
        // SCOPED_TRACE adds the input line to any failure, so the failing row of the table can be
        // identified.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WordListText::parseLine(QString::fromUtf8(c.line), c.separator, c.form), c.expected);
    }
}

TEST(WordListTextTest, ExportFormsPadTheWordToItsColumn)
{
    // Blanks around the word and the clue are trimmed before formatting. The third field is the
    // row's used flag.
    const Row cat{QStringLiteral("  CAT "), QStringLiteral(" Pet "), false};
    // With both sides, the word fills a 31-character column: "CAT" plus 28 blanks makes 31. The
    // separator and one blank then come before the clue.
    EXPECT_EQ(WordListText::exportLine(cat, u':', Form::WordsAndClues),
        QStringLiteral("CAT") + QString(28, u' ') + QStringLiteral(": Pet"));
    EXPECT_EQ(WordListText::exportLine(cat, u':', Form::Words), QStringLiteral("CAT"));
    EXPECT_EQ(WordListText::exportLine(cat, u':', Form::Clues), QStringLiteral("Pet"));
    // An empty clue leaves the blank after the separator and nothing else.
    EXPECT_EQ(WordListText::exportLine({QStringLiteral("DOG"), QString(), false}, u'#', Form::WordsAndClues),
        QStringLiteral("DOG") + QString(28, u' ') + QStringLiteral("# "));
    // A word longer than the column is not cut.
    const QString longWord(40, u'X');
    // A 40-character word is already wider than the column, so no padding is added. The separator
    // follows the word directly, with one blank before the clue.
    EXPECT_EQ(WordListText::exportLine({longWord, QStringLiteral("c"), false}, u':', Form::WordsAndClues),
        longWord + QStringLiteral(": c"));
}

TEST(WordListTextTest, ExportListIsAlphabeticalAndRemembersUsedRows)
{
    // The rows are out of order and in mixed case. "Apple" must come before "banana" although
    // capitals come first in code order, so the sort ignores case.
    const std::vector<Row> rows = {
        {QStringLiteral("pear"), QStringLiteral("b"), true},
        {QStringLiteral("Apple"), QStringLiteral("c"), false},
        {QStringLiteral("ZEBRA"), QStringLiteral("a"), true},
        {QStringLiteral("banana"), QStringLiteral("d"), false},
    };
    // Under Words, each exported line carries its word and its row's used flag, so the flag moves
    // with the text when sorted.
    const auto words = WordListText::exportLines(rows, u':', Form::Words);
    const std::vector<WordListText::ExportLine> expected = {
        {QStringLiteral("Apple"), false},
        {QStringLiteral("banana"), false},
        {QStringLiteral("pear"), true},
        {QStringLiteral("ZEBRA"), true},
    };
    EXPECT_EQ(words, expected);
    // Under Clues, the lines sort by clue text instead. "a" belongs to the used ZEBRA row and
    // comes first, and "d", from banana, comes last.
    const auto clues = WordListText::exportLines(rows, u':', Form::Clues);
    ASSERT_EQ(clues.size(), 4u);
    EXPECT_EQ(clues[0].text, QStringLiteral("a"));
    EXPECT_TRUE(clues[0].used);
    EXPECT_EQ(clues[3].text, QStringLiteral("d"));
}

TEST(WordListTextTest, ImportLinesSkipEmptyLinesAndCutLongOnes)
{
    const QString longLine(300, u'Q');
    // The text mixes CR LF, a lone CR and LF endings. Blank and whitespace-only lines are dropped
    // and the rest are trimmed. The sort ignores case, so the Q line comes after "pear". The
    // 300-character line is cut to 255.
    const auto lines = WordListText::importLines(
        QStringLiteral("  pear  \r\n\r\n   \nApple\rcherry\n") + longLine + QStringLiteral("\n"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines,
        (QStringList{QStringLiteral("Apple"), QStringLiteral("cherry"), QStringLiteral("pear"), QString(255, u'Q')}));
}

TEST(WordListTextTest, CharactersAPuzzleCannotHoldAreReportedWithTheirLine)
{
    struct Case
    {
        const char *text;
        int line;
        const char *character;
    };
    const Case cases[] = {
        {"APPLE\r\n\r\nPEAR \xe2\x9c\x93\r\n", 3, "\xe2\x9c\x93"},
        {"\xce\xb1lpha\n", 1, "\xce\xb1"},
        {"ok\nfine\nsmile \xf0\x9f\x98\x80 here\n", 3, "\xf0\x9f\x98\x80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = WordListText::importLines(QString::fromUtf8(c.text));
        // A character that a puzzle cannot hold makes importLines return an error of kind
        // Character instead of lines, even when other lines are fine.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, WordListText::ReadError::Kind::Character);
        EXPECT_EQ(result.error().lineNumber, c.line);
        EXPECT_EQ(result.error().character, QString::fromUtf8(c.character));
    }
    // Windows-1252's own characters are fine.
    EXPECT_TRUE(WordListText::importLines(QString::fromUtf8("CAF\xc3\x89: \xe2\x82\xac 5 \xe2\x80\x94 \xc2\xbd")));
}

TEST(WordListTextTest, DecodesUtf8WhenValidAndWindows1252Otherwise)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    // Valid UTF-8 is read as UTF-8, and the three leading bytes of the second case do not appear
    // in the text. Single high bytes that are not valid UTF-8 are read as Windows-1252.
    const Case cases[] = {
        {QByteArray("CAF\xc3\x89"), QStringLiteral("CAF\u00c9")},
        {QByteArray("\xef\xbb\xbf"
                    "APPLE"),
            QStringLiteral("APPLE")},
        {QByteArray("CAF\xc9"), QStringLiteral("CAF\u00c9")},
        {QByteArray("\x80 5"), QStringLiteral("\u20ac 5")},
        // One invalid sequence makes the whole file Windows-1252.
        {QByteArray("\xc3\x89 and \xe9"), QStringLiteral("\u00c3\u2030 and \u00e9")},
        {QByteArray("plain"), QStringLiteral("plain")},
    };
    for (const Case &c : cases) {
        // toHex makes the raw bytes printable in the trace, since they need not be valid text.
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(WordListText::decode(c.bytes), c.text);
    }
}

TEST(WordListTextTest, ImportRowsStopAtTheListLimit)
{
    const QStringList chosen = {QStringLiteral("A: 1"), QStringLiteral("B: 2"), QStringLiteral("C: 3")};
    // excessRows takes the rows already in the list and the number about to be added, and returns
    // how many go past the limit. 199 + 3 is over by 2, while 197 + 3 just fits, which is
    // consistent with a limit of 200.
    EXPECT_EQ(WordListText::excessRows(199, 3), 2);
    EXPECT_EQ(WordListText::excessRows(197, 3), 0);
    EXPECT_EQ(WordListText::excessRows(0, 3), 0);
    // With 199 rows present only one more fits, so only the first chosen line, "A: 1", is
    // imported.
    const auto rows = WordListText::importRows(chosen, u':', Form::WordsAndClues, 199);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Item{QStringLiteral("A"), QStringLiteral("1")}));
    // With an empty list all three lines come in. With 200 rows already present, nothing does.
    EXPECT_EQ(WordListText::importRows(chosen, u':', Form::Clues, 0).size(), 3u);
    EXPECT_TRUE(WordListText::importRows(chosen, u':', Form::Words, 200).empty());
}

TEST(WordListTextTest, FilesRoundTripThroughExportAndImport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.txt"));
    // The rows contain non-ASCII characters that Windows-1252 can encode, come in unsorted order,
    // and include a clue that contains the separator and an empty clue.
    const std::vector<Row> rows = {
        {QStringLiteral("CAF\u00c9"), QStringLiteral("Coffee \u2014 \u20ac2"), true},
        {QStringLiteral("APPLE"), QStringLiteral("A fruit: red or green"), false},
        {QStringLiteral("BANANA"), QString(), false},
    };
    QStringList out;
    for (const auto &line : WordListText::exportLines(rows, u':', Form::WordsAndClues))
        out.append(line.text);
    ASSERT_TRUE(WordListText::writeFile(path, out));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read as raw bytes so that the encoding and line endings on disk can be checked
    // directly.
    const QByteArray bytes = file.readAll();
    // Windows-1252 bytes, every line ended by CR LF.
    EXPECT_TRUE(bytes.startsWith("APPLE"));
    // The accented letter is stored as a single byte, so the file was not written as UTF-8.
    EXPECT_TRUE(bytes.contains("CAF\xc9"));
    EXPECT_TRUE(bytes.contains("\x97 \x80"));
    // Three rows give exactly three CR LF pairs, and the last one ends the file.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const auto lines = WordListText::readFile(path);
    ASSERT_TRUE(lines.has_value());
    // "A fruit: red or green" comes back whole because only the first separator splits. BANANA's
    // padded line with nothing after the separator comes back with an empty clue.
    const auto imported = WordListText::importRows(*lines, u':', Form::WordsAndClues, 0);
    const std::vector<Item> expected = {
        {QStringLiteral("APPLE"), QStringLiteral("A fruit: red or green")},
        {QStringLiteral("BANANA"), QString()},
        {QStringLiteral("CAF\u00c9"), QStringLiteral("Coffee \u2014 \u20ac2")},
    };
    EXPECT_EQ(imported, expected);
}

TEST(WordListTextTest, FileErrorsCarryTheSystemsMessage)
{
    QTemporaryDir dir;
    // A file that does not exist gives a File error, and its message comes from the system, so it
    // is not empty.
    const auto missing = WordListText::readFile(dir.filePath(QStringLiteral("none.txt")));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, WordListText::ReadError::Kind::File);
    EXPECT_FALSE(missing.error().message.isEmpty());
    // A path through missing folders cannot be written, and the error still carries a message.
    const auto written
        = WordListText::writeFile(dir.filePath(QStringLiteral("no/such/dir/x.txt")), {QStringLiteral("A")});
    ASSERT_FALSE(written.has_value());
    EXPECT_FALSE(written.error().message.isEmpty());
}

} // namespace
} // namespace gw
