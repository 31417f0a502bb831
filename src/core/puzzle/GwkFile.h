#pragma once

#include "core/io/TaggedFile.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QString>

#include <array>
#include <cstdint>

namespace gw {

// Byte layout of the puzzle inside an older-format (.GWK) file, offsets from
// the puzzle's first byte.
namespace GwkFormat {
inline constexpr std::size_t Size = 30347;
inline constexpr std::size_t Title = 0; // string[35]
inline constexpr int TitleCap = 35;
inline constexpr std::size_t GridSize = 36; // int16, both width and height
inline constexpr std::size_t Grid = 40; // 2,500 cells
inline constexpr std::size_t WordCount = 2540;
inline constexpr std::size_t AcrossCount = 2542;
inline constexpr std::size_t DownCount = 2544;
inline constexpr std::size_t Words = 2546; // 200 x string[30]
inline constexpr int WordCap = 30;
inline constexpr std::size_t Clues = 8746; // 200 x string[100]
inline constexpr int ClueCap = 100;
inline constexpr std::size_t StartCell = 28946;
inline constexpr std::size_t WordLength = 29346;
inline constexpr std::size_t ClueNumber = 29746;
inline constexpr std::size_t Across = 30146;
} // namespace GwkFormat

// One puzzle of an older-format file: "GWK", a length byte n, n bytes of
// text, then the 30,347-byte puzzle.
class GwkFile
{
public:
    static constexpr const char *Category = "Version 2.0 Puzzles";

    // Reads the file; a missing marker or a short file is Corrupt.
    static ImportResult<GwkFile> read(const QString &path);

    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    // Fills `record` (which already holds the default page layout) from the
    // old puzzle: every placed word marked used, the record generated, the
    // version stamped. Fields the old format lacks keep their values.
    void convertInto(PuzzleRecord &record, const QString &versionLabel) const;

private:
    std::array<std::uint8_t, GwkFormat::Size> m_bytes{};
};

} // namespace gw
