// Exchange with other crossword programs: the ipuz and .puz files written
// for a small puzzle, read back, and what both readers refuse.
#include "core/exchange/PuzzleExchange.h"
#include "core/exchange/IpuzFile.h"
#include "core/exchange/PuzFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include "support/ExchangeTestPuzzle.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace gw {
namespace {

// Encodes the record as ipuz and parses the JSON. If encoding fails, the encoder's message is
// recorded as a test failure and an empty object is returned, so the caller continues without
// dereferencing an error.
QJsonObject ipuzOf(const PuzzleRecord &record)
{
    const auto bytes = encodePuzzle(record, ExchangeFormat::Ipuz);
    EXPECT_TRUE(bytes) << bytes.error().toStdString();
    return bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
}

// Encodes the record as .puz, or records a test failure and returns empty bytes.
QByteArray puzOf(const PuzzleRecord &record)
{
    const auto bytes = encodePuzzle(record, ExchangeFormat::AcrossLite);
    EXPECT_TRUE(bytes) << bytes.error().toStdString();
    return bytes.value_or(QByteArray());
}

// The .puz format's checksum, written here apart from the program's.
quint16 sumOf(const QByteArray &bytes, quint16 sum = 0)
{
    // Each byte first rotates the 16-bit sum right by one bit, then adds the byte. Starting from
    // 0, byte 0x01 gives 1, then byte 0x02 rotates 1 to 0x8000 and adds 2, giving 0x8002.
    for (const char ch : bytes) {
        sum = quint16((sum >> 1) | ((sum & 1) << 15));
        // quint8 makes bytes above 0x7F add as unsigned values instead of negative chars.
        sum = quint16(sum + quint8(ch));
    }
    return sum;
}

// Reads a 16-bit little-endian value, low byte first.
quint16 u16At(const QByteArray &b, int at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }

// Writes a 16-bit value low byte first, the reverse of u16At.
void setU16At(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// The checksums of a .puz file as its header and strings say: CIB, file,
// and the four sums the masked checksums hide.
struct PuzSums
{
    quint16 cib = 0;
    quint16 file = 0;
    quint16 solution = 0;
    quint16 fill = 0;
    quint16 text = 0;
};

PuzSums puzSums(const QByteArray &b)
{
    PuzSums s;
    // Width and height are single bytes at 0x2C and 0x2D, and the clue count is a 16-bit value at
    // 0x2E. The grids start at 0x34.
    const int w = quint8(b[0x2C]);
    const int h = quint8(b[0x2D]);
    const int clues = u16At(b, 0x2E);
    // The CIB sum covers the eight header bytes from 0x2C: width, height, clue count and the two
    // 16-bit fields after it.
    s.cib = sumOf(b.mid(0x2C, 8));
    // The solution grid is width × height bytes, and the fill grid of the same size follows it
    // directly.
    const QByteArray solution = b.mid(0x34, w * h);
    const QByteArray fill = b.mid(0x34 + w * h, w * h);
    s.solution = sumOf(solution);
    s.fill = sumOf(fill);
    qsizetype at = 0x34 + 2 * w * h;
    QList<QByteArray> strings;
    for (int k = 0; k < clues + 4 && at < b.size(); ++k) {
        const qsizetype end = b.indexOf('\0', at);
        if (end < 0)
            break;
        strings << b.mid(at, end - at);
        at = end + 1;
    }
    const auto text = [&](quint16 sum) {
        for (int k = 0; k < strings.size(); ++k) {
            const bool clue = k >= 3 && k < strings.size() - 1;
            if (clue)
                sum = sumOf(strings[k], sum);
            else if (!strings[k].isEmpty())
                sum = sumOf(strings[k] + '\0', sum);
        }
        return sum;
    };
    // The text sum starts from zero. The file sum continues from the CIB sum through the solution
    // and the fill, then adds the same strings.
    s.text = text(0);
    s.file = text(sumOf(fill, sumOf(solution, s.cib)));
    return s;
}

// Signs a changed file again, so that a reader meets the change and not a
// checksum.
QByteArray resigned(QByteArray b)
{
    // Only the CIB checksum at 0x0E and the file checksum at 0x00 are recomputed. The masked
    // checksums stay as they were.
    const PuzSums s = puzSums(b);
    setU16At(b, 0x0E, s.cib);
    setU16At(b, 0x00, s.file);
    return b;
}

TEST(PuzzleExchange, IpuzHoldsNumbersSolutionAndClues)
{
    // The test puzzle is a 4 × 3 grid with blocks at the end of the first two rows and a square
    // outside the grid in the middle. Its answers are CAT, the two-word BOXY, CAB and TOX.
    const QJsonObject o = ipuzOf(test::exchangeTestPuzzle());
    EXPECT_EQ(o[QStringLiteral("version")].toString(), QStringLiteral("http://ipuz.org/v2"));
    EXPECT_EQ(o[QStringLiteral("kind")].toArray(), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")});
    EXPECT_EQ(o[QStringLiteral("dimensions")].toObject(),
        (QJsonObject{{QStringLiteral("width"), 4}, {QStringLiteral("height"), 3}}));
    EXPECT_TRUE(o[QStringLiteral("origin")].toString().startsWith(QStringLiteral("Gridwright v ")));
    EXPECT_EQ(o[QStringLiteral("title")].toString(), QStringLiteral("Tiny"));
    EXPECT_EQ(o[QStringLiteral("notes")].toString(), QStringLiteral("Which animal?"));
    EXPECT_EQ(o[QStringLiteral("block")].toString(), QStringLiteral("#"));
    // toInt(-1) makes a missing "empty" key fail the check instead of passing as 0.
    EXPECT_EQ(o[QStringLiteral("empty")].toInt(-1), 0);
    const QJsonValue null = QJsonValue::Null;
    const QString b = QStringLiteral("#");
    // Numbered squares hold their clue number and other letter squares 0. Blocks hold "#", and the
    // square outside the grid is null in both grids.
    EXPECT_EQ(o[QStringLiteral("puzzle")].toArray(),
        (QJsonArray{QJsonArray{1, 0, 2, b}, QJsonArray{0, null, 0, b}, QJsonArray{3, 0, 0, 0}}));
    const auto s = [](const char *t) { return QString::fromLatin1(t); };
    EXPECT_EQ(o[QStringLiteral("solution")].toArray(),
        (QJsonArray{QJsonArray{s("C"), s("A"), s("T"), b}, QJsonArray{s("A"), null, s("O"), b},
            QJsonArray{s("B"), s("O"), s("X"), s("Y")}}));
    const auto clue = [](int n, const char *text, const char *enumeration) {
        return QJsonObject{{QStringLiteral("number"), n}, {QStringLiteral("clue"), QString::fromLatin1(text)},
            {QStringLiteral("enumeration"), QString::fromLatin1(enumeration)}};
    };
    // The enumeration "2,2" marks 3 Across as two words of two letters. The other answers are
    // single words of three letters.
    EXPECT_EQ(o[QStringLiteral("clues")].toObject(),
        (QJsonObject{{QStringLiteral("Across"), QJsonArray{clue(1, "Feline", "3"), clue(3, "Two pairs", "2,2")}},
            {QStringLiteral("Down"), QJsonArray{clue(1, "Taxi", "3"), clue(2, "Poison, briefly", "3")}}}));

    // Without letter counts no clue has an enumeration.
    PuzzleRecord plain = test::exchangeTestPuzzle();
    // With letter counts turned off, the encoder leaves out every enumeration.
    plain.setShowLetterCount(false);
    for (const QJsonValue list : ipuzOf(plain)[QStringLiteral("clues")].toObject())
        for (const QJsonValue c : list.toArray())
            EXPECT_FALSE(c.toObject().contains(QStringLiteral("enumeration")));
}

TEST(PuzzleExchange, PuzLayoutStringsAndChecksums)
{
    const QByteArray b = puzOf(test::exchangeTestPuzzle());
    ASSERT_GT(b.size(), 0x34);
    // Offset 0x00 holds the file checksum, the magic text follows at 0x02, and the CIB checksum
    // sits at 0x0E.
    EXPECT_EQ(b.mid(0x02, 12), QByteArray("ACROSS&DOWN\0", 12));
    // 0x18 holds the version string. The field at 0x32 is 0 here, and the reader refuses this file
    // when it is set to 4 or 2.
    EXPECT_EQ(b.mid(0x18, 4), QByteArray("1.3\0", 4));
    EXPECT_EQ(quint8(b[0x2C]), 4);
    EXPECT_EQ(quint8(b[0x2D]), 3);
    EXPECT_EQ(u16At(b, 0x2E), 4);
    EXPECT_EQ(u16At(b, 0x30), 1);
    EXPECT_EQ(u16At(b, 0x32), 0);
    // Blocks and the outside square are both '.' in the solution. The fill grid has '-' on every
    // letter square and '.' elsewhere.
    EXPECT_EQ(b.mid(0x34, 12), QByteArray("CAT.A.O.BOXY"));
    EXPECT_EQ(b.mid(0x34 + 12, 12), QByteArray("---.-.-.----"));
    // Title, author, copyright, clues by number (across first), notes.
    EXPECT_EQ(b.mid(0x34 + 24), QByteArray("Tiny\0\0\0Feline\0Taxi\0Poison, briefly\0Two pairs\0Which animal?\0", 59));

    const PuzSums s = puzSums(b);
    // The stored header and file checksums equal the ones computed independently above.
    EXPECT_EQ(u16At(b, 0x0E), s.cib);
    EXPECT_EQ(u16At(b, 0x00), s.file);
    const quint16 sums[] = {s.cib, s.solution, s.fill, s.text};
    // At 0x10 the low bytes of the CIB, solution, fill and text sums are XORed with the first four
    // letters of "ICHEATED". At 0x14 the high bytes are XORed with its last four.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quint8(b[0x10 + i]), quint8("ICHEATED"[i] ^ (sums[i] & 0xFF)));
        EXPECT_EQ(quint8(b[0x14 + i]), quint8("ICHEATED"[4 + i] ^ (sums[i] >> 8)));
    }
}

TEST(PuzzleExchange, BothFormatsRoundTrip)
{
    const PuzzleRecord original = test::exchangeTestPuzzle();
    // The layout given to recordFromExchange comes back as the record's page layout.
    PageLayout layout = PageLayout::builtInDefault();
    for (const ExchangeFormat format : {ExchangeFormat::Ipuz, ExchangeFormat::AcrossLite}) {
        const bool ipuz = format == ExchangeFormat::Ipuz;
        SCOPED_TRACE(ipuz ? "ipuz" : "puz");
        const auto bytes = encodePuzzle(original, format);
        ASSERT_TRUE(bytes) << bytes.error().toStdString();
        const auto puzzle = decodePuzzle(*bytes, format);
        ASSERT_TRUE(puzzle) << puzzle.error().toStdString();
        // recordFromExchange turns the decoded puzzle into a record and can still refuse, so each
        // of the three steps is asserted.
        const auto read = recordFromExchange(*puzzle, layout);
        ASSERT_TRUE(read) << read.error().toStdString();
        const PuzzleRecord &r = *read;
        EXPECT_EQ(r.gridWidth(), 4);
        EXPECT_EQ(r.gridHeight(), 3);
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 4; ++column) {
                // A .puz file knows blocks only: outside squares come back as
                // squares without a letter.
                const std::uint8_t was = original.cellAt(row, column);
                // In the record, 0x20 is a square without a letter and 0 is a square outside the
                // grid.
                EXPECT_EQ(r.cellAt(row, column), !ipuz && was == 0 ? 0x20 : was) << row << "," << column;
            }
        }
        EXPECT_EQ(r.cell(5), 0) << "outside the grid";
        // Four words, 1 and 3 Across and 1 and 2 Down; slot 5 stays empty and unused.
        EXPECT_EQ(r.wordCount(), 4);
        EXPECT_EQ(r.acrossCount(), 2);
        EXPECT_EQ(r.downCount(), 2);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            // Only ipuz's enumeration keeps the space of a multi-word answer.
            EXPECT_EQ(r.word(i), i == 2 && !ipuz ? QStringLiteral("BOXY") : original.word(i));
            EXPECT_EQ(r.clue(i), original.clue(i));
            EXPECT_EQ(r.startCell(i), original.startCell(i));
            EXPECT_EQ(r.wordLength(i), original.wordLength(i));
            EXPECT_EQ(r.clueNumber(i), original.clueNumber(i));
            EXPECT_EQ(r.across(i), original.across(i));
            EXPECT_TRUE(r.used(i));
        }
        EXPECT_TRUE(r.word(5).isEmpty());
        EXPECT_FALSE(r.used(5));
        // Imported records count as generated and ready for output.
        EXPECT_TRUE(r.generated());
        EXPECT_TRUE(r.canBeOutput());
        EXPECT_EQ(r.title(), QStringLiteral("Tiny"));
        EXPECT_EQ(r.bonusQuestion(), QStringLiteral("Which animal?"));
        // Letter counts come back turned on only from ipuz, where the enumerations carry them.
        EXPECT_EQ(r.showLetterCount(), ipuz);
        EXPECT_EQ(r.pageLayout(), layout);
    }

    // ipuz is UTF-8: a character of Windows-1252 beyond ISO-8859-1 travels.
    PuzzleRecord oeuvre = original;
    oeuvre.setClue(4, QStringLiteral("\u0152uvre, briefly"));
    const auto back
        = recordFromExchange(*decodePuzzle(*encodePuzzle(oeuvre, ExchangeFormat::Ipuz), ExchangeFormat::Ipuz), layout);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->clue(4), QStringLiteral("\u0152uvre, briefly"));
}

