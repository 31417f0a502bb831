#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gw {

// The Across Lite .puz file (version 1.3): a 52-byte header, the solution
// and the player's fill (width × height bytes each, row by row), then
// nul-terminated strings: title, author, copyright, the clues (by number,
// across before down at the same number) and the notes. Strings are
// Windows-1252 up to version 1.x (the format says ISO-8859-1; files in the
// wild use 0x80..0x9F as Windows-1252 does) and UTF-8 from version 2.0.
// Sections after the notes may follow, each a four-letter name, the length
// of its data (uint16), the data's checksum (uint16), the data and a nul:
// rebus squares (GRBS, a byte per square, 0 for none, and RTBL, their
// texts), square marks (GEXT, a byte per square), timers (LTIM).
namespace PuzFormat {
inline constexpr std::size_t FileChecksum = 0x00; // uint16
inline constexpr std::size_t Magic = 0x02; // "ACROSS&DOWN\0"
inline constexpr std::size_t MagicSize = 12;
inline constexpr std::size_t CibChecksum = 0x0E; // uint16
inline constexpr std::size_t MaskedLow = 0x10; // 4 bytes
inline constexpr std::size_t MaskedHigh = 0x14; // 4 bytes
inline constexpr std::size_t VersionText = 0x18; // "1.3\0"
inline constexpr std::size_t ScrambledChecksum = 0x1E; // uint16
inline constexpr std::size_t Width = 0x2C; // uint8
inline constexpr std::size_t Height = 0x2D; // uint8
inline constexpr std::size_t ClueCount = 0x2E; // uint16
inline constexpr std::size_t PuzzleType = 0x30; // uint16, 1 = an ordinary crossword
inline constexpr std::size_t ScrambledTag = 0x32; // uint16, 0 = not scrambled
inline constexpr std::size_t Cib = Width; // the block the CIB checksum covers
inline constexpr std::size_t CibSize = 8;
inline constexpr std::size_t HeaderSize = 0x34;

inline constexpr char MagicText[] = "ACROSS&DOWN";
inline constexpr char MaskText[] = "ICHEATED";
inline constexpr char Version[] = "1.3";
inline constexpr std::uint16_t OrdinaryPuzzle = 0x0001;
inline constexpr std::uint16_t DiagramlessPuzzle = 0x0401;
inline constexpr std::uint16_t NoSolution = 0x0002; // the scrambled tag of a file without answers
inline constexpr char BlockSquare = '.';
inline constexpr char DiagramlessBlock = ':'; // the block of a diagramless puzzle
inline constexpr char EmptySquare = '-';

inline constexpr std::size_t SectionHeaderSize = 8; // name, length, checksum
inline constexpr char RebusSection[] = "GRBS";
inline constexpr char MarkSection[] = "GEXT";
inline constexpr std::uint8_t CircledMark = 0x80; // a GEXT square's circle

// The format's checksum of a byte region, continued from `sum`: rotate the
// 16-bit sum right by one bit, then add the byte.
constexpr std::uint16_t checksum(std::span<const std::uint8_t> bytes, std::uint16_t sum = 0)
{
    for (const std::uint8_t b : bytes) {
        sum = (sum & 1) ? std::uint16_t((sum >> 1) + 0x8000) : std::uint16_t(sum >> 1);
        sum = std::uint16_t(sum + b);
    }
    return sum;
}
} // namespace PuzFormat

} // namespace gw
