#pragma once

#include "core/shapes/ShapeRecord.h"

#include <cstdlib>

namespace gw::test {

// A full width x height rectangle.
inline ShapeRecord rectangle(int width, int height)
{
    ShapeRecord shape;
    shape.setWidth(std::int16_t(width));
    shape.setHeight(std::int16_t(height));
    for (int r = 1; r <= height; ++r)
        for (int c = 1; c <= width; ++c)
            shape.setSquare(r, c, true);
    return shape;
}

// A square with a square hole in its middle.
inline ShapeRecord ring(int size, int hole)
{
    ShapeRecord shape = rectangle(size, size);
    const int from = (size - hole) / 2 + 1;
    for (int r = from; r < from + hole; ++r)
        for (int c = from; c < from + hole; ++c)
            shape.setSquare(r, c, false);
    return shape;
}

// The squares of a size x size square (size odd) whose distance from the
// middle square, counted in rows and columns, is at most size / 2.
inline ShapeRecord diamond(int size)
{
    ShapeRecord shape = rectangle(size, size);
    const int middle = (size + 1) / 2;
    for (int r = 1; r <= size; ++r)
        for (int c = 1; c <= size; ++c)
            shape.setSquare(r, c, std::abs(r - middle) + std::abs(c - middle) < middle);
    return shape;
}

} // namespace gw::test
