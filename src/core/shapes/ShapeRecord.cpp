/*
 * Accessors of a shape record over its packed bytes: each field is read and written at its
 * ShapeRecordFormat offset through ByteFields. Mask access uses 1-based cell indexes; out-of-range
 * indexes, rows and columns read as 0 and are ignored on write, so they never touch the bytes.
 */
#include "core/shapes/ShapeRecord.h"

#include "core/io/ByteFields.h"

#include <algorithm>
#include <cstring>

namespace gw {

namespace F = ShapeRecordFormat;
using BF = ByteFields;

QString ShapeRecord::name() const { return BF::shortString(m_bytes, F::Name, F::NameCap); }
void ShapeRecord::setName(const QString &name) { BF::setShortString(m_bytes, F::Name, F::NameCap, name); }
std::int16_t ShapeRecord::width() const { return BF::i16(m_bytes, F::Width); }
void ShapeRecord::setWidth(std::int16_t w) { BF::setI16(m_bytes, F::Width, w); }
std::int16_t ShapeRecord::height() const { return BF::i16(m_bytes, F::Height); }
void ShapeRecord::setHeight(std::int16_t h) { BF::setI16(m_bytes, F::Height, h); }
bool ShapeRecord::hasValidSize() const
{
    return width() >= 1 && width() <= GridSize && height() >= 1 && height() <= GridSize;
}

// A stored width of -3 gives 0 and 200 gives 50, so loops over the board stay inside it.
int ShapeRecord::usedWidth() const { return std::clamp<int>(width(), 0, GridSize); }
int ShapeRecord::usedHeight() const { return std::clamp<int>(height(), 0, GridSize); }

std::uint8_t ShapeRecord::mask(int cellIndex) const
{
    // Index 0, or one past MaskSize, reads as no square instead of reading outside the mask.
    if (cellIndex < 1 || cellIndex > int(F::MaskSize))
        return 0;
    return m_bytes[F::Mask + std::size_t(cellIndex - 1)];
}

void ShapeRecord::setMask(int cellIndex, std::uint8_t value)
{
    if (cellIndex >= 1 && cellIndex <= int(F::MaskSize))
        m_bytes[F::Mask + std::size_t(cellIndex - 1)] = value;
}

bool ShapeRecord::isSquare(int row, int column) const
{
    // Rows and columns are checked separately because cellIndex alone would treat row 1, column 51
    // as row 2, column 1.
    if (row < 1 || row > GridSize || column < 1 || column > GridSize)
        return false;
    return mask(cellIndex(row, column)) != 0;
}

void ShapeRecord::setSquare(int row, int column, bool on)
{
    if (row >= 1 && row <= GridSize && column >= 1 && column <= GridSize)
        setMask(cellIndex(row, column), on ? 1 : 0);
}

bool ShapeRecord::sameShape(const ShapeRecord &other) const
{
    // Compares the raw stored width and height, then the mask bytes in one block.
    return width() == other.width() && height() == other.height()
        && std::memcmp(m_bytes.data() + F::Mask, other.m_bytes.data() + F::Mask, F::MaskSize) == 0;
}

} // namespace gw
