/*
 * Reads and writes the binary Across Lite format for ExchangePuzzle. encode first refuses any
 * answer, clue, title or notes text that Windows-1252 cannot hold. It then lays out a zeroed
 * header, one-byte-per-square solution and fill grids and nul-ended strings, and fills in the
 * checksums last, since they cover the grids and strings. decode finds the header by its magic and
 * verifies the header and file checksums before reading cells, then scans the sections after the
 * notes for rebus and circle marks. Clue strings carry no numbers: decode gives the k-th clue
 * string to the k-th run of gridRuns.
 */
#include "core/exchange/PuzFile.h"

#include "core/exchange/PuzFormat.h"
#include "core/io/ByteFields.h"
#include "core/text/Cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace gw {

namespace P = PuzFormat;

namespace {

using Bytes = std::span<const std::uint8_t>;

Bytes bytesOf(QByteArrayView data)
{
    // A view of the same bytes, valid only while `data` is.
    return {reinterpret_cast<const std::uint8_t *>(data.data()), std::size_t(data.size())};
}

tl::unexpected<QString> refuse(const QString &message) { return tl::unexpected(message); }

// The first character of `text` that a Windows-1252 string of the format
// cannot hold (a character beyond Windows-1252, or a control character),
// or a null QChar.
QChar unfitCharacter(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Control characters (below U+0020 and U+007F to U+009F) are refused even where
        // Windows-1252 maps them, so a tab is returned.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || !Cp1252::canEncode(QString(ch)))
            return ch;
    }
    return {};
}

// A string of the file: UTF-8 from version 2.0 on (Windows-1252 when the
// bytes are no UTF-8), Windows-1252 before.
QString decodeText(const QByteArray &bytes, bool utf8)
{
    // From version 2.0 on the text is tried as UTF-8; a string that is not valid UTF-8, such as a
    // lone 0xE9 byte, is read as Windows-1252 instead.
    if (utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(bytes);
        if (!decoder.hasError())
            return text;
    }
    return Cp1252::decode(bytes);
}

bool isBlock(std::uint8_t square)
{
    // Both the ordinary and the diagramless block byte count as blocks.
    return square == std::uint8_t(P::BlockSquare) || square == std::uint8_t(P::DiagramlessBlock);
}

QString runName(const ExchangeClue &c)
{
    // Names a run in messages, as "12 Across".
    return QStringLiteral("%1 %2").arg(c.number).arg(c.across ? QStringLiteral("Across") : QStringLiteral("Down"));
}

// The strings whose checksums the file and the masked checksums carry:
// title, author and copyright with their nul when not empty, every clue
// without it, the notes with it when not empty (version 1.3).
std::uint16_t textChecksum(const std::vector<QByteArray> &strings, bool withNotes, std::uint16_t sum)
{
    const std::size_t clues = strings.size() - 4;
    for (std::size_t k = 0; k < strings.size(); ++k) {
        const QByteArray &s = strings[k];
        const bool isClue = k >= 3 && k < 3 + clues;
        const bool isNotes = k == strings.size() - 1;
        if (isClue) {
            // Clues are summed without their nul, even when empty.
            sum = P::checksum(bytesOf(s), sum);
        } else if (!s.isEmpty() && (!isNotes || withNotes)) {
            // The size + 1 takes in the nul that QByteArray keeps after its data; empty strings
            // add nothing, and the notes add only when withNotes.
            sum = P::checksum(bytesOf(QByteArrayView(s.constData(), s.size() + 1)), sum);
        }
    }
    return sum;
}

} // namespace

