// Export and import through the command line: every shipped sample goes
// out as ipuz and as .puz and comes back with the same letters and clues.
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"
#include "tools/cli/CliCommands.h"

#include "support/ExchangeTestPuzzle.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace gw {
namespace {

struct CliResult
{
    int code;
    QString out;
    QString err;
};

// Runs one command line in process, with CliCommands writing into two QTextStreams over local
// strings instead of the console. QTextStream buffers what it is given, so both streams are
// flushed before the strings are copied into the result; without that, out and err could come back
// short.
CliResult cli(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = CliCommands(o, e).run(args);
    o.flush();
    e.flush();
    return {code, out, err};
}

// Both the export and the read-back of every sample use this path, built from the GW_DATA_DIR
// string macro.
QString shippedCollection() { return QDir(QStringLiteral(GW_DATA_DIR)).filePath(QStringLiteral("Puzzles.gw3")); }

// The squares a word fills, as the grid stores them.
QString letters(const QString &word)
{
    QString out;
    // Spaces are skipped, so "ICE CREAM" and "ICECREAM" give the same squares. Every other
    // character goes to its Windows-1252 byte, through upcaseLetter and back, so both sides of a
    // comparison take the same form.
    for (const QChar ch : word) {
        if (ch != QLatin1Char(' '))
            out += Cp1252::decodeByte(upcaseLetter(Cp1252::encodeChar(ch)));
    }
    return out;
}

TEST(CliExchange, EverySampleComesBackWithItsLettersAndClues)
{
    // Reading must succeed and give at least one record; with none, the loops below would run zero
    // times and the test would pass without checking anything.
    const auto samples = PuzzleCollectionFile(shippedCollection()).readAll();
    ASSERT_TRUE(samples);
    ASSERT_FALSE(samples->empty());
    QTemporaryDir dir;
    // Each format gets its own back collection, named after the extension, and that file does not
    // exist yet. Because the imports go into it in sample order, sample n lands at record n.
    for (const char *extension : {"ipuz", "puz"}) {
        const bool ipuz = QLatin1String(extension) == QLatin1String("ipuz");
        const QString back = dir.filePath(QStringLiteral("back-%1.gw3").arg(QLatin1String(extension)));
        for (qsizetype n = 0; n < qsizetype(samples->size()); ++n) {
            const PuzzleRecord &original = (*samples)[std::size_t(n)];
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(extension), original.title()).toStdString());
            const QString file = dir.filePath(QStringLiteral("sample-%1.%2").arg(n).arg(QLatin1String(extension)));
            // Record numbers count from 0, as n does, and a successful export prints only the
            // written path and a newline.
            const CliResult exported = cli(
                {QStringLiteral("export"), shippedCollection(), QString::number(n), QStringLiteral("--out"), file});
            ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
            EXPECT_EQ(exported.out, file + QLatin1Char('\n'));
            // Passing the original's category keeps it. The import prints the new record's index,
            // category and title, separated by tabs.
            const CliResult imported = cli({QStringLiteral("import"), file, QStringLiteral("--out"), back,
                QStringLiteral("--category"), original.category()});
            ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
            EXPECT_EQ(imported.out, QStringLiteral("%1\t%2\t%3\n").arg(n).arg(original.category(), original.title()));

            // The record is read back from the file rather than taken from the command, so what
            // was stored is what gets compared.
            const auto read = PuzzleCollectionFile(back).read(n);
            ASSERT_TRUE(read);
            const PuzzleRecord &r = *read;
            EXPECT_EQ(r.title(), original.title());
            EXPECT_EQ(r.bonusQuestion(), original.bonusQuestion());
            EXPECT_EQ(r.gridWidth(), original.gridWidth());
            EXPECT_EQ(r.gridHeight(), original.gridHeight());
            for (int row = 1; row <= original.gridHeight(); ++row) {
                for (int column = 1; column <= original.gridWidth(); ++column) {
                    const std::uint8_t was = original.cellAt(row, column);
                    // .puz has blocks only: outside squares come back as squares
                    // of the shape without a letter.
                    EXPECT_EQ(r.cellAt(row, column), !ipuz && was == 0 ? 0x20 : was) << row << ", " << column;
                }
            }
            // Only used words are stored, so the imported word count must equal the original's
            // used-word count. ASSERT stops the test here because the search below walks indices 1
            // to wordCount.
            ASSERT_EQ(r.wordCount(), original.countUsedWords());
            EXPECT_TRUE(r.canBeOutput());
            EXPECT_EQ(r.countUsedWords(), r.wordCount());
            // Each used word comes back at its place with its clue and number.
            for (int i = 1; i <= original.usedWordCount(); ++i) {
                if (!original.used(i))
                    continue;
                // Words are matched by start cell and direction, not by index. found stays 0,
                // which no word index takes, when nothing matches; if several words match, the
                // last one wins.
                int found = 0;
                for (int j = 1; j <= r.wordCount(); ++j) {
                    if (r.startCell(j) == original.startCell(i) && r.across(j) == original.across(i))
                        found = j;
                }
                ASSERT_NE(found, 0) << original.word(i).toStdString();
                EXPECT_EQ(letters(r.word(found)), letters(original.word(i)));
                // Only ipuz answers with a shown letter count must keep their parts. The original
                // is split with empty parts dropped, but the import is split plainly. So a
                // doubled, leading or trailing space in the imported word adds a part: "ICE
                // CREAM" would give 3 parts against 2.
                if (ipuz && original.showLetterCount()) {
                    EXPECT_EQ(r.word(found).split(QLatin1Char(' ')).size(),
                        original.word(i).split(QLatin1Char(' '), Qt::SkipEmptyParts).size())
                        << "the parts of a multi-word answer";
                }
                EXPECT_EQ(r.clue(found), original.clue(i));
                EXPECT_EQ(r.clueNumber(found), original.clueNumber(i));
                EXPECT_EQ(r.wordLength(found), original.wordLength(i));
            }
        }
    }
}

