/*
 * Converts between ExchangePuzzle and ipuz JSON. encode writes each square twice: as a clue
 * number, block or null in "puzzle", and as a letter, block or null in "solution". It then writes
 * the clues split by direction, with texts escaped by markedUp. decode drops a byte-order mark and
 * a JSONP wrapper, and checks that the JSON is an ipuz crossword whose grids match its dimensions.
 * It reads each square through puzzleSquare and solutionSquare, and refuses bars between letters
 * and numbers that differ from gridNumbers; texts pass through plainText. Both directions share
 * one cell code: a null QChar outside the shape, a space for a block, otherwise the letter.
 */
#include "core/exchange/IpuzFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace gw {

namespace {

// The block marker encode writes, and the one decode assumes when "block" is absent or is not a
// string.
const QString kBlock = QStringLiteral("#");

tl::unexpected<QString> refuse(const QString &message) { return tl::unexpected(message); }

// A whole number held as a JSON number or as a string of digits.
std::optional<int> wholeNumber(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Accepts only finite, non-negative, integral values up to 1e6, so the int cast cannot
        // overflow: 15.0 gives 15, while 3.5, -1 and NaN give nothing.
        if (std::isfinite(d) && d >= 0 && d <= 1e6 && d == std::floor(d))
            return int(d);
        return std::nullopt;
    }
    if (v.isString()) {
        bool ok = false;
        // A string such as " 15 " is trimmed and parsed; "15a" or "-2" gives nothing.
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok && n >= 0)
            return n;
    }
    // Booleans, arrays, objects and null give nothing.
    return std::nullopt;
}

// What one square of "puzzle" says.
struct PuzzleSquare
{
    // Outside is null in the file and Block is the block marker. Letter is a letter square; number
    // is 0 when it has no clue number.
    enum class Kind { Outside, Block, Letter } kind = Kind::Outside;
    int number = 0;
};

// The square as the file gives it, or nothing for a form that cannot be read; `block` and `empty`
// are the file's own markers.
std::optional<PuzzleSquare> puzzleSquare(const QJsonValue &v, const QString &block, const QJsonValue &empty)
{
    using K = PuzzleSquare::Kind;
    if (v.isObject()) {
        // A styled square: {"cell": ..., "style": ...}.
        const QJsonValue inner = v.toObject().value(QLatin1String("cell"));
        // Only one level of wrapping is allowed: a "cell" that is itself an object, or a missing
        // "cell", makes the square unreadable.
        if (inner.isObject() || inner.isUndefined())
            return std::nullopt;
        return puzzleSquare(inner, block, empty);
    }
    // Null is tested before `empty`, so a file whose "empty" is null still keeps null squares
    // outside the shape.
    if (v.isNull())
        return PuzzleSquare{K::Outside, 0};
    // The block marker is tested before `empty`, so if both are the same string the square counts
    // as a block.
    if (v.isString() && v.toString() == block)
        return PuzzleSquare{K::Block, 0};
    // With the default "empty" of 0, a 0 in the grid lands here as an unnumbered letter square; an
    // "empty" of "" works the same for "".
    if (v == empty)
        return PuzzleSquare{K::Letter, 0};
    // Any other whole number, as a number or a digit string, is the square's clue number: 7 or "7"
    // gives a letter square numbered 7.
    if (const auto n = wholeNumber(v))
        return PuzzleSquare{K::Letter, *n};
    return std::nullopt;
}

