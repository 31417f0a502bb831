/*
 * Holds a page layout being edited in the designer, measured in pixels at a zoom of 1 to 3, and
 * applies the user's edits to it. Objects sit in slots numbered from 1 and can be inserted, moved,
 * resized, reordered and deleted. The user can also choose paper, page size, unit and orientation.
 * Each change to page size, unit, orientation or zoom refreshes the page's pixel size. Mode and
 * record decide whether save overwrites or appends, and after an append the design becomes a
 * Modify of the new record.
 */
#include "core/layout/LayoutDesign.h"

#include "core/layout/ObjectFieldRules.h"

#include "core/layout/PageLayoutFile.h"
#include "core/layout/PaperSizes.h"
#include "core/text/FormatNumber.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gw {

namespace {

const QString kCustom = QStringLiteral("Custom");

// The sizes a custom page may have, in inches and in centimetres.
struct SizeRange
{
    int low;
    int high;
};
// Both ends are whole units and inclusive: in inches a width from 3 to 18 is accepted, in
// centimetres from 7 to 46.
SizeRange widthRange(bool inches) { return inches ? SizeRange{3, 18} : SizeRange{7, 46}; }
SizeRange heightRange(bool inches) { return inches ? SizeRange{4, 18} : SizeRange{10, 46}; }

std::optional<double> parseSize(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Text that does not parse, or parses to a non-finite value, gives no size, which sizeProblem
    // reports as out of range.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> sizeProblem(const QString &text, bool inches, bool width)
{
    const SizeRange range = width ? widthRange(inches) : heightRange(inches);
    const std::optional<double> v = parseSize(text);
    // A width of 46 centimetres passes; 46.5 gets the message, which names the field, the range
    // and the unit.
    if (v && *v >= range.low && *v <= range.high)
        return std::nullopt;
    const QString what = width ? QStringLiteral("Width") : QStringLiteral("Height");
    const QString unit = inches ? QStringLiteral("inches") : QStringLiteral("centimeters");
    return QStringLiteral("%1 must be between %2 and %3 %4.  Please re-enter %5.")
        .arg(what)
        .arg(range.low)
        .arg(formatNumber(range.high, 0, 0))
        .arg(unit, what.toLower());
}

} // namespace

LayoutDesign::LayoutDesign(Mode mode, const PageLayout &layout, qint64 record, int zoom)
    : m_mode(mode)
    , m_record(record)
    , m_layout(layout)
    , m_zoom(std::clamp(zoom, 1, 3))
{
    // A stored count out of range would let the designer walk or append
    // past the slots; the layout keeps what it can hold.
    m_layout.setObjectCount(std::int16_t(m_layout.validObjectCount()));
    // A layout that does not record its zoom (the built-in default) is in
    // the zoom its page pixels imply: it is rescaled like any other.
    const int saved = m_layout.effectiveDesignZoom();
    // A new layout is taken as already at the requested zoom; a stored or copied one is scaled
    // from its saved zoom, for example by zoomFactor(1, 2) from zoom 1 to 2.
    if (mode != Mode::New && saved != m_zoom)
        m_layout.scaleObjects(PageLayout::zoomFactor(saved, m_zoom));
    // Opening chooses the layout's paper again, as the user would.
    if (paperNames().contains(m_layout.paperName()))
        m_openedOdd = setPaper(m_layout.paperName());
    refreshPagePixels();
}

LayoutDesign LayoutDesign::newLayout(int zoom)
{
    // A new design starts as an empty portrait Letter page of 8.5 by 11 inches, with record -1 so
    // save appends it.
    PageLayout fresh;
    fresh.setLayoutName(QStringLiteral("New Page"));
    fresh.setPaperName(QStringLiteral("Letter"));
    fresh.setPageWidth(8.5);
    fresh.setPageHeight(11);
    fresh.setUseInches(true);
    fresh.setObjectCount(0);
    fresh.setPortrait(true);
    return LayoutDesign(Mode::New, fresh, -1, zoom);
}

LayoutDesign LayoutDesign::modifyLayout(const PageLayout &layout, qint64 record, int zoom)
{
    return LayoutDesign(Mode::Modify, layout, record, zoom);
}

LayoutDesign LayoutDesign::copyLayout(const PageLayout &layout, int zoom)
{
    // A copy has no record, so save appends it to the library as a new layout.
    return LayoutDesign(Mode::Copy, layout, -1, zoom);
}

void LayoutDesign::restore(const PageLayout &layout, int zoomOfLayout)
{
    // Puts back a layout captured at zoomOfLayout and rescales its objects to the current zoom;
    // m_modified is not changed.
    m_layout = layout;
    if (zoomOfLayout != m_zoom)
        m_layout.scaleObjects(PageLayout::zoomFactor(zoomOfLayout, m_zoom));
    refreshPagePixels();
}

int LayoutDesign::pixelsPerUnit() const { return PageLayout::pixelsPerUnit(m_zoom, m_layout.useInches()); }

void LayoutDesign::refreshPagePixels() { m_layout.updatePagePixels(m_zoom); }

bool LayoutDesign::kindUsed(ObjKind kind) const { return m_layout.countOfKind(kind) > 0; }

bool LayoutDesign::canArm(ObjKind kind) const
{
    // Kinds 1 to 10 may appear once per layout, kinds 11 to 13 any number of times while there is
    // room, and other values never.
    const auto k = static_cast<int>(kind);
    if (k >= 1 && k <= 10)
        return !kindUsed(kind);
    return k >= 11 && k <= 13 && !isFull();
}

bool LayoutDesign::kindGreyed(ObjKind kind) const
{
    const auto k = static_cast<int>(kind);
    // Unlike canArm, a kind outside 1 to 10 is greyed only when the layout is full.
    return isFull() || (k >= 1 && k <= 10 && kindUsed(kind));
}

int LayoutDesign::hitTest(QPoint at) const
{
    // Walks from the last slot down, so where objects overlap the one nearest the front wins;
    // edges count as inside, and 0 means none.
    for (int slot = m_layout.validObjectCount(); slot >= 1; --slot) {
        const LayoutRect r = m_layout.object(slot).bounds();
        if (r.left <= at.x() && at.x() <= r.right && r.top <= at.y() && at.y() <= r.bottom)
            return slot;
    }
    return 0;
}

std::array<LayoutRect, 8> LayoutDesign::handleRects(const LayoutRect &r)
{
    // Each handle is a box about five pixels across at a corner or edge midpoint; the order must
    // match handleAt's boxes[h - 1] indexing.
    const std::int32_t mx = r.left + (r.right - r.left) / 2;
    const std::int32_t my = r.top + (r.bottom - r.top) / 2;
    // With r.left 100, the left handles span x 98 to 103; with r.right 200, the right handles span
    // 197 to 202, both reaching three pixels inside.
    const auto nearStart = [](std::int32_t v) { return std::pair{v - 2, v + 3}; };
    const auto nearEnd = [](std::int32_t v) { return std::pair{v - 3, v + 2}; };
    const auto box = [](std::pair<std::int32_t, std::int32_t> x, std::pair<std::int32_t, std::int32_t> y) {
        return LayoutRect{x.first, y.first, x.second, y.second};
    };
    return {
        box(nearStart(r.left), nearStart(r.top)), // 1
        box(nearEnd(mx), nearStart(r.top)), // 2
        box(nearEnd(r.right), nearStart(r.top)), // 3
        box(nearStart(r.left), nearEnd(my)), // 4
        box(nearEnd(r.right), nearEnd(my)), // 5
        box(nearStart(r.left), nearEnd(r.bottom)), // 6
        box(nearEnd(mx), nearEnd(r.bottom)), // 7
        box(nearEnd(r.right), nearEnd(r.bottom)), // 8
    };
}

Handle LayoutDesign::handleAt(const LayoutRect &r, QPoint at)
{
    const std::array<LayoutRect, 8> boxes = handleRects(r);
    // Corners first, so that on a small object a corner wins over an edge.
    for (const Handle h : {Handle::TopLeft, Handle::TopRight, Handle::BottomLeft, Handle::BottomRight, Handle::Top,
             Handle::Bottom, Handle::Left, Handle::Right}) {
        const LayoutRect &b = boxes[std::size_t(h) - 1];
        if (b.left <= at.x() && at.x() <= b.right && b.top <= at.y() && at.y() <= b.bottom)
            return h;
    }
    return Handle::None;
}

// Handle::None shifts the whole rectangle; a corner moves two edges and an edge handle one. The
// result may be inverted: dragging left edge 10 of 10..50 by +60 gives left 70, right 50.
LayoutRect LayoutDesign::draggedRect(const LayoutRect &r, Handle handle, QPoint delta)
{
    LayoutRect out = r;
    const int dx = delta.x();
    const int dy = delta.y();
    switch (handle) {
    case Handle::None:
        out = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        break;
    case Handle::TopLeft:
        out.left += dx, out.top += dy;
        break;
    case Handle::Top:
        out.top += dy;
        break;
    case Handle::TopRight:
        out.right += dx, out.top += dy;
        break;
    case Handle::Left:
        out.left += dx;
        break;
    case Handle::Right:
        out.right += dx;
        break;
    case Handle::BottomLeft:
        out.left += dx, out.bottom += dy;
        break;
    case Handle::Bottom:
        out.bottom += dy;
        break;
    case Handle::BottomRight:
        out.right += dx, out.bottom += dy;
        break;
    }
    return out;
}

LayoutRect LayoutDesign::normalised(const LayoutRect &r)
{
    // Swaps inverted edges, so 70..50 from a drag becomes 50..70.
    LayoutRect out = r;
    if (out.right < out.left)
        std::swap(out.left, out.right);
    if (out.bottom < out.top)
        std::swap(out.top, out.bottom);
    return out;
}

bool LayoutDesign::moveObject(int slot, QPoint delta)
{
    // A slot without an object is refused; a move shifts both edges equally, so it needs no
    // normalising.
    if (!isObject(slot))
        return false;
    LayoutObject o = m_layout.object(slot);
    o.setBounds(draggedRect(o.bounds(), Handle::None, delta));
    m_layout.setObject(slot, o);
    m_modified = true;
    return true;
}

bool LayoutDesign::resizeObject(int slot, Handle handle, QPoint delta)
{
    // Handle::None would move the object rather than resize it, so it is refused here.
    if (!isObject(slot) || handle == Handle::None)
        return false;
    LayoutObject o = m_layout.object(slot);
    o.setBounds(normalised(draggedRect(o.bounds(), handle, delta)));
    m_layout.setObject(slot, o);
    m_modified = true;
    return true;
}

std::optional<QString> LayoutDesign::insertObject(
    ObjKind kind, QPoint at, const QString &acrossLabel, const QString &downLabel)
{
    // When full, the warning text is returned and nothing is added; otherwise the new object goes
    // after the last one, at the given point.
    if (isFull()) {
        return QStringLiteral(
            "Warning: Each puzzle layout may contain a maximum of 20 objects. This layout already contains %1 items.")
            .arg(m_layout.validObjectCount());
    }
    const LayoutObject o = PageLayout::newObject(
        kind, at.x(), at.y(), m_layout.newObjectName(kind), pixelsPerUnit(), acrossLabel, downLabel);
    m_layout.appendObject(o);
    m_modified = true;
    return std::nullopt;
}

QString LayoutDesign::tooManyObjectsCaption() { return QStringLiteral("Gridwright Page Creator too many objects"); }

void LayoutDesign::replaceObject(int slot, const LayoutObject &object)
{
    if (!isObject(slot))
        return;
    m_layout.setObject(slot, object);
    m_modified = true;
}

// Later objects shift down by one and the last slot is cleared: deleting slot 2 of 4 moves 3 to 2
// and 4 to 3 and empties 4.
void LayoutDesign::deleteObject(int slot)
{
    const int count = m_layout.validObjectCount();
    if (!isObject(slot))
        return;
    for (int s = slot; s < count; ++s)
        m_layout.setObject(s, m_layout.object(s + 1));
    m_layout.setObject(count, LayoutObject{});
    m_layout.setObjectCount(std::int16_t(count - 1));
    m_modified = true;
}

// Rotates the objects between the two slots: moving 1 to 4 shifts 2, 3 and 4 down and puts the
// mover in 4. Returns its new slot, or the old one when either slot holds no object.
int LayoutDesign::moveToSlot(int slot, int target)
{
    if (!isObject(slot) || !isObject(target))
        return slot;
    const LayoutObject moving = m_layout.object(slot);
    const int step = target > slot ? 1 : -1;
    for (int s = slot; s != target; s += step)
        m_layout.setObject(s, m_layout.object(s + step));
    m_layout.setObject(target, moving);
    m_modified = true;
    return target;
}

// The front is the last slot, which hitTest checks first.
int LayoutDesign::bringToFront(int slot) { return moveToSlot(slot, m_layout.validObjectCount()); }

int LayoutDesign::sendToBack(int slot) { return moveToSlot(slot, 1); }

void LayoutDesign::setTextAlign(int slot, int align)
{
    // Only 1 to 3 are taken, and this edit leaves m_modified as it is.
    if (!isObject(slot) || align < 1 || align > 3)
        return;
    LayoutObject o = m_layout.object(slot);
    o.setTextAlign(std::int16_t(align));
    m_layout.setObject(slot, o);
}

QStringList LayoutDesign::paperNames()
{
    QStringList names;
    // PaperSizes' names in their own order, with Custom last.
    for (const PaperSize &p : PaperSizes::all())
        names << QString::fromLatin1(p.name);
    names << kCustom;
    return names;
}

bool LayoutDesign::isOddPaper(const QString &paper)
{
    return paper == QLatin1String("A5") || paper == QLatin1String("B5") || paper == QLatin1String("Executive")
        || paper == kCustom;
}

QString LayoutDesign::oddPaperWarning()
{
    return QStringLiteral("Some printers do not support odd sized pages.  Printed results may vary.");
}

bool LayoutDesign::setPaper(const QString &paper)
{
    // A listed paper sets its unit and its size, width and height swapped in landscape; a name
    // byName does not find changes only the stored name.
    if (const PaperSize *p = PaperSizes::byName(paper)) {
        const bool portrait = m_layout.portrait();
        m_layout.setPageWidth(portrait ? p->width : p->height);
        m_layout.setPageHeight(portrait ? p->height : p->width);
        m_layout.setUseInches(p->inches);
    }
    // A custom page keeps its size and unit as they are, in either
    // orientation.
    m_layout.setPaperName(paper.left(PageLayoutFormat::PaperNameCap));
    refreshPagePixels();
    m_modified = true;
    // Returns whether the paper is one some printers may not support.
    return isOddPaper(paper);
}

std::optional<QString> LayoutDesign::widthProblem(const QString &text, bool inches)
{
    return sizeProblem(text, inches, true);
}

std::optional<QString> LayoutDesign::heightProblem(const QString &text, bool inches)
{
    return sizeProblem(text, inches, false);
}

std::optional<QString> LayoutDesign::takeSize(const QString &text, bool width)
{
    // The design counts as modified even when the text is refused; the range checked is the one
    // for the layout's current unit.
    m_modified = true;
    if (auto problem = sizeProblem(text, m_layout.useInches(), width))
        return problem;
    // parseSize cannot fail here, since sizeProblem just accepted the same text.
    const double v = *parseSize(text);
    if (width && v != m_layout.pageWidth())
        m_layout.setPageWidth(v);
    if (!width && v != m_layout.pageHeight())
        m_layout.setPageHeight(v);
    refreshPagePixels();
    return std::nullopt;
}

std::optional<QString> LayoutDesign::setPageWidthText(const QString &text) { return takeSize(text, true); }

std::optional<QString> LayoutDesign::setPageHeightText(const QString &text) { return takeSize(text, false); }

// Two decimals, so 8.5 shows as 8.50.
QString LayoutDesign::sizeText(double value) { return QString::number(value, 'f', 2); }

void LayoutDesign::setInches(bool inches)
{
    // The unit change itself is PageLayout::changeUnit's; the page pixels are recomputed after it.
    m_layout.changeUnit(inches);
    refreshPagePixels();
    m_modified = true;
}

QStringList LayoutDesign::objectsOffPage() const
{
    // Names of objects, in slot order, whose bounds reachesOffPage reports against the page's
    // pixel size at the current zoom.
    QStringList out;
    for (int slot = 1; slot <= m_layout.validObjectCount(); ++slot) {
        const LayoutObject o = m_layout.object(slot);
        if (reachesOffPage(o.bounds(), pageWidthPx(), pageHeightPx()))
            out << o.name();
    }
    return out;
}

void LayoutDesign::setPortrait(bool portrait)
{
    // Choosing the current orientation does nothing; turning the page swaps width and height, so
    // the paper stays the same. m_modified is not set.
    if (portrait == m_layout.portrait())
        return;
    m_layout.setPortrait(portrait);
    const double w = m_layout.pageWidth();
    m_layout.setPageWidth(m_layout.pageHeight());
    m_layout.setPageHeight(w);
    refreshPagePixels();
}

void LayoutDesign::setZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, 3);
    if (zoom == m_zoom)
        return;
    // Objects are scaled from the old zoom to the new before m_zoom changes: from zoom 1 to 3 they
    // are scaled by zoomFactor(1, 3).
    m_layout.scaleObjects(PageLayout::zoomFactor(m_zoom, zoom));
    m_zoom = zoom;
    refreshPagePixels();
}

FileResult<qint64> LayoutDesign::save(const QString &libraryPath, const QString &name)
{
    // Saves a copy carrying the trimmed, capped name, the current zoom and page pixels, so a later
    // open can rescale it. m_layout takes the copy only after the write succeeds, so a failed save
    // leaves the design and its modified flag as they were.
    PageLayout out = m_layout;
    out.setLayoutName(name.trimmed().left(PageLayoutFormat::LayoutNameCap));
    out.setDesignZoom(std::int16_t(m_zoom));
    out.updatePagePixels(m_zoom);
    const PageLayoutFile file(libraryPath);
    qint64 written = m_record;
    if (m_mode == Mode::Modify) {
        if (auto ok = file.overwrite(m_record, out); !ok)
            return tl::unexpected(ok.error());
    } else {
        auto added = file.append(out);
        if (!added)
            return tl::unexpected(added.error());
        written = *added;
        // After an append, later saves overwrite the record just added instead of appending again.
        m_mode = Mode::Modify;
        m_record = written;
    }
    m_layout = out;
    m_modified = false;
    return written;
}

} // namespace gw
