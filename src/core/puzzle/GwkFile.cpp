/*
 * Reads one puzzle from an older-format file into a fixed byte array and copies its fields into a
 * current PuzzleRecord. read checks the marker, skips the text block and keeps exactly the
 * puzzle's bytes. convertInto then decodes those bytes through ByteFields at the GwkFormat
 * offsets.
 */
#include "core/puzzle/GwkFile.h"

#include "core/io/ByteFields.h"
#include "core/io/RegularFile.h"

#include <QFile>

#include <cstring>

namespace gw {

namespace G = GwkFormat;
using BF = ByteFields;

ImportResult<GwkFile> GwkFile::read(const QString &path)
{
    QFile file(path);
    if (auto opened = openRegularFile(file); !opened)
        return tl::unexpected(ImportError{ImportError::Kind::Io, opened.error().message});
    // Separates the two failures: a device error is Io with the system's text, while a short read
    // is Corrupt.
    const auto readExactly = [&file](qint64 size) -> ImportResult<QByteArray> {
        QByteArray data = file.read(size);
        if (file.error() != QFileDevice::NoError)
            return tl::unexpected(ImportError{ImportError::Kind::Io, file.errorString()});
        if (data.size() != size)
            return tl::unexpected(ImportError{ImportError::Kind::Corrupt, {}});
        return data;
    };
    auto marker = readExactly(3);
    if (!marker)
        return tl::unexpected(marker.error());
    if (*marker != "GWK")
        return tl::unexpected(ImportError{ImportError::Kind::Corrupt, {}});
    auto length = readExactly(1);
    if (!length)
        return tl::unexpected(length.error());
    // The length byte is read unsigned, 0 to 255. The text it counts is read only to be skipped.
    if (auto text = readExactly(static_cast<unsigned char>(length->at(0))); !text)
        return tl::unexpected(text.error());
    // Nothing after the puzzle is read, so trailing bytes do not make the file fail.
    auto puzzle = readExactly(G::Size);
    if (!puzzle)
        return tl::unexpected(puzzle.error());
    GwkFile gwk;
    std::memcpy(gwk.m_bytes.data(), puzzle->constData(), G::Size);
    return gwk;
}

void GwkFile::convertInto(PuzzleRecord &record, const QString &versionLabel) const
{
    const std::span<const std::uint8_t> b = m_bytes;
    record.stampVersion(versionLabel);
    record.setTitle(BF::shortString(b, G::Title, G::TitleCap));
    record.setBonusQuestion({});
    record.setCategory(QString::fromLatin1(Category));
    // One int16 supplies both width and height, so converted puzzles are square.
    const std::int16_t size = BF::i16(b, G::GridSize);
    record.setGridWidth(size);
    record.setGridHeight(size);
    // Stored as the old file has it (setWordCount keeps it within 0..200).
    record.setWordCount(BF::i16(b, G::WordCount));
    record.setAcrossCount(BF::i16(b, G::AcrossCount));
    record.setDownCount(BF::i16(b, G::DownCount));
    // Size - Grid is far above 2,500, so exactly 2,500 cells are copied; setCell drops any beyond
    // the record's grid.
    for (int k = 1; k <= int(G::Size - G::Grid) && k <= 2500; ++k)
        record.setCell(k, b[G::Grid + std::size_t(k - 1)]);
    // The entries read are those up to the record's usedWordCount, taken after the word count was
    // set above.
    const int words = record.usedWordCount();
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i) {
        if (i <= words) {
            // Each string slot is cap + 1 bytes (a length byte plus the characters) and each int16
            // is two bytes. For example, entry 3's word starts at 2546 + 2 × 31 = 2608.
            record.setWord(i, BF::shortString(b, G::Words + std::size_t(G::WordCap + 1) * (i - 1), G::WordCap));
            record.setClue(i, BF::shortString(b, G::Clues + std::size_t(G::ClueCap + 1) * (i - 1), G::ClueCap));
            record.setStartCell(i, BF::i16(b, G::StartCell + 2 * std::size_t(i - 1)));
            record.setWordLength(i, BF::i16(b, G::WordLength + 2 * std::size_t(i - 1)));
            record.setClueNumber(i, BF::i16(b, G::ClueNumber + 2 * std::size_t(i - 1)));
            record.setAcross(i, BF::boolean(b, G::Across + std::size_t(i - 1)));
            record.setUsed(i, true);
        } else {
            record.setUsed(i, false);
            record.setWord(i, {});
            record.setClue(i, {});
        }
    }
    record.setGenerated(true);
}

} // namespace gw