TEST(PuzzleExchange, ExportRefusesWhatTheFormatsCannotHold)
{
    using Change = std::function<void(PuzzleRecord &)>;
    // Each case makes one change to the test puzzle, names the format whose encoder must refuse
    // it, and gives the exact message.
    const struct
    {
        const char *name;
        Change change;
        ExchangeFormat format;
        QString message;
    } cases[] = {
        {"never generated", [](PuzzleRecord &r) { r.setGenerated(false); }, ExchangeFormat::Ipuz,
            QStringLiteral(
                "A puzzle has never been generated for this word/clue list. Please create the puzzle first")},
        {"a run that is no word", [](PuzzleRecord &r) { r.setUsed(4, false); }, ExchangeFormat::Ipuz,
            QStringLiteral("The letters TOX of 2 Down are no word of the puzzle.")},
        {"a word the grid does not spell", [](PuzzleRecord &r) { r.setWord(1, QStringLiteral("COT")); },
            ExchangeFormat::AcrossLite, QStringLiteral("The word COT does not match the letters of the grid.")},
        {"a one-letter word",
            [](PuzzleRecord &r) {
                // A fifth word, the single letter Y, is marked used and counted, so the encoder
                // finds a one-letter answer.
                r.setWord(5, QStringLiteral("Y"));
                r.setStartCell(5, 104);
                r.setAcross(5, false);
                r.setUsed(5, true);
                r.setWordCount(5);
            },
            ExchangeFormat::Ipuz,
            QStringLiteral("The word Y has a single letter; crossword files hold no one-letter answers.")},
        {"a control character in a clue", [](PuzzleRecord &r) { r.setClue(4, QStringLiteral("\u0081uvre")); },
            ExchangeFormat::AcrossLite,
            QStringLiteral("The clue of 2 Down holds \"\u0081\", which an Across Lite file cannot hold.")},
        {"a control character in the grid",
            [](PuzzleRecord &r) {
                // 0x81 becomes a letter of the grid, and word 1 is changed to match, so the
                // encoder meets the character instead of a word that no longer matches the grid.
                r.setCellAt(1, 2, 0x81);
                r.setWord(1, QStringLiteral("C\u0081T"));
            },
            ExchangeFormat::AcrossLite,
            QStringLiteral("The word C\u0081T (1 Across) holds \"\u0081\", which an Across Lite file cannot hold.")},
        {"a hyphen in the grid",
            [](PuzzleRecord &r) {
                // '-' marks an empty square in the .puz fill grid, so .puz cannot take it as a
                // letter. The word is changed to match, as above.
                r.setCellAt(1, 2, '-');
                r.setWord(1, QStringLiteral("C-T"));
            },
            ExchangeFormat::AcrossLite,
            QStringLiteral("The word C-T (1 Across) holds \"-\", which an Across Lite file cannot hold in its grid.")},
        {"a control character in the title", [](PuzzleRecord &r) { r.setTitle(QStringLiteral("\u009Duvres")); },
            ExchangeFormat::AcrossLite,
            QStringLiteral("The title holds \"\u009D\", which an Across Lite file cannot hold.")},
        {"a diagramless block in the grid",
            [](PuzzleRecord &r) {
                // ':' in the grid is refused for .puz as well. The word is changed to match, so
                // this is the error reached.
                r.setCellAt(1, 2, ':');
                r.setWord(1, QStringLiteral("C:T"));
            },
            ExchangeFormat::AcrossLite,
            QStringLiteral("The word C:T (1 Across) holds \":\", which an Across Lite file cannot hold in its grid.")},
    };
    QTemporaryDir dir;
    // Each refusal is also checked through exportPuzzleFile, which must fail as Refused and must
    // not create the file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleRecord r = test::exchangeTestPuzzle();
        c.change(r);
        const auto bytes = encodePuzzle(r, c.format);
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error(), c.message);
        // exportPuzzleFile takes no format argument and picks the format from the file's
        // extension, so the path is made to match the case.
        const QString path
            = dir.filePath(c.format == ExchangeFormat::Ipuz ? QStringLiteral("x.ipuz") : QStringLiteral("x.puz"));
        const auto written = exportPuzzleFile(r, path);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().kind, ExchangeError::Kind::Refused);
        EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is written";
    }
    // A hyphen is an ordinary letter in ipuz.
    PuzzleRecord hyphen = test::exchangeTestPuzzle();
    hyphen.setCellAt(1, 2, '-');
    hyphen.setWord(1, QStringLiteral("C-T"));
    EXPECT_TRUE(encodePuzzle(hyphen, ExchangeFormat::Ipuz));
}