tl::expected<QByteArray, QString> PuzFile::encode(const ExchangePuzzle &p)
{
    // Every letter lies in a word, so a word names each letter the format
    // cannot hold.
    for (const ExchangeClue &c : p.clues) {
        // Spaces are removed from the answer before the check.
        if (const QChar bad = unfitCharacter(c.answer.isEmpty() ? QStringLiteral("?") : QString(c.answer).remove(u' '));
            !bad.isNull())
            return refuse(QStringLiteral("The word %1 (%2) holds \"%3\", which an Across Lite file cannot hold.")
                              .arg(c.answer, runName(c), bad));
        // The grid bytes for blocks and empty squares cannot stand for letters, since a block byte
        // in the solution grid is read back as a block.
        for (const char reserved : {P::BlockSquare, P::DiagramlessBlock, P::EmptySquare}) {
            if (c.answer.contains(QLatin1Char(reserved)))
                return refuse(QStringLiteral("The word %1 (%2) holds \"%3\", which an Across Lite file cannot hold in "
                                             "its grid.")
                                  .arg(c.answer, runName(c), QString(QLatin1Char(reserved))));
        }
        if (const QChar bad = unfitCharacter(c.clue); !bad.isNull())
            return refuse(QStringLiteral("The clue of %1 holds \"%2\", which an Across Lite file cannot hold.")
                              .arg(runName(c), bad));
    }
    if (const QChar bad = unfitCharacter(p.title); !bad.isNull())
        return refuse(QStringLiteral("The title holds \"%1\", which an Across Lite file cannot hold.").arg(bad));
    if (const QChar bad = unfitCharacter(p.notes); !bad.isNull())
        return refuse(
            QStringLiteral("The bonus question holds \"%1\", which an Across Lite file cannot hold.").arg(bad));
    // Width and height each take one header byte and the clue count a 16-bit field, which bounds
    // them at 255 and 0xFFFF.
    if (p.width < 1 || p.height < 1 || p.width > 255 || p.height > 255 || p.clues.size() > 0xFFFF)
        return refuse(QStringLiteral("The puzzle has no grid."));

    QByteArray solution;
    QByteArray fill;
    for (int row = 0; row < p.height; ++row) {
        for (int column = 0; column < p.width; ++column) {
            // Blocks and squares outside the shape are both written as the block byte, so the
            // outline of a shaped grid is not kept.
            const bool letter = p.isLetter(row, column);
            const QChar ch = p.cell(row, column);
            // Each letter square is checked here as well as through the answers above, and the
            // message names the square.
            if (letter
                && (unfitCharacter(QString(ch)) != QChar() || ch == QLatin1Char(P::BlockSquare)
                    || ch == QLatin1Char(P::DiagramlessBlock) || ch == QLatin1Char(P::EmptySquare)))
                return refuse(
                    QStringLiteral("The letter \"%1\" in row %2, column %3 cannot be stored in an Across Lite "
                                   "file.")
                        .arg(ch)
                        .arg(row + 1)
                        .arg(column + 1));
            solution += letter ? char(Cp1252::encodeChar(ch)) : P::BlockSquare;
            // The fill grid is the solver's empty grid: every letter square blank, every other
            // square a block.
            fill += letter ? P::EmptySquare : P::BlockSquare;
        }
    }
    // Windows-1252, as the files other programs write and read.
    std::vector<QByteArray> strings{Cp1252::encode(p.title), QByteArray(), QByteArray()};
    for (const ExchangeClue &c : p.clues)
        strings.push_back(Cp1252::encode(c.clue));
    strings.push_back(Cp1252::encode(p.notes));

    // The header starts zeroed, so every field not set below reads as zero, including the
    // scrambled tag that decode requires to be 0.
    QByteArray out(P::HeaderSize, '\0');
    const std::span<std::uint8_t> header(reinterpret_cast<std::uint8_t *>(out.data()), std::size_t(out.size()));
    std::memcpy(out.data() + P::Magic, P::MagicText, P::MagicSize);
    std::memcpy(out.data() + P::VersionText, P::Version, sizeof P::Version);
    // These casts keep the values, since the check above bounds width and height at 255.
    ByteFields::setU8(header, P::Width, std::uint8_t(p.width));
    ByteFields::setU8(header, P::Height, std::uint8_t(p.height));
    ByteFields::setI16(header, P::ClueCount, std::int16_t(std::uint16_t(p.clues.size())));
    ByteFields::setI16(header, P::PuzzleType, std::int16_t(P::OrdinaryPuzzle));
    out += solution;
    out += fill;
    // Each string, empty ones included, is followed by its nul, giving clues + 4 nul-ended strings
    // after the grids.
    for (const QByteArray &s : strings) {
        out += s;
        out += '\0';
    }

    // Checksums are taken only now, after the header fields, grids and strings are in place and
    // before any checksum field is written.
    const Bytes all = bytesOf(out);
    const std::uint16_t cib = P::checksum(all.subspan(P::Cib, P::CibSize));
    const std::uint16_t solutionSum = P::checksum(bytesOf(solution));
    const std::uint16_t fillSum = P::checksum(bytesOf(fill));
    const std::uint16_t textSum = textChecksum(strings, true, 0);
    // The file checksum chains the CIB sum, the solution, the fill and then the strings, in the
    // same order decode rebuilds.
    const std::uint16_t fileSum
        = textChecksum(strings, true, P::checksum(bytesOf(fill), P::checksum(bytesOf(solution), cib)));
    // Takes a fresh span, since appending the grids and strings may have moved the buffer that
    // `header` pointed into.
    const std::span<std::uint8_t> head(reinterpret_cast<std::uint8_t *>(out.data()), P::HeaderSize);
    ByteFields::setI16(head, P::FileChecksum, std::int16_t(fileSum));
    ByteFields::setI16(head, P::CibChecksum, std::int16_t(cib));
    // Each of the four sums is stored split: its low byte in one run of four bytes and its high
    // byte in another, each XORed with its own entry of MaskText.
    const std::array<std::uint16_t, 4> sums{cib, solutionSum, fillSum, textSum};
    for (std::size_t i = 0; i < 4; ++i) {
        ByteFields::setU8(head, P::MaskedLow + i, std::uint8_t(P::MaskText[i] ^ (sums[i] & 0xFF)));
        ByteFields::setU8(head, P::MaskedHigh + i, std::uint8_t(P::MaskText[4 + i] ^ (sums[i] >> 8)));
    }
    return out;
}

