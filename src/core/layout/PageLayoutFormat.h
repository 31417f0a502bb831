#pragma once

#include <cstddef>

namespace gw {

// Byte layout of the page layout block (in every puzzle record, every record
// of the layout library and every .PAG file). The one place these offsets
// are written down.
namespace PageLayoutFormat {

inline constexpr std::size_t HeaderSize = 88;
inline constexpr std::size_t ObjectSize = 1439;
inline constexpr int MaxObjects = 20;
inline constexpr std::size_t Size = HeaderSize + MaxObjects * ObjectSize; // 28,868

// Header.
inline constexpr std::size_t LayoutName = 0; // string[20]
inline constexpr int LayoutNameCap = 20;
inline constexpr std::size_t PaperName = 21; // string[20]
inline constexpr int PaperNameCap = 20;
inline constexpr std::size_t PageWidth = 42; // double
inline constexpr std::size_t PageHeight = 50; // double
inline constexpr std::size_t PageWidthPx = 58; // int16
inline constexpr std::size_t PageHeightPx = 60; // int16
inline constexpr std::size_t UseInches = 62; // boolean
inline constexpr std::size_t ObjectCount = 63; // int16
inline constexpr std::size_t Portrait = 65; // boolean
inline constexpr std::size_t DesignZoom = 66; // int16
inline constexpr std::size_t HeaderReserved = 68; // 20 bytes

inline constexpr std::size_t objectOffset(int slot) // slot 1..20
{
    return HeaderSize + ObjectSize * std::size_t(slot - 1);
}

// One object slot, offsets from the start of the slot.
namespace Object {
inline constexpr std::size_t Kind = 0; // int16
inline constexpr std::size_t Name = 2; // string[15]
inline constexpr int NameCap = 15;
inline constexpr std::size_t Bounds = 18; // 4 x int32: left, top, right, bottom
inline constexpr std::size_t FontName = 34; // string[30]
inline constexpr int FontNameCap = 30;
inline constexpr std::size_t FontSize = 65; // int16
inline constexpr std::size_t FontColor = 67; // colour
inline constexpr std::size_t FontBold = 71; // 4 booleans: bold, italic, underline, strike-out
inline constexpr std::size_t NumFontName = 75; // string[30]
inline constexpr std::size_t NumFontSize = 106;
inline constexpr std::size_t NumFontColor = 108;
inline constexpr std::size_t NumFontBold = 112;
inline constexpr std::size_t BlockColor = 116;
inline constexpr std::size_t LineColor = 120;
inline constexpr std::size_t NumbersHorizontal = 124;
inline constexpr std::size_t LineWidth = 125; // int32
inline constexpr std::size_t TextAlign = 129; // int16
inline constexpr std::size_t Text = 131; // NUL-terminated, 1,001 bytes
inline constexpr int TextSize = 1001;
inline constexpr std::size_t Transparent = 1132;
inline constexpr std::size_t NumColumns = 1133; // int16
inline constexpr std::size_t SplitColumns = 1135;
inline constexpr std::size_t MakeItFit = 1136;
inline constexpr std::size_t UseFill = 1137;
inline constexpr std::size_t FillColor = 1138;
inline constexpr std::size_t BorderColor = 1142;
inline constexpr std::size_t UseBorder = 1146;
inline constexpr std::size_t BorderWidth = 1147; // int16
inline constexpr std::size_t ImagePath = 1149; // string[255]
inline constexpr int ImagePathCap = 255;
inline constexpr std::size_t RunTimePicture = 1405; // 4 bytes, never trusted
inline constexpr std::size_t RunTimeFontSize = 1409; // int16, never trusted
inline constexpr std::size_t Reserved = 1411; // 28 bytes
} // namespace Object

} // namespace PageLayoutFormat
} // namespace gw