TEST(PuzzleExchange, PuzReaderRefusesDamagedFiles)
{
    const QByteArray good = puzOf(test::exchangeTestPuzzle());
    ASSERT_TRUE(PuzFile::decode(good));
    // Copies the good file and applies one change. When sign is true, the two checksums are
    // recomputed so that the reader reaches the change instead of stopping at a checksum.
    const auto changed = [&](const std::function<void(QByteArray &)> &change, bool sign) {
        QByteArray b = good;
        change(b);
        return sign ? resigned(b) : b;
    };
    // Unsigned cases must fail on the magic text, a checksum or bytes after the strings. Signed
    // cases pass the checksums, so only the check they target can fail.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"empty", QByteArray(), QStringLiteral("The file is not an Across Lite puzzle.")},
        {"header cut", good.left(0x33), QStringLiteral("The file is not an Across Lite puzzle.")},
        {"another magic", changed([](QByteArray &b) { b[0x03] = 'X'; }, false),
            QStringLiteral("The file is not an Across Lite puzzle.")},
        {"header checksum off by one", changed([](QByteArray &b) { setU16At(b, 0x0E, u16At(b, 0x0E) + 1); }, false),
            QStringLiteral("The file is damaged: the checksum of its header does not match.")},
        {"file checksum off by one", changed([](QByteArray &b) { setU16At(b, 0x00, u16At(b, 0x00) + 1); }, false),
            QStringLiteral("The file is damaged: its checksum does not match.")},
        {"a changed clue", changed([](QByteArray &b) { b[b.indexOf("Taxi")] = 'M'; }, false),
            QStringLiteral("The file is damaged: its checksum does not match.")},
        {"51 wide", changed([](QByteArray &b) { b[0x2C] = char(51); }, true),
            QStringLiteral("The grid is 51 × 3 squares; Gridwright holds at most 50 × 50.")},
        {"no width", changed([](QByteArray &b) { b[0x2C] = 0; }, true),
            QStringLiteral("The file gives no size for the grid.")},
        {"scrambled", changed([](QByteArray &b) { setU16At(b, 0x32, 4); }, true),
            QStringLiteral("The solution of the puzzle is scrambled; Gridwright reads only unscrambled puzzles.")},
        {"grid cut short", changed([](QByteArray &b) { b.truncate(0x34 + 20); }, true),
            QStringLiteral("The file is cut short.")},
        {"strings cut short", changed([](QByteArray &b) { b.chop(1); }, true),
            QStringLiteral("The file is cut short.")},
        {"a clue too few", changed([](QByteArray &b) { setU16At(b, 0x2E, 3); }, true),
            QStringLiteral("The file holds 3 clues for the 4 words of its grid.")},
        {"a clue too many",
            changed(
                [](QByteArray &b) {
                    // Raising the clue count to 5 needs a fifth string, so an extra clue is
                    // appended before the file is re-signed.
                    setU16At(b, 0x2E, 5);
                    b.append("Extra\0", 6);
                },
                true),
            QStringLiteral("The file holds 5 clues for the 4 words of its grid.")},
        {"a rebus square",
            changed(
                [](QByteArray &b) {
                    // Appends two extra sections after the strings that give a square several
                    // letters. The file checksum does not cover them, so the file is not re-signed
                    // and the rebus refusal is what the reader reports.
                    b.append(QByteArray("GRBS\x0C\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\0", 20)
                        + QByteArray("RTBL\x07\0\0\0 0:XYZ;\0", 16));
                },
                false),
            QStringLiteral("The puzzle has squares holding more than one letter, which Gridwright cannot hold.")},
        {"no solution", changed([](QByteArray &b) { setU16At(b, 0x32, 2); }, true),
            QStringLiteral(
                "The file holds no solution, only the empty grid; Gridwright needs a file with the answers.")},
        {"a control byte in the solution", changed([](QByteArray &b) { b[0x34] = 0x01; }, true),
            QStringLiteral("The solution in row 1, column 1 cannot be read.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = PuzFile::decode(c.bytes);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), c.message);
    }
    // Every shorter file is refused, and none is read beyond its end.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(PuzFile::decode(QByteArray(good.constData(), n))) << n;
}

// A section ends with a zero byte; a file whose last section lacks it is
// still read, and reading it ends (it once walked on past the end of the
// file for good).
TEST(PuzzleExchange, PuzSectionEndingTheFileWithoutItsZeroEndsTheReading)
{
    const QByteArray good = puzOf(test::exchangeTestPuzzle());
    // An empty extra section that lacks its closing zero byte.
    const QByteArray emptySection("GEXT\0\0\0\0", 8);
    EXPECT_TRUE(PuzFile::decode(good + emptySection));
    // Here the first section gets its zero byte, so only the section that ends the file lacks one.
    EXPECT_TRUE(PuzFile::decode(good + emptySection + QByteArray(1, '\0') + emptySection));
    // A rebus section cut before its zero byte is still read, and refused for what it holds.
    const auto rebus = PuzFile::decode(good + QByteArray("GRBS\x0C\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01", 20));
    ASSERT_FALSE(rebus);
    EXPECT_EQ(rebus.error(),
        QStringLiteral("The puzzle has squares holding more than one letter, which Gridwright cannot hold."));
}

// An ipuz crossword of letters and blocks ('#'), with the numbers of its
// grid and the clues given.
QJsonObject ipuzGrid(const QStringList &rows, const QJsonObject &clues)
{
    QJsonArray puzzle;
    QJsonArray solution;
    for (const QString &row : rows) {
        QJsonArray p;
        QJsonArray s;
        for (const QChar ch : row) {
            // Every letter square is 0 in the puzzle grid, so no squares are numbered. Blocks are
            // "#" in both grids.
            p.append(ch == QLatin1Char('#') ? QJsonValue(QStringLiteral("#")) : QJsonValue(0));
            s.append(QString(ch));
        }
        puzzle.append(p);
        solution.append(s);
    }
    return QJsonObject{{QStringLiteral("version"), QStringLiteral("http://ipuz.org/v2")},
        {QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")}},
        {QStringLiteral("dimensions"),
            QJsonObject{
                {QStringLiteral("width"), int(rows.first().size())}, {QStringLiteral("height"), int(rows.size())}}},
        {QStringLiteral("puzzle"), puzzle}, {QStringLiteral("solution"), solution}, {QStringLiteral("clues"), clues}};
}

// Serializes an object to the JSON bytes the decoder reads.
QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(); }

TEST(PuzzleExchange, IpuzReaderRefusesWhatItCannotRead)
{
    const QJsonObject good = ipuzOf(test::exchangeTestPuzzle());
    ASSERT_TRUE(IpuzFile::decode(json(good)));
    // Starts from the good exported object and returns its bytes after one change.
    const auto with = [&](const std::function<void(QJsonObject &)> &change) {
        QJsonObject o = good;
        change(o);
        return json(o);
    };
    // Sets one square of "puzzle" or "solution".
    const auto square = [&](const char *grid, int row, int column, const QJsonValue &v) {
        return with([=](QJsonObject &o) {
            QJsonArray rows = o[QLatin1String(grid)].toArray();
            QJsonArray r = rows[row].toArray();
            r[column] = v;
            rows[row] = r;
            o[QLatin1String(grid)] = rows;
        });
    };
    // Replaces one direction's clue list and keeps the other direction as it was.
    const auto clues = [&](const char *direction, const QJsonArray &list) {
        return with([=](QJsonObject &o) {
            QJsonObject c = o[QStringLiteral("clues")].toObject();
            c[QLatin1String(direction)] = list;
            o[QStringLiteral("clues")] = c;
        });
    };
    const auto clue = [](const QJsonValue &number, const QJsonValue &text) {
        return QJsonObject{{QStringLiteral("number"), number}, {QStringLiteral("clue"), text}};
    };
    // The valid Down clues, used to build lists in which only one entry is wrong.
    const QJsonArray down{clue(1, QStringLiteral("Taxi")), clue(2, QStringLiteral("Poison"))};

    QString deep;
    // A deep, unclosed nesting of arrays, which must come back as a JSON parse error.
    for (int i = 0; i < 5000; ++i)
        deep += QLatin1Char('[');
    QStringList twoLetterRuns; // 17 words a row, 25 rows: 425 words
    // Each even row has sixteen "AA#" groups and a final "AA": 50 squares holding 17 two-letter
    // across words. Odd rows are all blocks, so no down word forms. 25 letter rows × 17 gives 425
    // words.
    for (int row = 0; row < 49; ++row)
        twoLetterRuns << (row % 2 ? QString(50, QLatin1Char('#'))
                                  : QStringLiteral("AA#").repeated(16) + QStringLiteral("AA"));

    // square coordinates are zero-based while messages count from 1: square("puzzle", 0, 2, 1)
    // puts a 1 in row 1, column 3, where reading order expects a 2.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"not JSON", QByteArray("crossword"), QStringLiteral("The file is not valid JSON: ")},
        {"not UTF-8", QByteArray("{\"title\": \"Caf\xE9\"}"), QStringLiteral("The file is not UTF-8 text.")},
        {"nested too deep", deep.toUtf8(), QStringLiteral("The file is not valid JSON: ")},
        {"an array", QByteArray("[1, 2]"), QStringLiteral("The file is not an ipuz puzzle.")},
        {"no version", with([](QJsonObject &o) { o.remove(QStringLiteral("version")); }),
            QStringLiteral("The file is not an ipuz puzzle.")},
        {"a sudoku", with([](QJsonObject &o) {
             // kind must be a list naming the crossword kind. A sudoku kind, or the right kind
             // given as a bare string, both count as no crossword.
             o[QStringLiteral("kind")] = QJsonArray{QStringLiteral("http://ipuz.org/sudoku#1")};
         }),
            QStringLiteral("The file holds no crossword.")},
        {"kind a string",
            with([](QJsonObject &o) { o[QStringLiteral("kind")] = QStringLiteral("http://ipuz.org/crossword#1"); }),
            QStringLiteral("The file holds no crossword.")},
        {"51 wide", with([](QJsonObject &o) {
             // A width above 50 is refused with the size named. The fractional, negative and list
             // cases after it count as giving no size at all.
             o[QStringLiteral("dimensions")]
                 = QJsonObject{{QStringLiteral("width"), 51}, {QStringLiteral("height"), 3}};
         }),
            QStringLiteral("The grid is 51 × 3 squares; Gridwright holds at most 50 × 50.")},
        {"a fractional width", with([](QJsonObject &o) {
             o[QStringLiteral("dimensions")]
                 = QJsonObject{{QStringLiteral("width"), 3.5}, {QStringLiteral("height"), 3}};
         }),
            QStringLiteral("The file gives no size for the grid.")},
        {"a negative width", with([](QJsonObject &o) {
             o[QStringLiteral("dimensions")]
                 = QJsonObject{{QStringLiteral("width"), -4}, {QStringLiteral("height"), 3}};
         }),
            QStringLiteral("The file gives no size for the grid.")},
        {"dimensions a list", with([](QJsonObject &o) {
             o[QStringLiteral("dimensions")] = QJsonArray{4, 3};
         }),
            QStringLiteral("The file gives no size for the grid.")},
        {"a row too short", with([](QJsonObject &o) {
             // Removing one square from the middle row leaves that row shorter than the stated
             // width.
             QJsonArray rows = o[QStringLiteral("puzzle")].toArray();
             QJsonArray r = rows[1].toArray();
             r.removeLast();
             rows[1] = r;
             o[QStringLiteral("puzzle")] = rows;
         }),
            QStringLiteral("The grid does not have the size the file gives (4 × 3).")},
        {"puzzle an object", with([](QJsonObject &o) {
             // An object instead of a list of rows fails the size check like a grid with no rows.
             o[QStringLiteral("puzzle")] = QJsonObject{{QStringLiteral("a"), 1}};
         }),
            QStringLiteral("The grid does not have the size the file gives (4 × 3).")},
        {"a row missing", with([](QJsonObject &o) {
             // Removing the last solution row makes the solution disagree with the stated height.
             QJsonArray a = o[QStringLiteral("solution")].toArray();
             a.removeLast();
             o[QStringLiteral("solution")] = a;
         }),
            QStringLiteral("The grid does not have the size the file gives (4 × 3).")},
        {"no solution", with([](QJsonObject &o) { o.remove(QStringLiteral("solution")); }),
            QStringLiteral("The file holds no solution.")},
        {"numbers in the wrong order", square("puzzle", 0, 2, 1),
            QStringLiteral("The numbers of the grid do not run in reading order (1 in row 1, column 3).")},
        {"a number on a square starting nothing", square("puzzle", 2, 3, 7),
            QStringLiteral("The numbers of the grid do not run in reading order (7 in row 3, column 4).")},
        {"a square true", square("puzzle", 0, 1, true),
            QStringLiteral("The square in row 1, column 2 cannot be read.")},
        {"a square a list", square("puzzle", 0, 1, QJsonArray{1}),
            QStringLiteral("The square in row 1, column 2 cannot be read.")},
        {"a solution number", square("solution", 0, 1, 5),
            QStringLiteral("The solution in row 1, column 2 cannot be read.")},
        {"two letters in a square", square("solution", 0, 1, QStringLiteral("AB")),
            QStringLiteral("The square in row 1, column 2 holds more than one letter.")},
        {"no letter", square("solution", 0, 1, QJsonValue()),
            QStringLiteral("The solution has no letter in row 1, column 2.")},
        {"a letter on a block", square("solution", 0, 3, QStringLiteral("Z")),
            QStringLiteral("The solution has a letter in row 1, column 4, where the grid has none.")},
        {"a letter Gridwright cannot store", square("solution", 0, 1, QStringLiteral("\u03A9")),
            QStringLiteral("The letter \"\u03A9\" in row 1, column 2 cannot be stored in a Gridwright puzzle.")},
        {"clues a string", with([](QJsonObject &o) { o[QStringLiteral("clues")] = QStringLiteral("none"); }),
            QStringLiteral("The file holds no clues.")},
        {"diagonal clues", clues("Diagonal", {}), QStringLiteral("The clues \"Diagonal\" cannot be read.")},
        {"a clue a number", clues("Down", QJsonArray{1, 2}), QStringLiteral("A clue of \"Down\" cannot be read.")},
        {"a clue number of words", clues("Down", QJsonArray{clue(QStringLiteral("one"), QStringLiteral("Taxi"))}),
            QStringLiteral("A clue of \"Down\" cannot be read.")},
        {"a clue text a number", clues("Down", QJsonArray{clue(1, 5)}),
            QStringLiteral("A clue of \"Down\" cannot be read.")},
        {"no down clues", with([](QJsonObject &o) {
             // Without the Down list, 1 Down is the first word found without a clue.
             QJsonObject c = o[QStringLiteral("clues")].toObject();
             c.remove(QStringLiteral("Down"));
             o[QStringLiteral("clues")] = c;
         }),
            QStringLiteral("The word of 1 Down has no clue.")},
        {"a clue without a word", clues("Down", QJsonArray{down[0], down[1], clue(9, QStringLiteral("Nine"))}),
            QStringLiteral("The grid has no word for the clue 9 Down.")},
        {"a clue twice", clues("Down", QJsonArray{down[0], down[1], down[1]}),
            QStringLiteral("The clue 2 Down appears twice.")},
        {"a long clue", clues("Down", QJsonArray{down[0], clue(2, QString(151, QLatin1Char('x')))}),
            QStringLiteral("The clue of 2 Down has 151 characters; Gridwright holds at most 150.")},
        {"a clue Gridwright cannot store", clues("Down", QJsonArray{down[0], clue(2, QStringLiteral("\U0001F40D"))}),
            QStringLiteral("The clue of 2 Down holds \"\U0001F40D\", which Gridwright cannot store.")},
        {"a control character in a clue", clues("Down", QJsonArray{down[0], clue(2, QStringLiteral("A\u0007"))}),
            QStringLiteral("The clue of 2 Down holds U+0007, which Gridwright cannot store.")},
        {"a title Gridwright cannot store",
            with([](QJsonObject &o) { o[QStringLiteral("title")] = QStringLiteral("\u2694\uFE0F Battle"); }),
            QStringLiteral("The title holds \"\u2694\", which Gridwright cannot store.")},
        {"a clue without a number",
            clues("Down", QJsonArray{down[0], QJsonObject{{QStringLiteral("clue"), QStringLiteral("<i>Poison</i>")}}}),
            QStringLiteral(
                "A clue of \"Down\" has no number (\"Poison\"); Gridwright places each clue by its number.")},
        {"bars between letters",
            square("puzzle", 2, 1,
                QJsonObject{{QStringLiteral("cell"), 0},
                    {QStringLiteral("style"), QJsonObject{{QStringLiteral("barred"), QStringLiteral("L")}}}}),
            QStringLiteral(
                "The grid separates words with bars (the first in row 3, column 2); Gridwright separates words "
                "with blocks only.")},
        {"a long word",
            json(ipuzGrid({QString(31, QLatin1Char('A'))},
                QJsonObject{{QStringLiteral("Across"), QJsonArray{clue(1, QStringLiteral("Long"))}}})),
            QStringLiteral("The word of 1 Across has 31 letters; Gridwright holds at most 30.")},
        {"more than 200 words", json(ipuzGrid(twoLetterRuns, {})),
            QStringLiteral("The puzzle has 425 words; Gridwright holds at most 200.")},
    };
    // The JSON parser's own words follow "not valid JSON: "; every other
    // message is compared whole.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Structural faults fail in decode. Faults in numbering, clues or texts pass decode and
        // fail in recordFromExchange, so the message comes from whichever step refused.
        const auto read = IpuzFile::decode(c.bytes);
        QString message;
        if (read) {
            const auto record = recordFromExchange(*read, PageLayout::builtInDefault());
            ASSERT_FALSE(record);
            message = record.error();
        } else {
            message = read.error();
        }
        if (c.message.endsWith(QLatin1String(": ")))
            EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        else
            EXPECT_EQ(message, c.message);
    }
}