// A collection holds a generated puzzle at 0 and an ungenerated copy at 1. Record 0 is exported to
// tiny.puz, and a copy with one byte overwritten is saved as bad.puz, which the import is expected
// to refuse with a checksum message.
TEST(CliExchange, WrongCommandLinesAndRefusedFiles)
{
    QTemporaryDir dir;
    const QString collection = dir.filePath(QStringLiteral("c.gw3"));
    PuzzleRecord notGenerated = test::exchangeTestPuzzle();
    notGenerated.setGenerated(false);
    ASSERT_TRUE(PuzzleCollectionFile(collection).appendPuzzles({test::exchangeTestPuzzle(), notGenerated}));
    const QString puz = dir.filePath(QStringLiteral("tiny.puz"));
    ASSERT_EQ(cli({QStringLiteral("export"), collection, QStringLiteral("0"), QStringLiteral("--out"), puz}).code, 0);
    QByteArray damaged = test::readFile(puz);
    damaged[0x40] = 'Q';
    const QString bad = dir.filePath(QStringLiteral("bad.puz"));
    test::writeFile(bad, damaged);
    const QString target = dir.filePath(QStringLiteral("target.gw3"));

    // Each case gives the arguments, the expected exit code and the start of the expected error.
    // The code is 2 for the malformed command lines here and 1 where the command line is right but
    // the puzzle, file or folder is refused.
    const struct
    {
        QStringList args;
        int code;
        QString err;
    } cases[] = {
        {{QStringLiteral("export"), collection, QStringLiteral("0")}, 2,
            QStringLiteral("usage: gridwright-cli export COLLECTION N --out FILE.ipuz|FILE.puz")},
        {{QStringLiteral("export"), collection, QStringLiteral("0"), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("x.txt"))},
            2,
            dir.filePath(QStringLiteral("x.txt"))
                + QStringLiteral(": the format follows the extension: .ipuz or .puz")},
        {{QStringLiteral("export"), collection, QStringLiteral("x"), QStringLiteral("--out"), puz}, 2,
            QStringLiteral("record number x is not a number from 0")},
        {{QStringLiteral("export"), collection, QStringLiteral("1"), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("n.ipuz"))},
            1,
            QStringLiteral(
                "A puzzle has never been generated for this word/clue list. Please create the puzzle first")},
        {{QStringLiteral("export"), collection, QStringLiteral("0"), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("no/such/x.ipuz"))},
            1, QStringLiteral("cannot write ") + dir.filePath(QStringLiteral("no/such/x.ipuz")) + QStringLiteral(": ")},
        {{QStringLiteral("import"), puz}, 2,
            QStringLiteral("usage: gridwright-cli import FILE.ipuz|FILE.puz --out COLLECTION [--category NAME]")},
        {{QStringLiteral("import"), dir.filePath(QStringLiteral("x.gw3")), QStringLiteral("--out"), target}, 2,
            dir.filePath(QStringLiteral("x.gw3"))
                + QStringLiteral(": the format follows the extension: .ipuz or .puz")},
        {{QStringLiteral("import"), puz, QStringLiteral("--out"), target, QStringLiteral("--colour"),
             QStringLiteral("x")},
            2, QStringLiteral("unknown option --colour")},
        {{QStringLiteral("import"), bad, QStringLiteral("--out"), target}, 1,
            bad + QStringLiteral(": The file is damaged: its checksum does not match.")},
        {{QStringLiteral("import"), dir.filePath(QStringLiteral("none.ipuz")), QStringLiteral("--out"), target}, 1,
            QStringLiteral("cannot read ") + dir.filePath(QStringLiteral("none.ipuz")) + QStringLiteral(": ")},
    };
    // The error must start with the program's prefix and then the expected text. startsWith leaves
    // room for the system's reason after "cannot write ...: " and "cannot read ...: ". Nothing may
    // reach the output stream.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliResult run = cli(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("gridwright-cli: ") + c.err)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // target.gw3 is named by four import cases, all refused, so it must not exist, not even as an
    // empty file.
    EXPECT_FALSE(QFileInfo::exists(target)) << "nothing was imported";

    // Help goes to the output stream, and each usage line is checked with its two-space indent and
    // its newline.
    const CliResult help = cli({QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(QStringLiteral("  export COLLECTION N --out FILE.ipuz|FILE.puz\n")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("  import FILE.ipuz|FILE.puz --out COLLECTION [--category NAME]\n")));
}

