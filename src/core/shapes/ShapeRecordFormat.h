#pragma once

#include <cstddef>

namespace gw {

// Byte layout of a shape (shapes library records, .LAY files, the shape
// buffer).
namespace ShapeRecordFormat {
inline constexpr std::size_t Name = 0; // string[50]
inline constexpr int NameCap = 50;
inline constexpr std::size_t Width = 51; // int16
inline constexpr std::size_t Height = 53; // int16
inline constexpr std::size_t Mask = 55; // 2,500 bytes, cell index 1..2500 at Mask + index - 1
inline constexpr std::size_t MaskSize = 2500;
inline constexpr std::size_t Size = 2555;
} // namespace ShapeRecordFormat

} // namespace gw
