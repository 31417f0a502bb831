/*
 * Reads and writes each field of one object slot directly in its packed byte record through
 * ByteFields, at offsets named in PageLayoutFormat::Object. Each getter decodes the bytes on every
 * call and each setter encodes them at once, so an object has no state beyond its record. The two
 * fonts share one reader and one writer, which take the offsets of the name, size, colour and
 * first style flag. The file also scales an object's rectangle and gives the designer's name for
 * each of the thirteen kinds.
 */
#include "core/layout/LayoutObject.h"

#include "core/io/ByteFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace gw {

namespace F = PageLayoutFormat::Object;
using BF = ByteFields;

// Any int16 written through setKindValue comes back unchanged here, including values outside
// 1..13.
std::int16_t LayoutObject::kindValue() const { return BF::i16(m_bytes, F::Kind); }
void LayoutObject::setKind(ObjKind kind) { setKindValue(static_cast<std::int16_t>(kind)); }
void LayoutObject::setKindValue(std::int16_t kind) { BF::setI16(m_bytes, F::Kind, kind); }

QString LayoutObject::name() const { return BF::shortString(m_bytes, F::Name, F::NameCap); }
void LayoutObject::setName(const QString &name) { BF::setShortString(m_bytes, F::Name, F::NameCap, name); }

// Four 32-bit values at consecutive 4-byte offsets from F::Bounds, in the order left, top, right,
// bottom. setBounds writes them in the same order, so a rectangle read back equals the one
// written.
LayoutRect LayoutObject::bounds() const
{
    return {BF::i32(m_bytes, F::Bounds), BF::i32(m_bytes, F::Bounds + 4), BF::i32(m_bytes, F::Bounds + 8),
        BF::i32(m_bytes, F::Bounds + 12)};
}

void LayoutObject::setBounds(const LayoutRect &r)
{
    BF::setI32(m_bytes, F::Bounds, r.left);
    BF::setI32(m_bytes, F::Bounds + 4, r.top);
    BF::setI32(m_bytes, F::Bounds + 8, r.right);
    BF::setI32(m_bytes, F::Bounds + 12, r.bottom);
}

// The four style flags occupy consecutive offsets starting at styleOff: bold, italic, underline,
// strike-out. writeFont uses the same arrangement, so the two must change together.
LayoutFont LayoutObject::readFont(
    std::size_t nameOff, std::size_t sizeOff, std::size_t colorOff, std::size_t styleOff) const
{
    LayoutFont f;
    f.name = BF::shortString(m_bytes, nameOff, F::FontNameCap);
    f.size = BF::i16(m_bytes, sizeOff);
    f.color = BF::u32(m_bytes, colorOff);
    f.bold = BF::boolean(m_bytes, styleOff);
    f.italic = BF::boolean(m_bytes, styleOff + 1);
    f.underline = BF::boolean(m_bytes, styleOff + 2);
    f.strikeOut = BF::boolean(m_bytes, styleOff + 3);
    return f;
}

void LayoutObject::writeFont(
    const LayoutFont &f, std::size_t nameOff, std::size_t sizeOff, std::size_t colorOff, std::size_t styleOff)
{
    BF::setShortString(m_bytes, nameOff, F::FontNameCap, f.name);
    BF::setI16(m_bytes, sizeOff, f.size);
    BF::setU32(m_bytes, colorOff, f.color);
    BF::setBoolean(m_bytes, styleOff, f.bold);
    BF::setBoolean(m_bytes, styleOff + 1, f.italic);
    BF::setBoolean(m_bytes, styleOff + 2, f.underline);
    BF::setBoolean(m_bytes, styleOff + 3, f.strikeOut);
}

// The main font and the number font differ only in the offsets passed; in each case the style
// offset given is that of the bold flag.
LayoutFont LayoutObject::font() const { return readFont(F::FontName, F::FontSize, F::FontColor, F::FontBold); }
void LayoutObject::setFont(const LayoutFont &f) { writeFont(f, F::FontName, F::FontSize, F::FontColor, F::FontBold); }
LayoutFont LayoutObject::numFont() const
{
    return readFont(F::NumFontName, F::NumFontSize, F::NumFontColor, F::NumFontBold);
}
void LayoutObject::setNumFont(const LayoutFont &f)
{
    writeFont(f, F::NumFontName, F::NumFontSize, F::NumFontColor, F::NumFontBold);
}

