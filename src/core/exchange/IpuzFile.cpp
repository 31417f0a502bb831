#include "core/exchange/IpuzFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace gw {

namespace {

const QString kBlock = QStringLiteral("#");

tl::unexpected<QString> refuse(const QString &message) { return tl::unexpected(message); }

// A whole number held as a JSON number or as a string of digits.
std::optional<int> wholeNumber(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d >= 0 && d <= 1e6 && d == std::floor(d))
            return int(d);
        return std::nullopt;
    }
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok && n >= 0)
            return n;
    }
    return std::nullopt;
}

// What one square of "puzzle" says.
struct PuzzleSquare
{
    enum class Kind { Outside, Block, Letter } kind = Kind::Outside;
    int number = 0;
};

std::optional<PuzzleSquare> puzzleSquare(const QJsonValue &v, const QString &block, const QJsonValue &empty)
{
    using K = PuzzleSquare::Kind;
    if (v.isObject()) {
        // A styled square: {"cell": ..., "style": ...}.
        const QJsonValue inner = v.toObject().value(QLatin1String("cell"));
        if (inner.isObject() || inner.isUndefined())
            return std::nullopt;
        return puzzleSquare(inner, block, empty);
    }
    if (v.isNull())
        return PuzzleSquare{K::Outside, 0};
    if (v.isString() && v.toString() == block)
        return PuzzleSquare{K::Block, 0};
    if (v == empty)
        return PuzzleSquare{K::Letter, 0};
    if (const auto n = wholeNumber(v))
        return PuzzleSquare{K::Letter, *n};
    return std::nullopt;
}

// One square of "solution": nothing for null and the block, else its letter;
// an empty optional for a form that cannot be read.
std::optional<QString> solutionSquare(const QJsonValue &v, const QString &block)
{
    if (v.isObject())
        return solutionSquare(v.toObject().value(QLatin1String("value")), block);
    if (v.isNull() || (v.isString() && v.toString() == block))
        return QString();
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

// "Across", "Down" or "Across:Label" and the like.
std::optional<bool> directionOf(const QString &key)
{
    const QString name = key.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0)
        return true;
    if (name.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString position(int row, int column) { return QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1); }

} // namespace