// One square of "solution": nothing for null and the block, else its letter;
// an empty optional for a form that cannot be read.
std::optional<QString> solutionSquare(const QJsonValue &v, const QString &block)
{
    // A styled solution square {"value": "A"} is read through its "value"; an object without one
    // gives an undefined value, which falls through to nothing.
    if (v.isObject())
        return solutionSquare(v.toObject().value(QLatin1String("value")), block);
    // Null and the block both give an empty string, which decode then requires to sit on a
    // non-letter square.
    if (v.isNull() || (v.isString() && v.toString() == block))
        return QString();
    // Any other string is returned whole, even with several characters; decode decides whether its
    // length is allowed.
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

// "Across", "Down" or "Across:Label" and the like.
std::optional<bool> directionOf(const QString &key)
{
    // Only the part before the first colon counts, trimmed and compared without case: "down:Clues"
    // gives false, and "Diagonal" gives nothing, which decode refuses.
    const QString name = key.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0)
        return true;
    if (name.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// The tags of the HTML subset ipuz texts may hold.
bool isTextTag(const QString &name)
{
    static const QStringList tags{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"), QStringLiteral("s"),
        QStringLiteral("em"), QStringLiteral("strong"), QStringLiteral("big"), QStringLiteral("small"),
        QStringLiteral("sup"), QStringLiteral("sub"), QStringLiteral("br"), QStringLiteral("span"), QStringLiteral("a"),
        QStringLiteral("font"), QStringLiteral("strike"), QStringLiteral("del"), QStringLiteral("ins"),
        QStringLiteral("tt"), QStringLiteral("code"), QStringLiteral("p"), QStringLiteral("div")};
    // Compared in lower case, so "<I>" and "<BR>" are recognised too.
    return tags.contains(name.toLower());
}

// The named character references: those of ISO-8859-1 (160..255 in
// order), then the rest of Windows-1252 and the common punctuation.
std::optional<char32_t> namedCharacter(const QString &name)
{
    // The index in this list is the offset from U+00A0, so the order must stay that of the code
    // points: "nbsp" at index 0 gives U+00A0 and "copy" at index 9 gives U+00A9.
    static const QStringList latin1 = QStringLiteral(
        "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 "
        "acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde "
        "Auml Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc "
        "Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml "
        "aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc "
        "otilde ouml divide oslash ugrave uacute ucirc uuml yacute thorn yuml")
                                          .split(QLatin1Char(' '));
    // Names outside that range, each with its code point; names match with case, so "Scaron" and
    // "scaron" differ.
    static const std::pair<const char *, char32_t> others[] = {{"quot", 0x22}, {"amp", 0x26}, {"apos", 0x27},
        {"lt", 0x3C}, {"gt", 0x3E}, {"OElig", 0x152}, {"oelig", 0x153}, {"Scaron", 0x160}, {"scaron", 0x161},
        {"Yuml", 0x178}, {"Zcaron", 0x17D}, {"zcaron", 0x17E}, {"fnof", 0x192}, {"circ", 0x2C6}, {"tilde", 0x2DC},
        {"ensp", 0x2002}, {"emsp", 0x2003}, {"thinsp", 0x2009}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018},
        {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
        {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026}, {"permil", 0x2030},
        {"prime", 0x2032}, {"Prime", 0x2033}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"frasl", 0x2044},
        {"euro", 0x20AC}, {"trade", 0x2122}, {"minus", 0x2212}};
    if (const qsizetype k = latin1.indexOf(name); k >= 0)
        return char32_t(0xA0 + k);
    for (const auto &[n, cp] : others) {
        if (name == QLatin1String(n))
            return cp;
    }
    return std::nullopt;
}

// The character a reference at `at` ("&amp;", "&#38;", "&#x26;") stands
// for, and its length; nothing when no known reference starts there.
std::optional<std::pair<char32_t, qsizetype>> characterReference(const QString &text, qsizetype at)
{
    // Matches a decimal of up to seven digits, a hex of up to six, or a name of 2 to 16 letters
    // and digits starting with a letter. Each must close with ";", so "&amp" without it does not
    // match.
    static const QRegularExpression reference(
        QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9A-Fa-f]{1,6})|([A-Za-z][A-Za-z0-9]{1,15}));"));
    const QRegularExpressionMatch m
        = reference.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return std::nullopt;
    std::optional<char32_t> cp;
    if (m.hasCaptured(1) || m.hasCaptured(2)) {
        bool ok = false;
        const uint n = m.hasCaptured(1) ? m.captured(1).toUInt(&ok, 10) : m.captured(2).toUInt(&ok, 16);
        // A numeric reference counts only for a real character: zero, values past U+10FFFF and
        // surrogate halves are refused, so "&#0;" stays in the text as typed.
        if (ok && n > 0 && n <= 0x10FFFF && !(n >= 0xD800 && n <= 0xDFFF))
            cp = char32_t(n);
    } else {
        // An unknown name such as "&foo;" leaves cp empty and is not a reference.
        cp = namedCharacter(m.captured(3));
    }
    if (!cp)
        return std::nullopt;
    // The length covers the whole match, ";" included: "&#38;" gives '&' and 5.
    return std::pair{*cp, m.capturedLength()};
}