tl::expected<ExchangePuzzle, QString> PuzFile::decode(QByteArrayView data)
{
    // Some files carry bytes before the header (a file name line, a mail
    // header): the header begins two bytes before its magic.
    const Bytes all = bytesOf(data);
    const auto magicText = std::as_bytes(std::span(P::MagicText, P::MagicSize));
    // The search starts P::Magic bytes in, so the header at found - P::Magic never lies before the
    // data: with ten leading bytes the header starts at offset 10.
    const auto found = std::search(all.begin() + std::ptrdiff_t(std::min(all.size(), P::Magic)), all.end(),
        magicText.begin(), magicText.end(), [](std::uint8_t a, std::byte m) { return a == std::uint8_t(m); });
    if (found == all.end())
        return refuse(QStringLiteral("The file is not an Across Lite puzzle."));
    const Bytes b = all.subspan(std::size_t(found - all.begin()) - P::Magic);
    const QString cutShort = QStringLiteral("The file is cut short.");
    if (b.size() < P::HeaderSize)
        return refuse(QStringLiteral("The file is not an Across Lite puzzle."));
    // Reads a 16-bit header field as unsigned, so it compares directly with checksums and counts.
    const auto u16 = [b](std::size_t offset) { return std::uint16_t(ByteFields::i16(b, offset)); };
    // The header checksum is checked first, so the width, height and clue count below come from a
    // verified header.
    if (P::checksum(b.subspan(P::Cib, P::CibSize)) != u16(P::CibChecksum))
        return refuse(QStringLiteral("The file is damaged: the checksum of its header does not match."));
    const int width = ByteFields::u8(b, P::Width);
    const int height = ByteFields::u8(b, P::Height);
    if (width < 1 || height < 1)
        return refuse(QStringLiteral("The file gives no size for the grid."));
    if (width > MaxExchangeGrid || height > MaxExchangeGrid)
        return refuse(QStringLiteral("The grid is %1 × %2 squares; Gridwright holds at most %3 × %3.")
                          .arg(width)
                          .arg(height)
                          .arg(MaxExchangeGrid));
    // A nonzero scrambled tag means the solution grid cannot be read as letters; the no-solution
    // value gets its own message.
    if (u16(P::ScrambledTag) == P::NoSolution)
        return refuse(QStringLiteral("The file holds no solution, only the empty grid; Gridwright needs a file "
                                     "with the answers."));
    if (u16(P::ScrambledTag) != 0)
        return refuse(QStringLiteral("The solution of the puzzle is scrambled; Gridwright reads only unscrambled "
                                     "puzzles."));
    const std::size_t squares = std::size_t(width) * std::size_t(height);
    // Cannot underflow, since b holds at least the header; both grids of one byte per square must
    // fit after it.
    if (b.size() - P::HeaderSize < 2 * squares)
        return refuse(cutShort);
    const Bytes solution = b.subspan(P::HeaderSize, squares);
    const Bytes fill = b.subspan(P::HeaderSize + squares, squares);

    // The strings: title, author, copyright, the clues, the notes.
    std::size_t at = P::HeaderSize + 2 * squares;
    const std::size_t clueCount = u16(P::ClueCount);
    std::vector<QByteArray> strings;
    // Reads clueCount + 4 strings, each ending at its nul; a missing nul means the file ends
    // early.
    for (std::size_t k = 0; k < clueCount + 4; ++k) {
        const void *end = at < b.size() ? std::memchr(b.data() + at, 0, b.size() - at) : nullptr;
        if (!end)
            return refuse(cutShort);
        const std::size_t length = std::size_t(static_cast<const std::uint8_t *>(end) - (b.data() + at));
        strings.emplace_back(reinterpret_cast<const char *>(b.data() + at), qsizetype(length));
        // Skips the nul.
        at += length + 1;
    }
    // Version 1.3 and later count the notes in the file checksum; version
    // 2.0 and later hold UTF-8 text.
    const char *version = reinterpret_cast<const char *>(b.data() + P::VersionText);
    // Reads the version string's first characters: "1.3" and "2.0" count the notes, "1.2" does
    // not, and only a leading digit from 2 to 9 means UTF-8.
    const bool withNotes = version[0] > '1' || (version[0] == '1' && version[1] == '.' && version[2] >= '3');
    const bool utf8 = version[0] >= '2' && version[0] <= '9';
    const std::uint16_t fileSum = textChecksum(
        strings, withNotes, P::checksum(fill, P::checksum(solution, P::checksum(b.subspan(P::Cib, P::CibSize)))));
    if (fileSum != u16(P::FileChecksum))
        return refuse(QStringLiteral("The file is damaged: its checksum does not match."));

    ExchangePuzzle p;
    p.width = width;
    p.height = height;
    for (std::size_t k = 0; k < squares; ++k) {
        const std::uint8_t s = solution[k];
        // Bytes up to and including a space, and 0x7F, are refused as letters.
        if (s <= 0x20 || s == 0x7F)
            return refuse(QStringLiteral("The solution in row %1, column %2 cannot be read.")
                              .arg(int(k) / width + 1)
                              .arg(int(k) % width + 1));
        // Blocks become the space cell code; every other byte is decoded as a Windows-1252 letter.
        p.cells += isBlock(s) ? QChar(u' ') : Cp1252::decodeByte(s);
    }

    // Sections after the notes. A rebus table marks the squares that hold
    // more than one letter; a table of zeros (written by many programs)
    // marks none. A section that does not fit in the file ends the reading;
    // so does the last one when the file ends before the zero that closes it.
    while (at <= b.size() && b.size() - at >= P::SectionHeaderSize) {
        // A section header holds a four-byte name followed by the 16-bit data length at offset 4.
        const std::size_t length = u16(at + 4);
        // Compared this way to avoid overflow, since the loop condition keeps at +
        // SectionHeaderSize within the file.
        if (length > b.size() - at - P::SectionHeaderSize)
            break;
        const Bytes section = b.subspan(at + P::SectionHeaderSize, length);
        const auto named = [&](const char *name) { return std::memcmp(b.data() + at, name, 4) == 0; };
        // Only the first min(length, squares) bytes are looked at, and bytes on blocks or equal to
        // zero are skipped, so an all-zero rebus table passes.
        for (std::size_t k = 0; k < std::min(length, squares); ++k) {
            if (isBlock(solution[k]) || section[k] == 0)
                continue;
            if (named(P::RebusSection))
                return refuse(QStringLiteral("The puzzle has squares holding more than one letter, which "
                                             "Gridwright cannot hold."));
            if (named(P::MarkSection) && (section[k] & P::CircledMark))
                ++p.circledSquares;
        }
        // Skips the section header, the data and the nul after it; the loop condition stops once
        // that runs past the end.
        at += P::SectionHeaderSize + length + 1;
    }

    const std::vector<GridRun> runs = gridRuns(p);
    // The file's clue count must equal the number of runs in its grid, since clues are matched to
    // runs by position.
    if (runs.size() != clueCount)
        return refuse(
            QStringLiteral("The file holds %1 clues for the %2 words of its grid.").arg(clueCount).arg(runs.size()));
    p.title = decodeText(strings[0], utf8);
    p.author = decodeText(strings[1], utf8);
    p.copyright = decodeText(strings[2], utf8);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        ExchangeClue clue;
        // The k-th clue string takes the number and direction of the k-th run; answers are left
        // empty.
        clue.number = runs[k].number;
        clue.across = runs[k].across;
        clue.clue = decodeText(strings[3 + k], utf8);
        p.clues.push_back(clue);
    }
    p.notes = decodeText(strings.back(), utf8);
    return p;
}

} // namespace gw
