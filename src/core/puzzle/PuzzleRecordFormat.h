#pragma once

#include <cstddef>

namespace gw {

// Byte layout of one puzzle (collection files, play files): the one place
// these offsets are written down.
namespace PuzzleRecordFormat {
inline constexpr int MaxWords = 200;
inline constexpr int GridSize = 50;
inline constexpr std::size_t Size = 69623;

inline constexpr std::size_t VersionTag = 0; // string[5]
inline constexpr int VersionTagCap = 5;
inline constexpr std::size_t Category = 6; // string[20]
inline constexpr int CategoryCap = 20;
inline constexpr std::size_t Title = 27; // string[35]
inline constexpr int TitleCap = 35;
inline constexpr std::size_t GridWidth = 63; // int16
inline constexpr std::size_t GridHeight = 65; // int16
inline constexpr std::size_t Grid = 67; // 2,500 bytes; cell k (1..2500) at 66 + k
inline constexpr std::size_t GridCells = 2500;
inline constexpr std::size_t WordCount = 2567; // int16
inline constexpr std::size_t AcrossCount = 2569;
inline constexpr std::size_t DownCount = 2571;
inline constexpr std::size_t Words = 2573; // 200 x string[30]
inline constexpr int WordCap = 30;
inline constexpr std::size_t Clues = 8773; // 200 x string[150]
inline constexpr int ClueCap = 150;
inline constexpr std::size_t StartCell = 38973; // 200 x int16
inline constexpr std::size_t WordLength = 39373; // 200 x int16
inline constexpr std::size_t ClueNumber = 39773; // 200 x int16
inline constexpr std::size_t Across = 40173; // 200 x boolean
inline constexpr std::size_t Used = 40373; // 200 x boolean
inline constexpr std::size_t Generated = 40573; // boolean
inline constexpr std::size_t PageLayout = 40574; // 28,868 bytes
inline constexpr std::size_t BonusQuestion = 69442; // string[150]
inline constexpr int BonusQuestionCap = 150;
inline constexpr std::size_t ShowLetterCount = 69593; // boolean
inline constexpr std::size_t Reserved = 69594; // 29 bytes

// Entry i (1..200) of a per-word array of element size s starting at base.
inline constexpr std::size_t entry(std::size_t base, std::size_t elementSize, int i)
{
    return base + elementSize * std::size_t(i - 1);
}
} // namespace PuzzleRecordFormat

} // namespace gw