// Each accessor from here on maps exactly one stored field and neither checks nor converts the
// value, so a colour may carry a non-zero top byte and textAlign may hold any int16.
LayoutColor LayoutObject::blockColor() const { return BF::u32(m_bytes, F::BlockColor); }
void LayoutObject::setBlockColor(LayoutColor c) { BF::setU32(m_bytes, F::BlockColor, c); }
LayoutColor LayoutObject::lineColor() const { return BF::u32(m_bytes, F::LineColor); }
void LayoutObject::setLineColor(LayoutColor c) { BF::setU32(m_bytes, F::LineColor, c); }
bool LayoutObject::numbersHorizontal() const { return BF::boolean(m_bytes, F::NumbersHorizontal); }
void LayoutObject::setNumbersHorizontal(bool on) { BF::setBoolean(m_bytes, F::NumbersHorizontal, on); }
std::int32_t LayoutObject::lineWidth() const { return BF::i32(m_bytes, F::LineWidth); }
void LayoutObject::setLineWidth(std::int32_t w) { BF::setI32(m_bytes, F::LineWidth, w); }
std::int16_t LayoutObject::textAlign() const { return BF::i16(m_bytes, F::TextAlign); }
void LayoutObject::setTextAlign(std::int16_t a) { BF::setI16(m_bytes, F::TextAlign, a); }
QString LayoutObject::text() const { return BF::zeroString(m_bytes, F::Text, F::TextSize); }
void LayoutObject::setText(const QString &text) { BF::setZeroString(m_bytes, F::Text, F::TextSize, text); }
bool LayoutObject::transparent() const { return BF::boolean(m_bytes, F::Transparent); }
void LayoutObject::setTransparent(bool on) { BF::setBoolean(m_bytes, F::Transparent, on); }
std::int16_t LayoutObject::numColumns() const { return BF::i16(m_bytes, F::NumColumns); }
void LayoutObject::setNumColumns(std::int16_t n) { BF::setI16(m_bytes, F::NumColumns, n); }
bool LayoutObject::splitColumns() const { return BF::boolean(m_bytes, F::SplitColumns); }
void LayoutObject::setSplitColumns(bool on) { BF::setBoolean(m_bytes, F::SplitColumns, on); }
bool LayoutObject::makeItFit() const { return BF::boolean(m_bytes, F::MakeItFit); }
void LayoutObject::setMakeItFit(bool on) { BF::setBoolean(m_bytes, F::MakeItFit, on); }
bool LayoutObject::useFill() const { return BF::boolean(m_bytes, F::UseFill); }
void LayoutObject::setUseFill(bool on) { BF::setBoolean(m_bytes, F::UseFill, on); }
LayoutColor LayoutObject::fillColor() const { return BF::u32(m_bytes, F::FillColor); }
void LayoutObject::setFillColor(LayoutColor c) { BF::setU32(m_bytes, F::FillColor, c); }
LayoutColor LayoutObject::borderColor() const { return BF::u32(m_bytes, F::BorderColor); }
void LayoutObject::setBorderColor(LayoutColor c) { BF::setU32(m_bytes, F::BorderColor, c); }
bool LayoutObject::useBorder() const { return BF::boolean(m_bytes, F::UseBorder); }
void LayoutObject::setUseBorder(bool on) { BF::setBoolean(m_bytes, F::UseBorder, on); }
std::int16_t LayoutObject::borderWidth() const { return BF::i16(m_bytes, F::BorderWidth); }
void LayoutObject::setBorderWidth(std::int16_t w) { BF::setI16(m_bytes, F::BorderWidth, w); }
QString LayoutObject::imagePath() const { return BF::shortString(m_bytes, F::ImagePath, F::ImagePathCap); }
void LayoutObject::setImagePath(const QString &p) { BF::setShortString(m_bytes, F::ImagePath, F::ImagePathCap, p); }

namespace {
// Truncates toward zero: 101 scaled by 1.5 gives 151.5, which becomes 151, and -101 gives -151. A
// NaN product, such as 0 times an infinite factor, becomes 0.
std::int32_t scaled(std::int32_t v, double f)
{
    const double r = std::trunc(double(v) * f);
    if (!(r == r)) // NaN
        return 0;
    // The value is clamped as a double before the cast, because converting an out-of-range double
    // to int32 is undefined behaviour.
    return static_cast<std::int32_t>(std::clamp(
        r, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max())));
}
} // namespace

// Each edge is scaled on its own, so the new width can differ from the scaled width: left 1 and
// right 4 scaled by 1.5 become 1 and 6, a width of 5 rather than 4.5.
void LayoutObject::scaleBounds(double f)
{
    const LayoutRect r = bounds();
    setBounds({scaled(r.left, f), scaled(r.top, f), scaled(r.right, f), scaled(r.bottom, f)});
}

// The table is indexed by kind - 1, following ObjKind's numbering from 1 to 13.
QString objKindName(std::int16_t kind)
{
    static const char *const names[] = {"Title", "Puzzle", "Down Header", "Across Header", "Down Clues", "Across Clues",
        "Word List", "Bonus Question", "Combined Clues", "Text", "Image", "Rectangle", "Circle"};
    // A value outside the range returns an empty string instead of reading past the table.
    if (kind < 1 || kind > 13)
        return {};
    return QString::fromLatin1(names[kind - 1]);
}

} // namespace gw