// What the collection cannot keep of a file is printed as warnings, the
// import still succeeds; and a puzzle read from a .puz goes out as one again,
// typographic quotes and dashes included.
TEST(CliExchange, ImportWarnsOfWhatItLeavesOutAndExportsWhatItRead)
{
    QTemporaryDir dir;
    const QString collection = dir.filePath(QStringLiteral("c.gw3"));
    const QString fixtures = QStringLiteral(GW_EXCHANGE_FIXTURES "/");
    // With no --category given, the puzzle is filed under Imported, as the expected output line
    // shows.
    const CliResult changes = cli(
        {QStringLiteral("import"), fixtures + QStringLiteral("changes.puz"), QStringLiteral("--out"), collection});
    EXPECT_EQ(changes.code, 0);
    EXPECT_EQ(changes.out, QStringLiteral("0\tImported\tThe Sunday Special: A Puzzle of Man\n"));
    // Each warning is on its own line on the error stream, and the exit code stays 0.
    EXPECT_EQ(changes.err,
        QStringLiteral("warning: The title has 42 characters; Gridwright keeps the first 35.\n"
                       "warning: The notes have 159 characters; Gridwright keeps the first 150 as the bonus question.\n"
                       "warning: The author (Jane Doe) was left out; Gridwright puzzles name no author.\n"
                       "warning: The copyright (\u00a9 2024 Jane Doe) was left out; Gridwright puzzles hold no "
                       "copyright line.\n"
                       "warning: 2 circled squares were left out; Gridwright grids have no circles.\n"));

    // This import goes into the same collection, so it becomes record 1, which is the record
    // exported next.
    const CliResult typographic = cli(
        {QStringLiteral("import"), fixtures + QStringLiteral("windows-1252.puz"), QStringLiteral("--out"), collection});
    ASSERT_EQ(typographic.code, 0) << typographic.err.toStdString();
    EXPECT_TRUE(typographic.err.isEmpty());
    const QString puz = dir.filePath(QStringLiteral("again.puz"));
    const CliResult exported
        = cli({QStringLiteral("export"), collection, QStringLiteral("1"), QStringLiteral("--out"), puz});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const QByteArray bytes = test::readFile(puz);
    // The lengths 13 and 14 include the terminating zero, so each clue must be stored with its
    // typographic character as a single Windows-1252 byte and followed by a zero. The plain const
    // char* constructor would stop before that zero.
    EXPECT_TRUE(bytes.contains(QByteArray("Feline\x92s kin\0", 13)));
    EXPECT_TRUE(bytes.contains(QByteArray("Taxi \x96 yellow\0", 14)));
}

} // namespace
} // namespace gw