// The length of a tag of the subset at `at` ("<i>", "</b>", "<br/>") and
// whether it breaks the line; nothing when none starts there.
std::optional<std::pair<qsizetype, bool>> textTag(const QString &text, qsizetype at)
{
    // Spaces inside the brackets, attributes after a space and a closing slash are allowed, so "<
    // i >", "</b>", "<br/>" and "<span class=x>" all match.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([A-Za-z][A-Za-z0-9]*)(?:\\s[^<>]*)?/?\\s*>"));
    const QRegularExpressionMatch m
        = tag.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // A well-formed tag outside the subset, such as "<x>", is not markup and stays as text.
    if (!m.hasMatch() || !isTextTag(m.captured(1)))
        return std::nullopt;
    return std::pair{m.capturedLength(), m.captured(1).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0};
}

// The text of a JSON string, or empty.
QString plainString(const QJsonValue &v) { return v.isString() ? IpuzFile::plainText(v.toString()) : QString(); }

// The style of a square: an object, or the name of one in "styles".
QJsonObject styleOf(const QJsonValue &square, const QJsonObject &styles)
{
    // A named style missing from "styles", or a style of another type, gives an empty object, so
    // the square has no bars, circle or shading.
    const QJsonValue style = square.toObject().value(QLatin1String("style"));
    if (style.isString())
        return styles.value(style.toString()).toObject();
    return style.toObject();
}

// Counts rows and columns from 1 for messages: row 0, column 4 reads "row 1, column 5".
QString position(int row, int column) { return QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1); }

} // namespace

// Walks the text once. At "&" or "<" it tries the two recognisers and skips what they match; any
// other character is copied. "A&amp;B<br/>C<x>" becomes "A&B C<x>".
QString IpuzFile::plainText(const QString &markup)
{
    QString out;
    for (qsizetype at = 0; at < markup.size();) {
        const QChar ch = markup[at];
        if (ch == QLatin1Char('&')) {
            if (const auto ref = characterReference(markup, at)) {
                // A code point beyond U+FFFF comes out as a surrogate pair, so out grows by two
                // units.
                out += QString::fromUcs4(&ref->first, 1);
                at += ref->second;
                continue;
            }
        } else if (ch == QLatin1Char('<')) {
            if (const auto tag = textTag(markup, at)) {
                if (tag->second)
                    out += QLatin1Char(' ');
                at += tag->first;
                continue;
            }
        }
        out += ch;
        ++at;
    }
    return out;
}

// Escapes a character only where plainText would start markup: "R&D" and "a < b" stay, "&amp;"
// becomes "&amp;amp;", and "<i>" becomes "&lt;i>", which plainText reads back as "<i>".
QString IpuzFile::markedUp(const QString &plain)
{
    QString out;
    for (qsizetype at = 0; at < plain.size(); ++at) {
        const QChar ch = plain[at];
        if (ch == QLatin1Char('&') && characterReference(plain, at))
            out += QStringLiteral("&amp;");
        else if (ch == QLatin1Char('<') && textTag(plain, at))
            out += QStringLiteral("&lt;");
        else
            out += ch;
    }
    return out;
}

