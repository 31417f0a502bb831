#pragma once

#include "core/layout/PageLayoutFormat.h"

#include "core/io/PackedRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace gw {

// A colour as stored in layouts: 0x00BBGGRR.
using LayoutColor = std::uint32_t;
inline constexpr LayoutColor LayoutBlack = 0x000000;
inline constexpr LayoutColor LayoutWhite = 0xFFFFFF;

enum class ObjKind : std::int16_t {
    Title = 1,
    Puzzle = 2,
    DownHeader = 3,
    AcrossHeader = 4,
    DownClues = 5,
    AcrossClues = 6,
    WordList = 7,
    BonusQuestion = 8,
    CombinedClues = 9,
    Text = 10,
    Image = 11,
    Rectangle = 12,
    Circle = 13,
};

struct LayoutRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const LayoutRect &, const LayoutRect &) = default;
};

struct LayoutFont
{
    QString name;
    std::int16_t size = 0;
    LayoutColor color = LayoutBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const LayoutFont &, const LayoutFont &) = default;
};

// One object slot of a page layout: 1,439 bytes, a plain value. Values are
// returned as stored (a kind of 99 reads as 99); whoever uses a value
// checks its range.
class LayoutObject : public PackedRecord<PageLayoutFormat::ObjectSize>
{
public:
    using PackedRecord::PackedRecord;

    // The stored kind, and whether it is one of the 13 kinds.
    std::int16_t kindValue() const;
    bool hasValidKind() const { return kindValue() >= 1 && kindValue() <= 13; }
    ObjKind kind() const { return static_cast<ObjKind>(kindValue()); }
    void setKind(ObjKind kind);
    void setKindValue(std::int16_t kind);

    QString name() const;
    void setName(const QString &name);

    LayoutRect bounds() const;
    void setBounds(const LayoutRect &r);

    LayoutFont font() const;
    void setFont(const LayoutFont &font);
    LayoutFont numFont() const;
    void setNumFont(const LayoutFont &font);

    LayoutColor blockColor() const;
    void setBlockColor(LayoutColor c);
    LayoutColor lineColor() const;
    void setLineColor(LayoutColor c);
    bool numbersHorizontal() const;
    void setNumbersHorizontal(bool on);
    std::int32_t lineWidth() const;
    void setLineWidth(std::int32_t w);
    std::int16_t textAlign() const;
    void setTextAlign(std::int16_t align);
    QString text() const;
    void setText(const QString &text);
    bool transparent() const;
    void setTransparent(bool on);
    std::int16_t numColumns() const;
    void setNumColumns(std::int16_t n);
    bool splitColumns() const;
    void setSplitColumns(bool on);
    bool makeItFit() const;
    void setMakeItFit(bool on);
    bool useFill() const;
    void setUseFill(bool on);
    LayoutColor fillColor() const;
    void setFillColor(LayoutColor c);
    LayoutColor borderColor() const;
    void setBorderColor(LayoutColor c);
    bool useBorder() const;
    void setUseBorder(bool on);
    std::int16_t borderWidth() const;
    void setBorderWidth(std::int16_t w);
    QString imagePath() const;
    void setImagePath(const QString &path);

    // Scales the rectangle by f, truncating toward zero.
    void scaleBounds(double f);

    friend bool operator==(const LayoutObject &, const LayoutObject &) = default;

private:
    LayoutFont readFont(std::size_t nameOff, std::size_t sizeOff, std::size_t colorOff, std::size_t styleOff) const;
    void writeFont(
        const LayoutFont &font, std::size_t nameOff, std::size_t sizeOff, std::size_t colorOff, std::size_t styleOff);
};

// The text under which the designer lists a kind ("Title", ... "Circle");
// empty for a value outside 1..13.
QString objKindName(std::int16_t kind);

} // namespace gw