QByteArray IpuzFile::encode(const ExchangePuzzle &p, const QString &origin)
{
    const std::vector<int> numbers = gridNumbers(p, gridRuns(p));
    QJsonArray puzzle;
    QJsonArray solution;
    for (int row = 0; row < p.height; ++row) {
        QJsonArray puzzleRow;
        QJsonArray solutionRow;
        for (int column = 0; column < p.width; ++column) {
            const QChar ch = p.cell(row, column);
            if (ch.isNull()) {
                puzzleRow.append(QJsonValue::Null);
                solutionRow.append(QJsonValue::Null);
            } else if (ch == QLatin1Char(' ')) {
                puzzleRow.append(kBlock);
                solutionRow.append(kBlock);
            } else {
                puzzleRow.append(numbers[std::size_t(row) * std::size_t(p.width) + std::size_t(column)]);
                solutionRow.append(QString(ch));
            }
        }
        puzzle.append(puzzleRow);
        solution.append(solutionRow);
    }
    QJsonArray across;
    QJsonArray down;
    for (const ExchangeClue &c : p.clues) {
        QJsonObject clue{{QStringLiteral("number"), c.number}, {QStringLiteral("clue"), c.clue}};
        if (!c.enumeration.isEmpty())
            clue.insert(QStringLiteral("enumeration"), c.enumeration);
        (c.across ? across : down).append(clue);
    }
    QJsonObject o{
        {QStringLiteral("version"), QLatin1String(Version)},
        {QStringLiteral("kind"), QJsonArray{QLatin1String(Kind)}},
        {QStringLiteral("origin"), origin},
        {QStringLiteral("title"), p.title},
        {QStringLiteral("dimensions"),
            QJsonObject{{QStringLiteral("width"), p.width}, {QStringLiteral("height"), p.height}}},
        {QStringLiteral("block"), kBlock},
        {QStringLiteral("empty"), 0},
        {QStringLiteral("puzzle"), puzzle},
        {QStringLiteral("solution"), solution},
        {QStringLiteral("clues"), QJsonObject{{QStringLiteral("Across"), across}, {QStringLiteral("Down"), down}}},
    };
    if (!p.notes.isEmpty())
        o.insert(QStringLiteral("notes"), p.notes);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

tl::expected<ExchangePuzzle, QString> IpuzFile::decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    if (utf8.hasError())
        return refuse(QStringLiteral("The file is not UTF-8 text."));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(decoded.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("The file is not valid JSON: %1 at character %2.")
                          .arg(error.errorString())
                          .arg(error.offset));
    if (!document.isObject())
        return refuse(QStringLiteral("The file is not an ipuz puzzle."));
    const QJsonObject o = document.object();
    if (!o.value(QLatin1String("version")).toString().startsWith(QLatin1String("http://ipuz.org/v")))
        return refuse(QStringLiteral("The file is not an ipuz puzzle."));
    bool crossword = false;
    for (const QJsonValue kind : o.value(QLatin1String("kind")).toArray())
        crossword = crossword || kind.toString().startsWith(QLatin1String("http://ipuz.org/crossword"));
    if (!crossword)
        return refuse(QStringLiteral("The file holds no crossword."));

    const QJsonObject dimensions = o.value(QLatin1String("dimensions")).toObject();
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
    const QJsonValue emptyValue = o.contains(QLatin1String("empty")) ? o.value(QLatin1String("empty")) : QJsonValue(0);
    const QJsonArray puzzle = o.value(QLatin1String("puzzle")).toArray();
    const QJsonArray solution = o.value(QLatin1String("solution")).toArray();
    if (solution.isEmpty())
        return refuse(QStringLiteral("The file holds no solution."));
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
    for (int row = 0; row < p.height; ++row) {
        const QJsonArray puzzleRow = puzzle[row].toArray();
        const QJsonArray solutionRow = solution[row].toArray();
        for (int column = 0; column < p.width; ++column) {
            const auto square = puzzleSquare(puzzleRow[column], block, emptyValue);
            if (!square)
                return refuse(QStringLiteral("The square in %1 cannot be read.").arg(position(row, column)));
            const auto letter = solutionSquare(solutionRow[column], block);
            if (!letter)
                return refuse(QStringLiteral("The solution in %1 cannot be read.").arg(position(row, column)));
            using K = PuzzleSquare::Kind;
            if (square->kind == K::Letter && letter->size() != 1)
                return refuse(letter->isEmpty()
                        ? QStringLiteral("The solution has no letter in %1.").arg(position(row, column))
                        : QStringLiteral("The square in %1 holds more than one letter.").arg(position(row, column)));
            if (square->kind != K::Letter && !letter->isEmpty())
                return refuse(QStringLiteral("The solution has a letter in %1, where the grid has none.")
                                  .arg(position(row, column)));
            p.cells += square->kind == K::Outside ? QChar() : square->kind == K::Block ? QChar(u' ') : letter->at(0);
            numbers.push_back(square->number);
        }
    }
    // The grid's numbers must be those of the usual numbering.
    const std::vector<int> expected = gridNumbers(p, gridRuns(p));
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
    for (auto it = clues.begin(); it != clues.end(); ++it) {
        const auto across = directionOf(it.key());
        if (!across || !it.value().isArray())
            return refuse(QStringLiteral("The clues \"%1\" cannot be read.").arg(it.key()));
        for (const QJsonValue entry : it.value().toArray()) {
            ExchangeClue clue;
            clue.across = *across;
            std::optional<int> number;
            QJsonValue text;
            if (entry.isObject()) {
                const QJsonObject c = entry.toObject();
                number = wholeNumber(c.value(QLatin1String("number")));
                text = c.value(QLatin1String("clue"));
                const QJsonValue enumeration = c.value(QLatin1String("enumeration"));
                if (enumeration.isString() || enumeration.isDouble()) {
                    clue.enumeration
                        = enumeration.isString() ? enumeration.toString() : QString::number(enumeration.toInt());
                    p.showLetterCount = true;
                }
            } else if (entry.isArray() && entry.toArray().size() == 2) {
                number = wholeNumber(entry.toArray()[0]);
                text = entry.toArray()[1];
            }
            if (!number.has_value() || !text.isString())
                return refuse(QStringLiteral("A clue of \"%1\" cannot be read.").arg(it.key()));
            clue.number = number.value_or(0);
            clue.clue = text.toString();
            p.clues.push_back(clue);
        }
    }
    const QJsonValue title = o.value(QLatin1String("title"));
    p.title = title.isString() ? title.toString() : QString();
    const QJsonValue notes = o.value(QLatin1String("notes"));
    p.notes = notes.isString() ? notes.toString() : QString();
    return p;
}

} // namespace gw
