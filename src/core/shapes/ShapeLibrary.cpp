#include "core/shapes/ShapeLibrary.h"

#include "core/text/FormatNumber.h"
#include "core/text/UniqueName.h"

namespace gw {

namespace {
QString sizePrefix(const ShapeRecord &shape)
{
    return formatNumber(shape.width()) + QLatin1Char('x') + formatNumber(shape.height()) + QLatin1Char(' ');
}
} // namespace

QString shapeEntryText(const ShapeRecord &shape) { return sizePrefix(shape) + shape.name(); }

QString uniqueShapeName(const ShapeRecord &shape, const QStringList &entries)
{
    QString name = makeUniqueName(shapeEntryText(shape), entries);
    name.remove(sizePrefix(shape));
    return name.left(50);
}

} // namespace gw