TEST(PuzzleExchange, ImportAppendsUnderAFreeTitle)
{
    QTemporaryDir dir;
    const QString ipuz = dir.filePath(QStringLiteral("tiny.ipuz"));
    const QString puz = dir.filePath(QStringLiteral("tiny.puz"));
    // Both files are exported from the same puzzle titled Tiny, so later imports meet that title
    // again.
    ASSERT_TRUE(exportPuzzleFile(test::exchangeTestPuzzle(), ipuz));
    ASSERT_TRUE(exportPuzzleFile(test::exchangeTestPuzzle(), puz));
    const QString collection = dir.filePath(QStringLiteral("in.gw3"));
    PageLayout layout = PageLayout::builtInDefault();
    // The layout with its chosen name is stored with every imported record.
    layout.setLayoutName(QStringLiteral("Chosen"));

    // Records are appended as 0 to 3, and a blank category becomes Imported. A title is made free
    // within its category: Quiz has no Tiny yet, while "imported" matches Imported regardless of
    // case and so gets Tiny (2), keeping its own spelling.
    const struct
    {
        QString file;
        QString category;
        qint64 record;
        QString expectedCategory;
        QString title;
    } imports[] = {
        {ipuz, QString(), 0, QStringLiteral("Imported"), QStringLiteral("Tiny")},
        {puz, QStringLiteral("  "), 1, QStringLiteral("Imported"), QStringLiteral("Tiny (1)")},
        {puz, QStringLiteral("Quiz"), 2, QStringLiteral("Quiz"), QStringLiteral("Tiny")},
        {ipuz, QStringLiteral("imported"), 3, QStringLiteral("imported"), QStringLiteral("Tiny (2)")},
    };
    for (const auto &i : imports) {
        SCOPED_TRACE(i.record);
        const auto imported = importPuzzleFile(i.file, collection, i.category, layout);
        ASSERT_TRUE(imported) << imported.error().message.toStdString();
        EXPECT_EQ(imported->record, i.record);
        EXPECT_EQ(imported->category, i.expectedCategory);
        EXPECT_EQ(imported->title, i.title);
        const auto r = PuzzleCollectionFile(collection).read(i.record);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->title(), i.title);
        EXPECT_EQ(r->category(), i.expectedCategory);
        EXPECT_EQ(r->pageLayout(), layout);
        // Every imported record gets a version tag that begins with " v ".
        EXPECT_TRUE(r->versionTag().startsWith(QStringLiteral(" v ")));
        EXPECT_TRUE(r->canBeOutput());
    }

    // Without a title the file's name serves.
    PuzzleRecord untitled = test::exchangeTestPuzzle();
    untitled.setTitle(QString());
    const QString named = dir.filePath(QStringLiteral("Sunday Special.ipuz"));
    // The title is the file's name without its extension.
    ASSERT_TRUE(exportPuzzleFile(untitled, named));
    const auto fromName = importPuzzleFile(named, collection, QString(), layout);
    ASSERT_TRUE(fromName);
    EXPECT_EQ(fromName->title, QStringLiteral("Sunday Special"));

    // Refused or unreadable files add nothing.
    const QByteArray before = test::readFile(collection);
    // Changing byte 0x40, inside the solution grid, breaks the .puz checksum, and the import
    // reports Refused rather than a read error.
    const QString damaged = dir.filePath(QStringLiteral("damaged.puz"));
    QByteArray bytes = test::readFile(puz);
    bytes[0x40] = 'Q';
    test::writeFile(damaged, bytes);
    const auto refused = importPuzzleFile(damaged, collection, QString(), layout);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ExchangeError::Kind::Refused);
    // A missing file of a known format is a Read error, not Refused.
    const auto missing = importPuzzleFile(dir.filePath(QStringLiteral("none.ipuz")), collection, QString(), layout);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ExchangeError::Kind::Read);
    // A .txt path is rejected by extension before anything is read, so a file that does not exist
    // still gets the format message.
    const auto other = importPuzzleFile(dir.filePath(QStringLiteral("tiny.txt")), collection, QString(), layout);
    ASSERT_FALSE(other);
    EXPECT_EQ(
        other.error().message, QStringLiteral("The file is neither an ipuz (.ipuz) nor an Across Lite (.puz) puzzle."));
    // None of the failed imports changed a byte of the collection.
    EXPECT_EQ(test::readFile(collection), before);
}

