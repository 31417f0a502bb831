/*
 * Reads and edits the page layout block in place. Each header field sits at a fixed offset into
 * the record's bytes. Object slots are copied out as LayoutObject values and copied back whole.
 * The loops over objects here go through validObjectCount, so a stored count outside 0..20 never
 * walks past the block. Unit and zoom work rests on pixelsPerUnit, which ties a page size in units
 * to its size in layout pixels. builtInDefault and newObject supply the objects that a fresh
 * layout or a designer insert starts with.
 */
#include "core/layout/PageLayout.h"

#include "core/io/ByteFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gw {

namespace F = PageLayoutFormat;
using BF = ByteFields;

QString PageLayout::layoutName() const { return BF::shortString(m_bytes, F::LayoutName, F::LayoutNameCap); }
void PageLayout::setLayoutName(const QString &n) { BF::setShortString(m_bytes, F::LayoutName, F::LayoutNameCap, n); }
QString PageLayout::paperName() const { return BF::shortString(m_bytes, F::PaperName, F::PaperNameCap); }
void PageLayout::setPaperName(const QString &n) { BF::setShortString(m_bytes, F::PaperName, F::PaperNameCap, n); }
double PageLayout::pageWidth() const { return BF::f64(m_bytes, F::PageWidth); }
void PageLayout::setPageWidth(double w) { BF::setF64(m_bytes, F::PageWidth, w); }
double PageLayout::pageHeight() const { return BF::f64(m_bytes, F::PageHeight); }
void PageLayout::setPageHeight(double h) { BF::setF64(m_bytes, F::PageHeight, h); }
std::int16_t PageLayout::pageWidthPx() const { return BF::i16(m_bytes, F::PageWidthPx); }
void PageLayout::setPageWidthPx(std::int16_t px) { BF::setI16(m_bytes, F::PageWidthPx, px); }
std::int16_t PageLayout::pageHeightPx() const { return BF::i16(m_bytes, F::PageHeightPx); }
void PageLayout::setPageHeightPx(std::int16_t px) { BF::setI16(m_bytes, F::PageHeightPx, px); }
bool PageLayout::useInches() const { return BF::boolean(m_bytes, F::UseInches); }
void PageLayout::setUseInches(bool on) { BF::setBoolean(m_bytes, F::UseInches, on); }
std::int16_t PageLayout::objectCount() const { return BF::i16(m_bytes, F::ObjectCount); }
void PageLayout::setObjectCount(std::int16_t n) { BF::setI16(m_bytes, F::ObjectCount, n); }
bool PageLayout::portrait() const { return BF::boolean(m_bytes, F::Portrait); }
void PageLayout::setPortrait(bool on) { BF::setBoolean(m_bytes, F::Portrait, on); }
std::int16_t PageLayout::designZoom() const { return BF::i16(m_bytes, F::DesignZoom); }
void PageLayout::setDesignZoom(std::int16_t z) { BF::setI16(m_bytes, F::DesignZoom, z); }

// A negative stored count gives 0 and one above 20 gives 20, so a damaged header can't send a loop
// past the last slot.
int PageLayout::validObjectCount() const { return std::clamp<int>(objectCount(), 0, MaxObjects); }

LayoutObject PageLayout::object(int slot) const
{
    if (slot < 1 || slot > MaxObjects)
        return {};
    return LayoutObject(std::span(m_bytes).subspan(F::objectOffset(slot), F::ObjectSize));
}

void PageLayout::setObject(int slot, const LayoutObject &object)
{
    if (slot < 1 || slot > MaxObjects)
        return;
    std::memcpy(m_bytes.data() + F::objectOffset(slot), object.bytes().data(), F::ObjectSize);
}

bool PageLayout::appendObject(const LayoutObject &object)
{
    // This uses the clamped count. A stored count of -3 puts the object in slot 1 and stores 1. A
    // stored count above 20 counts as full.
    const int count = validObjectCount();
    if (count >= MaxObjects)
        return false;
    setObject(count + 1, object);
    setObjectCount(static_cast<std::int16_t>(count + 1));
    return true;
}

int PageLayout::countOfKind(ObjKind kind) const
{
    int n = 0;
    for (int slot = 1; slot <= validObjectCount(); ++slot) {
        if (BF::i16(m_bytes, F::objectOffset(slot) + F::Object::Kind) == static_cast<std::int16_t>(kind))
            ++n;
    }
    return n;
}

void PageLayout::scaleObjects(double f)
{
    for (int slot = 1; slot <= validObjectCount(); ++slot) {
        LayoutObject o = object(slot);
        o.scaleBounds(f);
        setObject(slot, o);
    }
}

namespace {
// Truncates to two decimals the way the unit change does: the caller has
// already multiplied by 100.
double truncHundredths(double hundredths) { return std::isfinite(hundredths) ? std::trunc(hundredths) / 100.0 : 0.0; }
} // namespace

