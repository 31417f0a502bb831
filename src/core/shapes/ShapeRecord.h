#pragma once

#include "core/shapes/ShapeRecordFormat.h"

#include "core/io/PackedRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace gw {

// One puzzle shape: a name, a size and a 50 x 50 mask (non-zero = square).
// 2,555 bytes, a plain value. Width and height are returned as stored.
class ShapeRecord : public PackedRecord<ShapeRecordFormat::Size>
{
public:
    using PackedRecord::PackedRecord;
    static constexpr int GridSize = 50;

    QString name() const;
    void setName(const QString &name);
    std::int16_t width() const;
    void setWidth(std::int16_t w);
    std::int16_t height() const;
    void setHeight(std::int16_t h);

    // Whether width and height are each within 1..50, as every shape the
    // program makes; a shape from a file that is not is refused as corrupt.
    bool hasValidSize() const;

    // Width and height clamped to 0..50: the part of the board to walk.
    int usedWidth() const;
    int usedHeight() const;

    // Mask byte of cell index 1..2500; 0 outside that range.
    std::uint8_t mask(int cellIndex) const;
    void setMask(int cellIndex, std::uint8_t value);
    bool isSquare(int row, int column) const;
    void setSquare(int row, int column, bool on);

    // Same size and the same 2,500 mask bytes (names are not compared).
    bool sameShape(const ShapeRecord &other) const;

    friend bool operator==(const ShapeRecord &, const ShapeRecord &) = default;
};

// The cell index of row r and column c (both from 1) on the 50 x 50 board.
constexpr int cellIndex(int row, int column) { return (row - 1) * 50 + column; }

} // namespace gw
