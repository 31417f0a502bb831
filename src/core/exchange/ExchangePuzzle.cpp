/*
 * Converts between the puzzle record and the exchange-format view of a crossword. Both directions
 * rely on gridRuns, which numbers the answer runs of the cell grid. exchangeFromRecord copies the
 * record's grid into cells, matches each used word to the run at its start square and direction,
 * checks that the letters agree, and gives every run its clue, answer and enumeration.
 * recordFromExchange first checks the grid, title, notes, clue-to-run matching and sizes,
 * collecting warning sentences along the way. Only after every check passes does it fill a fresh
 * record: across words by number first, then down words.
 */
#include "core/exchange/ExchangePuzzle.h"

#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"

#include <QRegularExpression>
#include <QStringList>

namespace gw {

namespace {

QString directionName(bool across) { return across ? QStringLiteral("Across") : QStringLiteral("Down"); }

// For example, 12 across gives "12 Across".
QString runName(int number, bool across) { return QStringLiteral("%1 %2").arg(number).arg(directionName(across)); }

// Characters outside Windows-1252 come back unchanged. Others go through the byte upcase and back,
// so word letters compare equal to the letters stored in the grid.
QChar upcase(QChar ch)
{
    const QString one(ch);
    if (!Cp1252::canEncode(one))
        return ch;
    return Cp1252::decodeByte(upcaseLetter(Cp1252::encodeChar(ch)));
}

// The squares a word fills: its characters without the spaces, upper-cased
// as grid letters are.
QString letterString(const QString &word)
{
    QString out;
    for (const QChar ch : word) {
        // Spaces only separate the parts of an answer and fill no square, so "ice cream" gives
        // "ICECREAM", 8 squares.
        if (ch != QLatin1Char(' '))
            out += upcase(ch);
    }
    return out;
}

// The letters of a run as the grid holds them.
QString runLetters(const ExchangePuzzle &p, const GridRun &run)
{
    QString out;
    for (int j = 0; j < run.length; ++j)
        out += run.across ? p.cell(run.row, run.column + j) : p.cell(run.row + j, run.column);
    return out;
}

// Text the record can hold: Windows-1252 and no control character.
bool storable(const QString &text, bool allowSpace = true)
{
    for (const QChar ch : text) {
        // Characters below 0x20 are control characters. Grid letters pass allowSpace false because
        // a space in cells marks a square without a letter.
        if (ch.unicode() < 0x20 || (!allowSpace && ch == QLatin1Char(' ')))
            return false;
    }
    return Cp1252::canEncode(text);
}

bool storableCodePoint(char32_t cp)
{
    // Code points above 0xFFFF are refused before the cast, since one QChar holds only a single
    // UTF-16 unit.
    return cp >= 0x20 && cp <= 0xFFFF && Cp1252::canEncode(QString(QChar(char16_t(cp))));
}

// A character as a message names it: in quotes, or by its code for a
// control character.
QString characterName(char32_t cp)
{
    const QChar::Category category = QChar::category(cp);
    // C0 and C1 controls, format characters and combining marks would show nothing readable inside
    // quotes, so they are named by code instead: a tab prints as "U+0009", while "é" prints in
    // quotes.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || category == QChar::Other_Format || category == QChar::Other_Control
        || category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return QStringLiteral("U+%1").arg(uint(cp), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('"') + QString::fromUcs4(&cp, 1) + QLatin1Char('"');
}

// The first character of `text` the record cannot hold, by name; empty
// when there is none.
QString unstorableCharacter(const QString &text)
{
    // toUcs4 joins surrogate pairs, so a character beyond the basic plane is named as one code
    // point and not as half a pair.
    for (const char32_t cp : text.toUcs4()) {
        if (!storableCodePoint(cp))
            return characterName(cp);
    }
    return {};
}

// Line breaks and tabs as single spaces: the record's texts are one line
// each (notes of newspaper files often end in CR LF).
QString oneLine(const QString &text)
{
    // The spaces around a group of breaks are taken as well, so "a \r\n b" becomes "a b". trimmed
    // then removes any break at either end.
    static const QRegularExpression breaks(QStringLiteral("[ ]*[\\r\\n\\t]+[ ]*"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

QString cutMessage(const char *field, const char *have, qsizetype size, int cap, const char *as = "")
{
    // For example, cutMessage("notes", "have", 600, cap, " as the bonus question") reads "The
    // notes have 600 characters; Gridwright keeps the first <cap> as the bonus question."
    return QStringLiteral("The %1 %2 %3 characters; Gridwright keeps the first %4%5.")
        .arg(QLatin1String(field), QLatin1String(have))
        .arg(size)
        .arg(cap)
        .arg(QLatin1String(as));
}

// What the record cannot keep of a file's texts and squares, one sentence
// each.
QStringList lostParts(const ExchangePuzzle &p)
{
    QStringList lost;
    if (const QString author = oneLine(p.author); !author.isEmpty())
        lost << QStringLiteral("The author (%1) was left out; Gridwright puzzles name no author.").arg(author);
    if (const QString copyright = oneLine(p.copyright); !copyright.isEmpty())
        lost << QStringLiteral("The copyright (%1) was left out; Gridwright puzzles hold no copyright line.")
                    .arg(copyright);
    if (p.circledSquares > 0)
        lost << (p.circledSquares == 1
                ? QStringLiteral("1 circled square was left out; Gridwright grids have no circles.")
                : QStringLiteral("%1 circled squares were left out; Gridwright grids have no circles.")
                      .arg(p.circledSquares));
    if (p.shadedSquares > 0)
        lost << (p.shadedSquares == 1
                ? QStringLiteral("1 shaded square was left out; Gridwright grids have no shading.")
                : QStringLiteral("%1 shaded squares were left out; Gridwright grids have no shading.")
                      .arg(p.shadedSquares));
    return lost;
}

// The grid letters of a run with the spaces of an enumeration ("3,5") put
// back; the letters alone when the enumeration does not add up to them.
QString answerWithSpaces(const QString &letters, const QString &enumeration)
{
    // Given "ICECREAM" and "3,5", this returns "ICE CREAM". Given "3,4", the parts cover 7 of 8
    // letters, so it returns "ICECREAM". A part of "0" or a non-number also gives the plain
    // letters.
    if (enumeration.isEmpty())
        return letters;
    QStringList parts;
    qsizetype at = 0;
    for (const QString &part : enumeration.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || at + n > letters.size())
            return letters;
        parts << letters.mid(at, n);
        at += n;
    }
    if (at != letters.size())
        return letters;
    const QString spaced = parts.join(QLatin1Char(' '));
    // The spaces count toward the word-length cap, so an answer that fits only without spaces
    // stays unspaced.
    return spaced.size() <= MaxExchangeWordLetters ? spaced : letters;
}

} // namespace

QChar ExchangePuzzle::cell(int row, int column) const
{
    // Squares outside the grid, or beyond a cells string shorter than width × height, read as
    // null. isLetter treats null as "no letter", which lets gridRuns test neighbours at -1 and at
    // width without its own bounds checks.
    if (row < 0 || column < 0 || row >= height || column >= width)
        return {};
    const qsizetype k = qsizetype(row) * width + column;
    return k < cells.size() ? cells[k] : QChar();
}

bool ExchangePuzzle::isLetter(int row, int column) const
{
    const QChar ch = cell(row, column);
    return !ch.isNull() && ch != QLatin1Char(' ');
}

std::vector<GridRun> gridRuns(const ExchangePuzzle &p)
{
    std::vector<GridRun> runs;
    int number = 0;
    for (int row = 0; row < p.height; ++row) {
        for (int column = 0; column < p.width; ++column) {
            if (!p.isLetter(row, column))
                continue;
            // A square starts an across run when the square to its left is not a letter and the
            // one to its right is. For example, with a space, then C, A, T, the C at column 1
            // starts a run of length 3.
            const bool across = !p.isLetter(row, column - 1) && p.isLetter(row, column + 1);
            const bool down = !p.isLetter(row - 1, column) && p.isLetter(row + 1, column);
            if (!across && !down)
                continue;
            // Across and down runs from the same square share one number, and the across run is
            // pushed first, which gives the "across before down" order.
            ++number;
            if (across) {
                int length = 0;
                while (p.isLetter(row, column + length))
                    ++length;
                runs.push_back({number, true, row, column, length});
            }
            if (down) {
                int length = 0;
                while (p.isLetter(row + length, column))
                    ++length;
                runs.push_back({number, false, row, column, length});
            }
        }
    }
    return runs;
}

std::vector<int> gridNumbers(const ExchangePuzzle &p, const std::vector<GridRun> &runs)
{
    // When an across and a down run start on the same square, both write the same number there.
    std::vector<int> numbers(std::size_t(std::max(0, p.width) * std::max(0, p.height)), 0);
    for (const GridRun &run : runs)
        numbers[std::size_t(run.row) * std::size_t(p.width) + std::size_t(run.column)] = run.number;
    return numbers;
}

tl::expected<ExchangePuzzle, QString> exchangeFromRecord(const PuzzleRecord &record)
{
    if (!record.canBeOutput())
        return tl::unexpected(QStringLiteral(
            "A puzzle has never been generated for this word/clue list. Please create the puzzle first"));
    ExchangePuzzle p;
    // The record's cells are read with 1-based row and column. Byte 0 becomes a null QChar, which
    // marks a square outside the shape.
    p.width = record.usedGridWidth();
    p.height = record.usedGridHeight();
    p.title = record.title();
    p.notes = record.bonusQuestion();
    p.showLetterCount = record.showLetterCount();
    for (int row = 1; row <= p.height; ++row) {
        for (int column = 1; column <= p.width; ++column) {
            const std::uint8_t b = record.cellAt(row, column);
            p.cells += b == 0 ? QChar() : Cp1252::decodeByte(b);
        }
    }

    const std::vector<GridRun> runs = gridRuns(p);
    // 0 means no word has claimed the run yet. Word indexes start at 1, so 0 can never be a real
    // word.
    std::vector<int> entryOfRun(runs.size(), 0);
    for (int i = 1; i <= record.usedWordCount(); ++i) {
        if (!record.used(i))
            continue;
        const QString word = record.word(i);
        const QString letters = letterString(word);
        const QString named = word.trimmed();
        const int start = record.startCell(i);
        // The start cell is a 1-based index into the record's full GridSize-wide grid. Start 2 ×
        // GridSize + 4 gives row 2, column 3, counted from 0.
        const int row = (start - 1) / PuzzleRecord::GridSize;
        const int column = (start - 1) % PuzzleRecord::GridSize;
        if (start < 1 || start > PuzzleRecord::GridSize * PuzzleRecord::GridSize || row >= p.height
            || column >= p.width)
            return tl::unexpected(QStringLiteral("The word %1 lies outside the grid.").arg(named));
        // gridRuns only yields runs of two letters or more, so a one-letter word could never be
        // matched and is refused with its own message.
        if (letters.size() < 2)
            return tl::unexpected(
                QStringLiteral("The word %1 has a single letter; crossword files hold no one-letter answers.")
                    .arg(named));
        std::size_t k = 0;
        // A word is found by its start square and direction alone. Its length is checked through
        // the letter comparison that follows.
        while (
            k < runs.size() && !(runs[k].row == row && runs[k].column == column && runs[k].across == record.across(i)))
            ++k;
        if (k == runs.size() || runLetters(p, runs[k]) != letters)
            return tl::unexpected(QStringLiteral("The word %1 does not match the letters of the grid.").arg(named));
        // A second word on a run that is already claimed is refused, naming both words.
        if (entryOfRun[k] != 0)
            return tl::unexpected(QStringLiteral("The words %1 and %2 lie on the same squares.")
                                      .arg(record.word(entryOfRun[k]).trimmed(), named));
        entryOfRun[k] = i;
    }

    for (std::size_t k = 0; k < runs.size(); ++k) {
        const GridRun &run = runs[k];
        // Every run of the grid must carry a word, or the puzzle is refused.
        if (entryOfRun[k] == 0)
            return tl::unexpected(QStringLiteral("The letters %1 of %2 are no word of the puzzle.")
                                      .arg(runLetters(p, run), runName(run.number, run.across)));
        const int i = entryOfRun[k];
        ExchangeClue clue;
        clue.number = run.number;
        clue.across = run.across;
        clue.clue = record.clue(i);
        clue.row = run.row;
        clue.column = run.column;
        clue.length = run.length;
        // The grid's letters, with the word's spaces between its parts.
        const QString letters = runLetters(p, run);
        QStringList parts;
        qsizetype at = 0;
        // The grid letters are cut to the lengths of the word's space-separated parts. Word "ice
        // cream" over grid "ICECREAM" gives "ICE CREAM", with enumeration "3,5" when letter counts
        // are shown.
        for (const QString &part : record.word(i).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            parts << letters.mid(at, part.size());
            at += part.size();
        }
        clue.answer = parts.join(QLatin1Char(' '));
        if (p.showLetterCount) {
            QStringList lengths;
            for (const QString &part : parts)
                lengths << QString::number(part.size());
            clue.enumeration = lengths.join(QLatin1Char(','));
        }
        p.clues.push_back(clue);
    }
    return p;
}

tl::expected<PuzzleRecord, QString> recordFromExchange(
    const ExchangePuzzle &p, const PageLayout &layout, QStringList *warnings)
{
    // cells must hold exactly width × height squares, so cell() never reads past the grid in the
    // checks below.
    if (p.width < 1 || p.height < 1 || p.cells.size() != qsizetype(p.width) * p.height)
        return tl::unexpected(QStringLiteral("The puzzle has no grid."));
    if (p.width > MaxExchangeGrid || p.height > MaxExchangeGrid)
        return tl::unexpected(QStringLiteral("The grid is %1 × %2 squares; Gridwright holds at most %3 × %3.")
                                  .arg(p.width)
                                  .arg(p.height)
                                  .arg(MaxExchangeGrid));
    for (int row = 0; row < p.height; ++row) {
        for (int column = 0; column < p.width; ++column) {
            // Only letter squares are checked. A space marks a block, and the space itself is
            // refused as a letter.
            if (p.isLetter(row, column) && !storable(QString(p.cell(row, column)), false))
                return tl::unexpected(
                    QStringLiteral("The letter \"%1\" in row %2, column %3 cannot be stored in a Gridwright puzzle.")
                        .arg(p.cell(row, column))
                        .arg(row + 1)
                        .arg(column + 1));
        }
    }
    QStringList changes;
    QString title = oneLine(p.title);
    // An unstorable title character refuses the puzzle. A title that is only too long is cut and
    // reported instead.
    if (const QString bad = unstorableCharacter(title); !bad.isEmpty())
        return tl::unexpected(QStringLiteral("The title holds %1, which Gridwright cannot store.").arg(bad));
    if (title.size() > PuzzleRecordFormat::TitleCap) {
        changes << cutMessage("title", "has", title.size(), PuzzleRecordFormat::TitleCap);
        title = title.left(PuzzleRecordFormat::TitleCap).trimmed();
    }
    // The notes never decide whether a grid imports: what the record cannot
    // hold is left out, and said so.
    QString notes;
    QStringList leftOut;
    // Each unstorable character is dropped and named once in the warning, however often it
    // appears. simplified then merges the spaces left where characters were removed.
    for (const char32_t cp : oneLine(p.notes).toUcs4()) {
        if (storableCodePoint(cp))
            notes += QString::fromUcs4(&cp, 1);
        else if (const QString name = characterName(cp); !leftOut.contains(name))
            leftOut << name;
    }
    notes = notes.simplified();
    if (!leftOut.isEmpty())
        changes << QStringLiteral("The notes hold characters Gridwright cannot store (%1); they were left out.")
                       .arg(leftOut.join(QStringLiteral(", ")));
    if (notes.size() > PuzzleRecordFormat::BonusQuestionCap) {
        changes << cutMessage(
            "notes", "have", notes.size(), PuzzleRecordFormat::BonusQuestionCap, " as the bonus question");
        notes = notes.left(PuzzleRecordFormat::BonusQuestionCap).trimmed();
    }
    changes << lostParts(p);

    const std::vector<GridRun> runs = gridRuns(p);
    if (runs.size() > std::size_t(PuzzleRecord::MaxWords))
        return tl::unexpected(QStringLiteral("The puzzle has %1 words; Gridwright holds at most %2.")
                                  .arg(runs.size())
                                  .arg(PuzzleRecord::MaxWords));
    std::vector<const ExchangeClue *> clueOfRun(runs.size(), nullptr);
    for (const ExchangeClue &clue : p.clues) {
        std::size_t k = 0;
        // Clues are matched to runs by number and direction. A number the grid does not have, or
        // the same clue given twice, refuses the puzzle.
        while (k < runs.size() && !(runs[k].number == clue.number && runs[k].across == clue.across))
            ++k;
        if (k == runs.size())
            return tl::unexpected(
                QStringLiteral("The grid has no word for the clue %1.").arg(runName(clue.number, clue.across)));
        if (clueOfRun[k])
            return tl::unexpected(QStringLiteral("The clue %1 appears twice.").arg(runName(clue.number, clue.across)));
        // The pointers refer into p.clues, which the caller keeps alive for the whole call.
        clueOfRun[k] = &clue;
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const GridRun &run = runs[k];
        const QString name = runName(run.number, run.across);
        if (!clueOfRun[k])
            return tl::unexpected(QStringLiteral("The word of %1 has no clue.").arg(name));
        if (run.length > MaxExchangeWordLetters)
            return tl::unexpected(QStringLiteral("The word of %1 has %2 letters; Gridwright holds at most %3.")
                                      .arg(name)
                                      .arg(run.length)
                                      .arg(MaxExchangeWordLetters));
        // The length limit is measured after line breaks are folded, the same text that is later
        // stored.
        const QString text = oneLine(clueOfRun[k]->clue);
        if (text.size() > MaxExchangeClue)
            return tl::unexpected(QStringLiteral("The clue of %1 has %2 characters; Gridwright holds at most %3.")
                                      .arg(name)
                                      .arg(text.size())
                                      .arg(MaxExchangeClue));
        if (const QString bad = unstorableCharacter(text); !bad.isEmpty())
            return tl::unexpected(
                QStringLiteral("The clue of %1 holds %2, which Gridwright cannot store.").arg(name, bad));
    }

    PuzzleRecord record;
    record.resetForNewPuzzle(layout);
    record.setTitle(title);
    record.setBonusQuestion(notes);
    record.setShowLetterCount(p.showLetterCount);
    record.setGridWidth(std::int16_t(p.width));
    record.setGridHeight(std::int16_t(p.height));
    // Every square of the record's full grid is cleared to 0 first, so squares beyond p's width
    // and height read as outside the shape.
    for (int k = 1; k <= PuzzleRecord::GridSize * PuzzleRecord::GridSize; ++k)
        record.setCell(k, 0);
    for (int row = 0; row < p.height; ++row) {
        for (int column = 0; column < p.width; ++column) {
            const QChar ch = p.cell(row, column);
            // A null square is stored as 0 (outside the shape), a space as 0x20 (a square without
            // a letter), and a letter as its upper-cased Windows-1252 byte.
            record.setCellAt(row + 1, column + 1,
                ch.isNull()                  ? 0
                    : ch == QLatin1Char(' ') ? 0x20
                                             : upcaseLetter(Cp1252::encodeChar(ch)));
        }
    }
    // Across words by number, then down words by number.
    int entry = 0;
    int acrossCount = 0;
    // The outer loop runs twice, across first, then down. Within each pass runs come by number, so
    // entries 1 to acrossCount are across words, the rest down words.
    for (const bool across : {true, false}) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const GridRun &run = runs[k];
            if (run.across != across)
                continue;
            ++entry;
            acrossCount += across ? 1 : 0;
            QString letters;
            for (const QChar ch : runLetters(p, run))
                letters += upcase(ch);
            record.setWord(entry, answerWithSpaces(letters, clueOfRun[k]->enumeration));
            record.setClue(entry, oneLine(clueOfRun[k]->clue));
            // This is the inverse of the start-cell decoding in exchangeFromRecord: row 2, column
            // 3 gives 2 × GridSize + 4.
            record.setStartCell(entry, std::int16_t(run.row * PuzzleRecord::GridSize + run.column + 1));
            record.setWordLength(entry, std::int16_t(run.length));
            record.setClueNumber(entry, std::int16_t(run.number));
            record.setAcross(entry, across);
            record.setUsed(entry, true);
        }
    }
    record.setWordCount(std::int16_t(entry));
    record.setAcrossCount(std::int16_t(acrossCount));
    // Down words are the entries that were not across.
    record.setDownCount(std::int16_t(entry - acrossCount));
    record.setGenerated(true);
    // Warnings are added only after every check has passed, so a refused puzzle adds none.
    if (warnings)
        *warnings << changes;
    return record;
}

} // namespace gw