// A .puz file written by Gridwright holds Windows-1252 as other programs'
// files do, so whatever an import read from a .puz goes out again.
TEST(PuzzleExchange, PuzExportWritesWindows1252)
{
    PuzzleRecord r = test::exchangeTestPuzzle();
    r.setTitle(QStringLiteral("\u0152uvres \u2013 compl\u00e8tes"));
    r.setClue(1, QStringLiteral("Feline\u2019s \u201ckin\u201d"));
    r.setCellAt(1, 2, 0x8C); // Œ
    r.setWord(1, QStringLiteral("C\u0152T"));
    r.setBonusQuestion(QStringLiteral("Which animal\u2026?"));
    const QByteArray b = puzOf(r);
    ASSERT_FALSE(b.isEmpty());
    // The grid letter is written as the single byte 0x8C, the value set in the record.
    EXPECT_EQ(b.mid(0x34, 3), QByteArray("C\x8CT"));
    // Title, clue and notes are written as single bytes ending with a zero. The lengths are given
    // explicitly so that the zero is part of the match.
    EXPECT_TRUE(b.contains(QByteArray("\x8Cuvres \x96 compl\xE8tes\0", 19)));
    EXPECT_TRUE(b.contains(QByteArray("Feline\x92s \x93kin\x94\0", 15)));
    EXPECT_TRUE(b.contains(QByteArray("Which animal\x85?\0", 15)));
    // Decoding and converting again give back the same Unicode text that was written.
    const auto read = recordFromExchange(*PuzFile::decode(b), PageLayout::builtInDefault());
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->title(), r.title());
    EXPECT_EQ(read->clue(1), r.clue(1));
    EXPECT_EQ(read->word(1), r.word(1));
    EXPECT_EQ(read->bonusQuestion(), r.bonusQuestion());
}

