#pragma once

#include "core/layout/LayoutObject.h"
#include "core/layout/PageLayoutFormat.h"

#include "core/io/PackedRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace gw {

// The 28,868-byte page layout block: an 88-byte header and 20 object slots.
// A plain value, copied whole. Counts are returned as stored; use
// validObjectCount() to walk the objects.
class PageLayout : public PackedRecord<PageLayoutFormat::Size>
{
public:
    using PackedRecord::PackedRecord;
    static constexpr int MaxObjects = PageLayoutFormat::MaxObjects;

    QString layoutName() const;
    void setLayoutName(const QString &name);
    QString paperName() const;
    void setPaperName(const QString &name);
    double pageWidth() const;
    void setPageWidth(double w);
    double pageHeight() const;
    void setPageHeight(double h);
    std::int16_t pageWidthPx() const;
    void setPageWidthPx(std::int16_t px);
    std::int16_t pageHeightPx() const;
    void setPageHeightPx(std::int16_t px);
    bool useInches() const;
    void setUseInches(bool on);
    std::int16_t objectCount() const;
    void setObjectCount(std::int16_t n);
    bool portrait() const;
    void setPortrait(bool on);
    std::int16_t designZoom() const;
    void setDesignZoom(std::int16_t zoom);

    // The zoom the rectangles are in: DesignZoom when it is 1..3, else (0,
    // not recorded, as in the built-in default) the zoom whose pixels per
    // unit the page's width (or height) in pixels implies, the nearest one;
    // 2 when the page has no pixels either.
    int effectiveDesignZoom() const;

    // ObjectCount clamped to 0..20: the number of slots to walk.
    int validObjectCount() const;

    // Slot 1..20; a number outside that range gives an empty object and
    // setObject ignores it.
    LayoutObject object(int slot) const;
    void setObject(int slot, const LayoutObject &object);
    // Appends as slot ObjectCount + 1; false when the layout is full.
    bool appendObject(const LayoutObject &object);

    // Number of valid objects of a kind.
    int countOfKind(ObjKind kind) const;

    // Rescales every valid object's rectangle by f, truncating toward zero.
    void scaleObjects(double f);

    // Switches the unit: page size converted and truncated to 2 decimals,
    // objects rescaled so they keep their physical size. No change when the
    // layout is in that unit already.
    void changeUnit(bool toInches);

    // PageWidthPx / PageHeightPx from the page size, the unit and the zoom.
    void updatePagePixels(int zoom);

    // Layout pixels per unit for a designer zoom level (any zoom other than
    // 1..3 counts as 2).
    static int pixelsPerUnit(int zoom, bool inches);
    // The factor rectangles are scaled by when the zoom changes.
    static double zoomFactor(int fromZoom, int toZoom);

    // The built-in default layout: Letter, six objects at 48 pixels per inch.
    static PageLayout builtInDefault();

    // Name of a new object of this kind: the kind's name for 1..9, and for
    // 10..13 the kind's word, a blank and 1 + the number already present.
    QString newObjectName(ObjKind kind) const;

    // A new object with the defaults the designer gives it, its top-left
    // corner at (x, y) at the given pixels per unit.
    static LayoutObject newObject(
        ObjKind kind, int x, int y, const QString &name, int ppu, const QString &acrossLabel, const QString &downLabel);

    friend bool operator==(const PageLayout &, const PageLayout &) = default;
};

} // namespace gw