QByteArray IpuzFile::encode(const ExchangePuzzle &p, const QString &origin)
{
    // gridNumbers gives one number per square in reading order, so index row * width + column
    // below matches these loops.
    const std::vector<int> numbers = gridNumbers(p, gridRuns(p));
    QJsonArray puzzle;
    QJsonArray solution;
    for (int row = 0; row < p.height; ++row) {
        QJsonArray puzzleRow;
        QJsonArray solutionRow;
        for (int column = 0; column < p.width; ++column) {
            const QChar ch = p.cell(row, column);
            // A null cell lies outside the shape and is null in both grids; a space is a block.
            if (ch.isNull()) {
                puzzleRow.append(QJsonValue::Null);
                solutionRow.append(QJsonValue::Null);
            } else if (ch == QLatin1Char(' ')) {
                puzzleRow.append(kBlock);
                solutionRow.append(kBlock);
            } else {
                // Letter squares without a clue number get 0, which the "empty" of 0 written below
                // marks as an unnumbered letter.
                puzzleRow.append(numbers[std::size_t(row) * std::size_t(p.width) + std::size_t(column)]);
                solutionRow.append(QString(ch));
            }
        }
        puzzle.append(puzzleRow);
        solution.append(solutionRow);
    }
    QJsonArray across;
    QJsonArray down;
    // Each clue goes to "Across" or "Down" by its direction, in the order of p.clues.
    for (const ExchangeClue &c : p.clues) {
        QJsonObject clue{{QStringLiteral("number"), c.number}, {QStringLiteral("clue"), markedUp(c.clue)}};
        if (!c.enumeration.isEmpty())
            clue.insert(QStringLiteral("enumeration"), c.enumeration);
        (c.across ? across : down).append(clue);
    }
    // Only the title and the notes are passed through markedUp here; clue texts were escaped
    // above.
    QJsonObject o{
        {QStringLiteral("version"), QLatin1String(Version)},
        {QStringLiteral("kind"), QJsonArray{QLatin1String(Kind)}},
        {QStringLiteral("origin"), origin},
        {QStringLiteral("title"), markedUp(p.title)},
        {QStringLiteral("dimensions"),
            QJsonObject{{QStringLiteral("width"), p.width}, {QStringLiteral("height"), p.height}}},
        {QStringLiteral("block"), kBlock},
        {QStringLiteral("empty"), 0},
        {QStringLiteral("puzzle"), puzzle},
        {QStringLiteral("solution"), solution},
        {QStringLiteral("clues"), QJsonObject{{QStringLiteral("Across"), across}, {QStringLiteral("Down"), down}}},
    };
    // The notes are left out when empty, and decode then reads them back as empty.
    if (!p.notes.isEmpty())
        o.insert(QStringLiteral("notes"), markedUp(p.notes));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

tl::expected<ExchangePuzzle, QString> IpuzFile::decode(QByteArrayView bytes)
{
    // A UTF-8 byte-order mark is dropped first, so the JSONP test and the parser start at the
    // text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // JSONP, as the format's own example files are: ipuz({...})
    if (const QByteArrayView lead = bytes.trimmed(); lead.startsWith("ipuz(")) {
        // After "ipuz(", trailing semicolons and spaces are stripped, then one ")":
        // "ipuz({...});\n" leaves "{...}". Without the ")" the bytes stay as they were and the
        // parser refuses them.
        QByteArrayView inner = lead.sliced(5);
        while (!inner.isEmpty() && (inner.back() == ';' || QChar::isSpace(uchar(inner.back()))))
            inner.chop(1);
        if (inner.endsWith(')'))
            bytes = inner.chopped(1);
    }
    // Any invalid UTF-8 sets hasError, so the file is refused rather than read with replacement
    // characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    if (utf8.hasError())
        return refuse(QStringLiteral("The file is not UTF-8 text."));
    QJsonParseError error{};
    // The text is encoded again for the parser only after the UTF-8 check above.
    const QJsonDocument document = QJsonDocument::fromJson(decoded.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("The file is not valid JSON: %1 at character %2.")
                          .arg(error.errorString())
                          .arg(error.offset));
    if (!document.isObject())
        return refuse(QStringLiteral("The file is not an ipuz puzzle."));
    const QJsonObject o = document.object();
    // Any version URL under the ipuz prefix is accepted; the version number itself is not
    // compared.
    if (!o.value(QLatin1String("version")).toString().startsWith(QLatin1String("http://ipuz.org/v")))
        return refuse(QStringLiteral("The file is not an ipuz puzzle."));
    bool crossword = false;
    // One crossword entry in "kind" is enough, whatever fragment follows it, such as the "#1" of
    // Kind.
    for (const QJsonValue kind : o.value(QLatin1String("kind")).toArray())
        crossword = crossword || kind.toString().startsWith(QLatin1String("http://ipuz.org/crossword"));
    if (!crossword)
        return refuse(QStringLiteral("The file holds no crossword."));

    const QJsonObject dimensions = o.value(QLatin1String("dimensions")).toObject();
    // Sizes may be numbers or digit strings; anything else, and zero, is refused below.
    const auto width = wholeNumber(dimensions.value(QLatin1String("width")));
    const auto height = wholeNumber(dimensions.value(QLatin1String("height")));
    if (!width || !height || *width < 1 || *height < 1)
        return refuse(QStringLiteral("The file gives no size for the grid."));
    if (*width > MaxExchangeGrid || *height > MaxExchangeGrid)
        return refuse(QStringLiteral("The grid is %1 × %2 squares; Gridwright holds at most %3 × %3.")
                          .arg(*width)
                          .arg(*height)
                          .arg(MaxExchangeGrid));

    const QJsonValue blockValue = o.value(QLatin1String("block"));
    const QString block = blockValue.isString() ? blockValue.toString() : kBlock;
    // "empty" defaults to 0 only when the key is absent; a present "empty" is used as given,
    // whatever its type.
    const QJsonValue emptyValue = o.contains(QLatin1String("empty")) ? o.value(QLatin1String("empty")) : QJsonValue(0);
    const QJsonArray puzzle = o.value(QLatin1String("puzzle")).toArray();
    const QJsonArray solution = o.value(QLatin1String("solution")).toArray();
    // A missing "solution" reads as an empty array and is refused here. A missing "puzzle" is
    // refused by rowsFit, since height is at least 1.
    if (solution.isEmpty())
        return refuse(QStringLiteral("The file holds no solution."));
    // Both grids must have exactly height rows of width entries each, so every index below stays
    // inside them.
    const auto rowsFit = [&](const QJsonArray &rows) {
        if (rows.size() != *height)
            return false;
        for (const QJsonValue row : rows) {
            if (!row.isArray() || row.toArray().size() != *width)
                return false;
        }
        return true;
    };
    if (!rowsFit(puzzle) || !rowsFit(solution))
        return refuse(
            QStringLiteral("The grid does not have the size the file gives (%1 × %2).").arg(*width).arg(*height));

    ExchangePuzzle p;
    p.width = *width;
    p.height = *height;
    std::vector<int> numbers;
    std::vector<QString> bars; // the sides of each square with a bar: "T", "R", "B", "L"
    const QJsonObject styles = o.value(QLatin1String("styles")).toObject();
    for (int row = 0; row < p.height; ++row) {
        const QJsonArray puzzleRow = puzzle[row].toArray();
        const QJsonArray solutionRow = solution[row].toArray();
        for (int column = 0; column < p.width; ++column) {
            const QJsonObject style = styleOf(puzzleRow[column], styles);
            // Pushed for every square before it is checked, so bars[k] belongs to square k = row *
            // width + column. Upper-casing makes "tl" read as "TL".
            bars.push_back(style.value(QLatin1String("barred")).toString().toUpper());
            const auto square = puzzleSquare(puzzleRow[column], block, emptyValue);
            if (!square)
                return refuse(QStringLiteral("The square in %1 cannot be read.").arg(position(row, column)));
            const auto letter = solutionSquare(solutionRow[column], block);
            if (!letter)
                return refuse(QStringLiteral("The solution in %1 cannot be read.").arg(position(row, column)));
            using K = PuzzleSquare::Kind;
            // size() counts UTF-16 units, so a letter beyond U+FFFF counts as more than one
            // letter, just as "TH" does.
            if (square->kind == K::Letter && letter->size() != 1)
                return refuse(letter->isEmpty()
                        ? QStringLiteral("The solution has no letter in %1.").arg(position(row, column))
                        : QStringLiteral("The square in %1 holds more than one letter.").arg(position(row, column)));
            // Blocks and squares outside the shape must have a null or block solution.
            if (square->kind != K::Letter && !letter->isEmpty())
                return refuse(QStringLiteral("The solution has a letter in %1, where the grid has none.")
                                  .arg(position(row, column)));
            // Uses the same cell code as encode: a null QChar outside, a space for a block, else
            // the single letter.
            p.cells += square->kind == K::Outside ? QChar() : square->kind == K::Block ? QChar(u' ') : letter->at(0);
            numbers.push_back(square->number);
            if (square->kind == K::Letter) {
                // Circles and shading count only on letter squares; shading means a string "color"
                // or a true "highlight".
                if (style.value(QLatin1String("shapebg")).toString() == QLatin1String("circle"))
                    ++p.circledSquares;
                if (style.value(QLatin1String("color")).isString() || style.value(QLatin1String("highlight")).toBool())
                    ++p.shadedSquares;
            }
        }
    }
    // Bars between two letter squares separate words where Gridwright
    // needs a block.
    for (int k = 0; k < int(bars.size()); ++k) {
        // k runs over squares in reading order: with width 15, k = 32 is row 2, column 2.
        const int row = k / p.width;
        const int column = k % p.width;
        // Bars on squares that are not letters are ignored.
        if (bars[std::size_t(k)].isEmpty() || !p.isLetter(row, column))
            continue;
        const struct
        {
            char side;
            int row, column;
        } neighbours[]
            = {{'T', row - 1, column}, {'R', row, column + 1}, {'B', row + 1, column}, {'L', row, column - 1}};
        for (const auto &n : neighbours) {
            if (bars[std::size_t(k)].contains(QLatin1Char(n.side)) && p.isLetter(n.row, n.column))
                return refuse(QStringLiteral("The grid separates words with bars (the first in %1); Gridwright "
                                             "separates words with blocks only.")
                                  .arg(position(row, column)));
        }
    }
    // The grid's numbers must be those of the usual numbering.
    const std::vector<int> expected = gridNumbers(p, gridRuns(p));
    // Zero entries (unnumbered letters, blocks, outside squares) are skipped, so a file may leave
    // numbers out. Any number it gives must equal gridNumbers there: 1, 2, 4 where 1, 2, 3 is
    // expected is refused at the 4.
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (numbers[k] != 0 && numbers[k] != expected[k])
            return refuse(QStringLiteral("The numbers of the grid do not run in reading order (%1 in %2).")
                              .arg(numbers[k])
                              .arg(position(int(k) / p.width, int(k) % p.width)));
    }

    const QJsonValue cluesValue = o.value(QLatin1String("clues"));
    if (!cluesValue.isObject())
        return refuse(QStringLiteral("The file holds no clues."));
    const QJsonObject clues = cluesValue.toObject();
    // Every key must name a direction; clues are appended in the object's key order.
    for (auto it = clues.begin(); it != clues.end(); ++it) {
        const auto across = directionOf(it.key());
        if (!across || !it.value().isArray())
            return refuse(QStringLiteral("The clues \"%1\" cannot be read.").arg(it.key()));
        for (const QJsonValue entry : it.value().toArray()) {
            ExchangeClue clue;
            clue.across = *across;
            std::optional<int> number;
            QJsonValue text;
            // Whether the entry gives a number at all (a clue may be a bare
            // text, or an object without one).
            bool hasNumber = true;
            // A bare string carries no number and is refused below with the message naming its
            // text.
            if (entry.isString()) {
                hasNumber = false;
                text = entry;
            } else if (entry.isObject()) {
                const QJsonObject c = entry.toObject();
                const QJsonValue n = c.value(QLatin1String("number"));
                // An object whose "number" is absent or null gives no number. A number of another
                // form, such as "x", counts as given but unreadable.
                hasNumber = !n.isUndefined() && !n.isNull();
                number = wholeNumber(n);
                text = c.value(QLatin1String("clue"));
                const QJsonValue enumeration = c.value(QLatin1String("enumeration"));
                // A numeric enumeration such as 5 is kept as "5"; any enumeration turns on
                // showLetterCount for the whole puzzle.
                if (enumeration.isString() || enumeration.isDouble()) {
                    clue.enumeration
                        = enumeration.isString() ? enumeration.toString() : QString::number(enumeration.toInt());
                    p.showLetterCount = true;
                }
            } else if (entry.isArray() && entry.toArray().size() == 2) {
                // The pair form [number, text]; hasNumber stays true, so an unreadable first
                // element gives "cannot be read".
                number = wholeNumber(entry.toArray()[0]);
                text = entry.toArray()[1];
            }
            // Only an entry that gives no number at all but has a text gets the message naming the
            // clue; every other unreadable entry gets the one below.
            if (!number.has_value() && text.isString() && !hasNumber)
                return refuse(QStringLiteral("A clue of \"%1\" has no number (\"%2\"); Gridwright places each clue "
                                             "by its number.")
                                  .arg(it.key(), plainText(text.toString())));
            if (!number.has_value() || !text.isString())
                return refuse(QStringLiteral("A clue of \"%1\" cannot be read.").arg(it.key()));
            clue.number = number.value_or(0);
            clue.clue = plainText(text.toString());
            p.clues.push_back(clue);
        }
    }
    // A missing or non-string value reads as empty text.
    p.title = plainString(o.value(QLatin1String("title")));
    p.notes = plainString(o.value(QLatin1String("notes")));
    p.author = plainString(o.value(QLatin1String("author")));
    p.copyright = plainString(o.value(QLatin1String("copyright")));
    return p;
}

} // namespace gw