TEST(PuzzleExchange, IpuzMarkupBecomesPlainTextAndBack)
{
    // Each markup must become the plain text, and that plain text, marked up again, must read back
    // as itself.
    const struct
    {
        QString markup;
        QString plain;
    } cases[] = {
        {QStringLiteral("<i>Feline</i> pet"), QStringLiteral("Feline pet")},
        {QStringLiteral("<B>Bold</B> and <em class=\"x\">em</em>"), QStringLiteral("Bold and em")},
        {QStringLiteral("Taxi<br/>cab<br>ride"), QStringLiteral("Taxi cab ride")},
        {QStringLiteral("Cats &amp; dogs&#8217; &#x2014; &eacute;t&eacute; &hellip;"),
            QStringLiteral("Cats & dogs\u2019 \u2014 \u00e9t\u00e9 \u2026")},
        {QStringLiteral("&lt;i&gt; is a tag"), QStringLiteral("<i> is a tag")},
        // What is no markup stays.
        {QStringLiteral("R&B, AT&T; x < y > z"), QStringLiteral("R&B, AT&T; x < y > z")},
        {QStringLiteral("&unknown; &#0; &#xD800; <blink>"), QStringLiteral("&unknown; &#0; &#xD800; <blink>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        EXPECT_EQ(IpuzFile::plainText(c.markup), c.plain);
        // markedUp followed by plainText gives back each plain text, including ones with a bare &
        // or <.
        EXPECT_EQ(IpuzFile::plainText(IpuzFile::markedUp(c.plain)), c.plain);
    }
    // Written text that looks like markup goes out escaped, and only that.
    EXPECT_EQ(IpuzFile::markedUp(QStringLiteral("<i> &amp; R&B")), QStringLiteral("&lt;i> &amp;amp; R&B"));
    PuzzleRecord r = test::exchangeTestPuzzle();
    // Tag-like text and an entity in a clue survive the ipuz round trip, because markedUp escapes
    // them and plainText undoes that.
    r.setClue(1, QStringLiteral("Tag <b> &amp; more"));
    // A default layout is enough here, since only the clue is compared.
    const auto back = recordFromExchange(*IpuzFile::decode(*encodePuzzle(r, ExchangeFormat::Ipuz)), PageLayout());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->clue(1), r.clue(1));
}

// The notes never decide whether a grid imports: line breaks become spaces,
// characters the record cannot store are left out, and said so.
TEST(PuzzleExchange, NotesNeverRefuseAPuzzle)
{
    // One decoded puzzle is reused, and only its notes change from case to case.
    const auto decoded = IpuzFile::decode(json(ipuzOf(test::exchangeTestPuzzle())));
    ASSERT_TRUE(decoded);
    // Line breaks, tabs and runs of blanks collapse to single spaces, and the ends are trimmed.
    // Unstorable characters are dropped and named in one warning: visible ones in quotes, the
    // others as U+ codes.
    const struct
    {
        QString notes;
        QString bonus;
        QStringList warnings;
    } cases[] = {
        {QStringLiteral("Solve it in pen.\r\nGood luck!\r\n"), QStringLiteral("Solve it in pen. Good luck!"), {}},
        {QStringLiteral("Line\tone\n\nLine two"), QStringLiteral("Line one Line two"), {}},
        {QStringLiteral("\u2694\uFE0F Battle of \u03A9\u0007"), QStringLiteral("Battle of"),
            {QStringLiteral(
                "The notes hold characters Gridwright cannot store (\"\u2694\", U+FE0F, \"\u03A9\", U+0007); "
                "they were left out.")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notes.toStdString());
        ExchangePuzzle p = *decoded;
        p.notes = c.notes;
        QStringList warnings;
        // Passing the warnings list collects what the conversion changed, and the import goes
        // ahead.
        const auto r = recordFromExchange(p, PageLayout::builtInDefault(), &warnings);
        ASSERT_TRUE(r) << r.error().toStdString();
        EXPECT_EQ(r->bonusQuestion(), c.bonus);
        EXPECT_EQ(warnings, c.warnings);
    }
}

// Files in the forms other programs write (made by
// tests/data/exchange/make_fixtures.py): each imports with its texts and
// says what the collection cannot keep, or is refused naming the cause.
TEST(PuzzleExchange, FilesOtherProgramsWrite)
{
    // The stored title is the first 35 characters of a 42-character title, and the stored notes
    // are the first 150 of 159.
    const QString longTitle = QStringLiteral("The Sunday Special: A Puzzle of Man");
    const QString longNotes = QStringLiteral(
        "Every answer in this grid is a word of three letters, and each clue leads to one of them; solve the across "
        "answers first and the down ones will follow");
    const QStringList lost{QStringLiteral("The title has 42 characters; Gridwright keeps the first 35."),
        QStringLiteral("The notes have 159 characters; Gridwright keeps the first 150 as the bonus question."),
        QStringLiteral("The author (Jane Doe) was left out; Gridwright puzzles name no author."),
        QStringLiteral("The copyright (\u00a9 2024 Jane Doe) was left out; Gridwright puzzles hold no copyright line."),
        QStringLiteral("2 circled squares were left out; Gridwright grids have no circles.")};
    // By the record's order: 1 and 3 Across, 1 and 2 Down.
    const QStringList plainClues{QStringLiteral("Feline"), QStringLiteral("Container"), QStringLiteral("Taxi"),
        QStringLiteral("Poison, briefly")};
    const QString tiny = QStringLiteral("Tiny");
    // Each file must import with these texts and warnings, and with the same four words and the
    // same grid.
    const struct
    {
        const char *file;
        QString title;
        QStringList clues;
        QString notes;
        QStringList warnings;
    } imports[] = {
        {"empty-rebus-table.puz", tiny, plainClues, {}, {}},
        {"notes-crlf.puz", tiny, plainClues, QStringLiteral("Solve it in pen. Good luck!"), {}},
        {"utf8-v2.puz", QStringLiteral("Caf\u00e9 crossword"),
            {QStringLiteral("\u201cFeline\u201d pet"), QStringLiteral("Container"),
                QStringLiteral("Taxi \u2013 yellow"), QStringLiteral("Poison, bri\u00e8vement")},
            QStringLiteral("Bonne chance \u00e0 tous"), {}},
        {"prefixed.puz", tiny, plainClues, {}, {}},
        {"diagramless.puz", tiny, plainClues, {}, {}},
        {"windows-1252.puz", tiny,
            {QStringLiteral("Feline\u2019s kin"), QStringLiteral("Container"), QStringLiteral("Taxi \u2013 yellow"),
                QStringLiteral("Poison, briefly")},
            {}, {}},
        {"changes.puz", longTitle, plainClues, longNotes, lost},
        {"jsonp.ipuz", tiny, plainClues, {}, {}},
        {"markup.ipuz", QStringLiteral("Tiny & small"),
            {QStringLiteral("Feline pet"), QStringLiteral("Cats & dogs\u2019 box"), QStringLiteral("Taxi cab"),
                QStringLiteral("R&B or <i>, briefly")},
            QStringLiteral("Which animal is it?"), {}},
        {"changes.ipuz", longTitle, plainClues, longNotes,
            lost + QStringList{QStringLiteral("1 shaded square was left out; Gridwright grids have no shading.")}},
    };
    const struct
    {
        const char *file;
        QString message;
    } refusals[] = {
        {"rebus.puz",
            QStringLiteral("The puzzle has squares holding more than one letter, which Gridwright cannot hold.")},
        {"utf8-v2-symbol.puz", QStringLiteral("The clue of 1 Across holds \"\u2694\", which Gridwright cannot store.")},
        {"no-solution.puz",
            QStringLiteral(
                "The file holds no solution, only the empty grid; Gridwright needs a file with the answers.")},
        {"barred.ipuz",
            QStringLiteral("The grid separates words with bars (the first in row 2, column 1); Gridwright separates "
                           "words with blocks only.")},
        {"unnumbered.ipuz",
            QStringLiteral("A clue of \"Across\" has no number (\"Feline\"); Gridwright places each "
                           "clue by its number.")},
    };
    QTemporaryDir dir;
    // GW_EXCHANGE_FIXTURES is a macro holding the folder of the prepared files.
    const auto fixture
        = [](const char *name) { return QStringLiteral(GW_EXCHANGE_FIXTURES "/") + QLatin1String(name); };
    // Refused files all target the same collection path, which must still not exist after each
    // attempt.
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(QFileInfo::exists(fixture(c.file)));
        const QString collection = dir.filePath(QStringLiteral("refused.gw3"));
        const auto imported = importPuzzleFile(fixture(c.file), collection, QString(), PageLayout::builtInDefault());
        ASSERT_FALSE(imported);
        EXPECT_EQ(imported.error().kind, ExchangeError::Kind::Refused);
        EXPECT_EQ(imported.error().message, c.message);
        EXPECT_FALSE(QFileInfo::exists(collection));
    }
    for (const auto &c : imports) {
        SCOPED_TRACE(c.file);
        // Each successful import writes to a collection of its own, named after the file.
        const QString collection = dir.filePath(QLatin1String(c.file) + QStringLiteral(".gw3"));
        const auto imported = importPuzzleFile(fixture(c.file), collection, QString(), PageLayout::builtInDefault());
        ASSERT_TRUE(imported) << imported.error().message.toStdString();
        EXPECT_EQ(imported->warnings, c.warnings);
        const auto r = PuzzleCollectionFile(collection).read(imported->record);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->title(), c.title);
        EXPECT_EQ(r->bonusQuestion(), c.notes);
        ASSERT_EQ(r->wordCount(), 4);
        QStringList clues;
        QStringList words;
        for (int i = 1; i <= 4; ++i) {
            clues << r->clue(i);
            words << r->word(i);
        }
        EXPECT_EQ(clues, c.clues);
        // Every file holds the same grid, so in record order the words read CAT, BOX, CAB and TOX.
        EXPECT_EQ(words,
            (QStringList{QStringLiteral("CAT"), QStringLiteral("BOX"), QStringLiteral("CAB"), QStringLiteral("TOX")}));
        // Row 2, column 2 comes back as 0x20, a square without a letter.
        EXPECT_EQ(r->cellAt(2, 2), 0x20) << "the block";
        // What was read goes out again in both formats.
        EXPECT_TRUE(encodePuzzle(*r, ExchangeFormat::AcrossLite));
        EXPECT_TRUE(encodePuzzle(*r, ExchangeFormat::Ipuz));
    }
}

} // namespace
} // namespace gw