void PageLayout::changeUnit(bool toInches)
{
    if (useInches() == toInches)
        return;
    if (toInches) {
        // Converts centimetres to inches. For example, 21 cm gives 21 / 2.54 × 100 = 826.77, which
        // truncates to 826 and so gives 8.26 in.
        setPageWidth(truncHundredths(pageWidth() / 2.54 * 100));
        setPageHeight(truncHundredths(pageHeight() / 2.54 * 100));
        // 0.9448818897637795 is 48 / (20 × 2.54), which equals 72 / (30 × 2.54) and 96 / (40 ×
        // 2.54). So an object keeps its size on paper whatever zoom its rectangle was drawn at.
        scaleObjects(0.9448818897637795);
    } else {
        // Converts inches to centimetres. Multiplying by 254 and later dividing by 100 is × 2.54,
        // so 8.5 in gives 2159 and then 21.59 cm.
        setPageWidth(truncHundredths(pageWidth() * 254));
        setPageHeight(truncHundredths(pageHeight() * 254));
        // 1.0583333333333333 is the inverse ratio, 20 × 2.54 / 48, and the same holds at zooms 2
        // and 3.
        scaleObjects(1.0583333333333333);
    }
    setUseInches(toInches);
}

namespace {
std::int16_t toPixels(double size, int ppu)
{
    // This truncates rather than rounds: 8.5 in at 48 pixels per inch gives 408. A non-finite
    // product gives 0, and a huge one is pinned to the int16 range so the header field can't wrap.
    const double v = std::trunc(size * ppu);
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}
} // namespace

void PageLayout::updatePagePixels(int zoom)
{
    const int ppu = pixelsPerUnit(zoom, useInches());
    setPageWidthPx(toPixels(pageWidth(), ppu));
    setPageHeightPx(toPixels(pageHeight(), ppu));
}

int PageLayout::effectiveDesignZoom() const
{
    const int saved = designZoom();
    if (saved >= 1 && saved <= 3)
        return saved;
    double ppu = 0;
    // Width is preferred, and height is used only when the width or its pixel count is not
    // positive. For example, the built-in default has 408 / 8.5 = 48 pixels per inch, so it
    // resolves to zoom 1.
    if (pageWidth() > 0 && pageWidthPx() > 0)
        ppu = pageWidthPx() / pageWidth();
    else if (pageHeight() > 0 && pageHeightPx() > 0)
        ppu = pageHeightPx() / pageHeight();
    if (!std::isfinite(ppu) || ppu <= 0)
        return 2;
    // The search starts from zoom 2, and only a strictly closer zoom replaces it. So a tie goes to
    // 2, or to 1 over 3: 60 pixels per inch is 12 away from both 48 and 72 and yields 2.
    int best = 2;
    double bestDistance = std::abs(ppu - pixelsPerUnit(2, useInches()));
    for (const int zoom : {1, 3}) {
        const double distance = std::abs(ppu - pixelsPerUnit(zoom, useInches()));
        if (distance < bestDistance) {
            best = zoom;
            bestDistance = distance;
        }
    }
    return best;
}

int PageLayout::pixelsPerUnit(int zoom, bool inches)
{
    switch (zoom) {
    case 1:
        return inches ? 48 : 20;
    case 3:
        return inches ? 96 : 40;
    default:
        return inches ? 72 : 30;
    }
}

double PageLayout::zoomFactor(int fromZoom, int toZoom)
{
    // The row is the zoom moved from and the column the zoom moved to. Entries are the
    // pixels-per-unit ratio to three places: for example, zoom 1 to 3 is 96 / 48 = 2.0, and zoom 2
    // to 1 is 48 / 72 ≈ 0.667.
    static constexpr double table[3][3] = {
        {1.0, 1.5, 2.0},
        {0.667, 1.0, 1.334},
        {0.5, 0.75, 1.0},
    };
    const auto level = [](int z) { return (z >= 1 && z <= 3) ? z : 2; };
    return table[level(fromZoom) - 1][level(toZoom) - 1];
}

