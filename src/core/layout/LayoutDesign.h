#pragma once

#include "core/io/FileError.h"
#include "core/layout/PageLayout.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace gw {

// The eight selection handles of an object, numbered as the designer
// numbers them: the corners and the middles of the edges, row by row.
enum class Handle {
    None = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

// The page layout designer's model, apart from any window: the layout being
// edited with its pixels at the designer's zoom, and every edit the window
// offers (objects placed, moved, resized, removed and reordered; paper, size,
// unit, orientation and zoom) with the checks and messages that go with
// them, and the save into the layout library. Whether a kind is in use is
// read off the layout itself, so an undone edit needs nothing else restored.
class LayoutDesign
{
public:
    enum class Mode { New, Modify, Copy };

    // New mode: an empty Letter page named "New Page". Modify and copy mode:
    // `layout` with its rectangles rescaled from the zoom it was saved at to
    // `zoom`; `record` is the library record a modified layout is saved over.
    static LayoutDesign newLayout(int zoom);
    static LayoutDesign modifyLayout(const PageLayout &layout, qint64 record, int zoom);
    static LayoutDesign copyLayout(const PageLayout &layout, int zoom);

    Mode mode() const { return m_mode; }
    qint64 record() const { return m_record; }
    const PageLayout &layout() const { return m_layout; }
    // Puts back an earlier state (undo, redo). A state saved at another
    // zoom is rescaled to the current one.
    void restore(const PageLayout &layout, int zoomOfLayout);

    int zoom() const { return m_zoom; }
    // Layout pixels per inch or centimetre at the current zoom and unit.
    int pixelsPerUnit() const;
    int pageWidthPx() const { return m_layout.pageWidthPx(); }
    int pageHeightPx() const { return m_layout.pageHeightPx(); }

    // Whether the opening found an odd paper (A5, B5, Executive or Custom)
    // to warn about, as choosing it would.
    bool openedOnOddPaper() const { return m_openedOdd; }

    // A change not saved yet. Opening a layout counts as one, because it
    // sets the paper again.
    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }

    // The kind list: a kind 1..10 can be placed once; images, rectangles
    // and circles any number of times, while the layout has room.
    static constexpr int MaxObjects = PageLayout::MaxObjects;
    bool kindUsed(ObjKind kind) const;
    bool isFull() const { return m_layout.validObjectCount() >= MaxObjects; }
    // Whether a click on the kind's row arms it.
    bool canArm(ObjKind kind) const;
    // Whether the kind's row shows grey.
    bool kindGreyed(ObjKind kind) const;

    // The object under a page point: the highest slot whose rectangle holds
    // it, edges included; 0 for none.
    int hitTest(QPoint at) const;

    // The eight handle squares of a rectangle, in handle order 1..8, as
    // (left, top, right, bottom) with right and bottom exclusive.
    static std::array<LayoutRect, 8> handleRects(const LayoutRect &r);
    // The handle of a rectangle under a point, the corners tested first.
    static Handle handleAt(const LayoutRect &r, QPoint at);
    // The rectangle while dragging by `delta`: moved whole with
    // Handle::None, else with the handle's edges moved. Not normalised.
    static LayoutRect draggedRect(const LayoutRect &r, Handle handle, QPoint delta);
    // Left <= Right and Top <= Bottom, by exchanging the values.
    static LayoutRect normalised(const LayoutRect &r);

    // Moves the object by `delta`; resizes it by moving the handle's edges
    // and normalising. False for a slot that is no object.
    bool moveObject(int slot, QPoint delta);
    bool resizeObject(int slot, Handle handle, QPoint delta);

    // Places a new object of `kind` with its top-left corner at `at`;
    // std::nullopt when placed, else the message why not (the layout is
    // full). The labels are the header objects' starting texts.
    std::optional<QString> insertObject(ObjKind kind, QPoint at, const QString &acrossLabel, const QString &downLabel);
    static QString tooManyObjectsCaption();

    // The object in a slot; replaces it (after a property dialog).
    LayoutObject object(int slot) const { return m_layout.object(slot); }
    bool isObject(int slot) const { return slot >= 1 && slot <= m_layout.validObjectCount(); }
    // The names of the objects that reach past the page (after a change of
    // orientation or paper), in slot order.
    QStringList objectsOffPage() const;
    void replaceObject(int slot, const LayoutObject &object);
    // Removes the object, the later ones moving down a slot.
    void deleteObject(int slot);
    // Moves the object to the last slot or to the first; returns its new slot.
    int bringToFront(int slot);
    int sendToBack(int slot);
    // 1 left, 2 centre, 3 right.
    void setTextAlign(int slot, int align);

    // The papers in the order the designer offers them.
    static QStringList paperNames();
    static bool isOddPaper(const QString &paper);
    static QString oddPaperWarning();
    // Chooses a paper: a standard one sets the size and unit from its
    // table (exchanged in landscape); "Custom" keeps them. Objects are not
    // rescaled. True when the paper is an odd one to warn about.
    bool setPaper(const QString &paper);
    // The custom width and height as typed: nullopt when taken (or equal to
    // the current value), else the message why not.
    std::optional<QString> setPageWidthText(const QString &text);
    std::optional<QString> setPageHeightText(const QString &text);
    static std::optional<QString> widthProblem(const QString &text, bool inches);
    static std::optional<QString> heightProblem(const QString &text, bool inches);
    // The page size as the edits show it: two decimals.
    static QString sizeText(double value);
    // Switches the unit: the page converted, the objects rescaled.
    void setInches(bool inches);
    void setPortrait(bool portrait);
    // Rescales the objects to another zoom level (1..3).
    void setZoom(int zoom);

    // Writes the layout into the library under `name` (trimmed, cut to the
    // field) with the current zoom: appended in new and copy mode, over its
    // record in modify mode. Returns the record written. A copy saved twice
    // is appended once: later saves overwrite the record it got.
    FileResult<qint64> save(const QString &libraryPath, const QString &name);

private:
    LayoutDesign(Mode mode, const PageLayout &layout, qint64 record, int zoom);
    void refreshPagePixels();
    // Moves an object to another slot, the ones between moving one slot
    // towards where it was.
    int moveToSlot(int slot, int target);
    std::optional<QString> takeSize(const QString &text, bool width);

    Mode m_mode = Mode::New;
    qint64 m_record = -1;
    PageLayout m_layout;
    int m_zoom = 2;
    bool m_openedOdd = false;
    bool m_modified = false;
};

} // namespace gw
