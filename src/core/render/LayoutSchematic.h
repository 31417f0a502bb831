#pragma once

#include "core/layout/PageLayout.h"
#include "core/render/LayoutMiniature.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;

namespace gw {

// The layout designer's schematic page, drawn one layout pixel to one
// screen pixel: every object a box in its kind's colour with the kind's
// name, its frames (or a dotted one), its columns, and the pictures of
// Image objects; and the rulers along the page.
class LayoutSchematic
{
public:
    // Pictures of Image objects by their path; an object whose picture is
    // missing shows a white box with a black frame and the word "Image".
    using Pictures = QHash<QString, QImage>;

    // The colour a kind is drawn in: the layout colour settings, a fixed
    // silver for Text.
    static QColor kindColor(ObjKind kind, const LayoutMiniature::Colors &colors);

    // The font of the object labels and the ruler numbers.
    static QFont labelFont();

    // The page: white, the objects in slot order.
    static void drawPage(
        QPainter &painter, const PageLayout &layout, const LayoutMiniature::Colors &colors, const Pictures &pictures);
    static QImage pageImage(const PageLayout &layout, const LayoutMiniature::Colors &colors, const Pictures &pictures);

    // A kind's label cut from its end until it is no wider than `width`.
    static QString fittedLabel(const QString &label, const QFont &font, int width);

    // One tick of a ruler: its place along the ruler, where it starts across
    // the ruler (it runs to the far edge), and the number written beside it
    // (whole units only, else 0).
    struct Tick
    {
        int at = 0;
        int from = 0;
        int number = 0;
        friend bool operator==(const Tick &, const Tick &) = default;
    };
    static constexpr int RulerThickness = 29;
    // The ticks of a ruler `units` long at `ppu` pixels per unit: whole
    // units from 15, and in inches halves from 18, quarters from 21 and
    // eighths from 24; in centimetres the half from 20 and the other tenths
    // from 24. Ordered by place.
    static std::vector<Tick> rulerTicks(double units, int ppu, bool inches);
    // A ruler along the top (numbers beside the ticks) or the left side.
    static void drawRuler(QPainter &painter, Qt::Orientation orientation, double units, int ppu, bool inches);
    static QImage rulerImage(Qt::Orientation orientation, double units, int ppu, bool inches);
};

} // namespace gw