PageLayout PageLayout::builtInDefault()
{
    PageLayout layout;
    layout.setLayoutName(QStringLiteral("New Page"));
    layout.setPaperName(QStringLiteral("Letter"));
    layout.setPageWidth(8.5);
    layout.setPageHeight(11);
    // The page pixels 408 × 528 are 8.5 × 11 at 48 pixels per inch. With DesignZoom 0,
    // effectiveDesignZoom infers zoom 1 from them.
    layout.setPageWidthPx(408);
    layout.setPageHeightPx(528);
    layout.setUseInches(true);
    layout.setPortrait(true);
    layout.setDesignZoom(0);

    struct Slot
    {
        ObjKind kind;
        const char *name;
        LayoutRect bounds;
    };
    // Rectangles are given as left, top, right, bottom in zoom-1 inch pixels. For example, the
    // Title spans 48..360 across, which is from one inch to 7.5 inches.
    static const Slot slots[] = {
        {ObjKind::Title, "Title", {48, 48, 360, 72}},
        {ObjKind::Puzzle, "Puzzle", {96, 76, 312, 292}},
        {ObjKind::AcrossHeader, "Across Header", {48, 297, 192, 312}},
        {ObjKind::DownHeader, "Down Header", {216, 297, 360, 312}},
        {ObjKind::AcrossClues, "Across Clues", {48, 316, 192, 484}},
        {ObjKind::DownClues, "Down Clues", {216, 316, 360, 484}},
    };
    for (const Slot &s : slots) {
        LayoutObject o;
        o.setKind(s.kind);
        o.setName(QString::fromLatin1(s.name));
        o.setBounds(s.bounds);
        o.setFont({QStringLiteral("Arial"), 12, LayoutBlack, false, false, false, false});
        o.setTextAlign(2);
        o.setText({});
        o.setTransparent(true);
        o.setMakeItFit(true);
        o.setUseFill(false);
        o.setUseBorder(false);
        o.setBorderWidth(1);
        o.setBorderColor(LayoutBlack);
        o.setFillColor(LayoutWhite);
        if (s.kind == ObjKind::Puzzle) {
            o.setFillColor(LayoutBlack);
            o.setNumFont({QStringLiteral("Arial"), 5, LayoutBlack, false, false, false, false});
            o.setBlockColor(LayoutWhite);
            o.setLineColor(LayoutBlack);
            o.setNumbersHorizontal(true);
            o.setLineWidth(1);
        }
        if (s.kind == ObjKind::AcrossClues || s.kind == ObjKind::DownClues)
            o.setNumColumns(1);
        layout.appendObject(o);
    }
    return layout;
}

QString PageLayout::newObjectName(ObjKind kind) const
{
    const auto k = static_cast<std::int16_t>(kind);
    // Kinds 10..13 are numbered within the layout. With two valid objects of kind 10 already
    // present, the new one gets the kind's name followed by 3.
    if (k >= 10 && k <= 13)
        return QStringLiteral("%1 %2").arg(objKindName(k)).arg(countOfKind(kind) + 1);
    if (kind == ObjKind::WordList)
        return QStringLiteral("Words");
    return objKindName(k);
}

LayoutObject PageLayout::newObject(
    ObjKind kind, int x, int y, const QString &name, int ppu, const QString &acrossLabel, const QString &downLabel)
{
    LayoutObject o;
    o.setKind(kind);
    o.setName(name);
    switch (kind) {
    case ObjKind::CombinedClues:
        o.setText(QStringLiteral("Across:Down"));
        break;
    case ObjKind::DownHeader:
        o.setText(downLabel);
        break;
    case ObjKind::AcrossHeader:
        o.setText(acrossLabel);
        break;
    default:
        break;
    }
    o.setFont({QStringLiteral("Arial"), 10, LayoutBlack, false, false, false, false});
    o.setNumFont({QStringLiteral("Arial"), 5, LayoutBlack, false, false, false, false});
    o.setNumbersHorizontal(true);
    o.setUseFill(false);
    o.setFillColor(kind == ObjKind::Puzzle ? LayoutBlack : LayoutWhite);
    o.setBorderColor(LayoutBlack);
    o.setBlockColor(LayoutWhite);
    o.setLineColor(LayoutBlack);
    o.setLineWidth(1);
    o.setImagePath({});
    o.setNumColumns(kind == ObjKind::CombinedClues ? 2 : 1);
    o.setSplitColumns(false);
    o.setMakeItFit(true);
    o.setUseBorder(kind != ObjKind::Image);
    o.setBorderWidth(1);
    const bool centred = kind == ObjKind::Title || kind == ObjKind::DownHeader || kind == ObjKind::AcrossHeader;
    o.setTextAlign(centred ? 2 : 1);
    o.setTransparent(!(kind == ObjKind::Puzzle || kind == ObjKind::Image));

    double w = 2;
    double h = 2;
    switch (kind) {
    case ObjKind::Title:
    case ObjKind::DownHeader:
    case ObjKind::AcrossHeader:
        w = 2, h = 0.25;
        break;
    case ObjKind::Puzzle:
        w = 3, h = 3;
        break;
    case ObjKind::DownClues:
    case ObjKind::AcrossClues:
    case ObjKind::WordList:
        w = 2, h = 3;
        break;
    case ObjKind::BonusQuestion:
        w = 4, h = 0.25;
        break;
    case ObjKind::CombinedClues:
        w = 4, h = 3;
        break;
    default:
        break;
    }
    // Truncates units × ppu to whole pixels. At 48 pixels per unit a header gets 96 × 12 and a
    // puzzle 144 × 144, with the top-left corner at (x, y).
    const auto extent = [ppu](double factor) { return static_cast<int>(std::trunc(ppu * factor)); };
    o.setBounds({x, y, x + extent(w), y + extent(h)});
    return o;
}

} // namespace gw
