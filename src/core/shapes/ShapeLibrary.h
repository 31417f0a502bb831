#pragma once

#include "core/shapes/ShapeRecord.h"

#include <QString>
#include <QStringList>

namespace gw {

// The text of a shape in the shape lists: width "x" height, a blank and the
// name ("15x15 Star").
QString shapeEntryText(const ShapeRecord &shape);

// The name a copied or imported shape is stored under: its entry text made
// unique among `entries` (the list's entry texts), with the size prefix taken
// out again and cut to the name field.
QString uniqueShapeName(const ShapeRecord &shape, const QStringList &entries);

} // namespace gw
