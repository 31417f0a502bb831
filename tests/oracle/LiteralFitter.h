#pragma once

#include "core/create/PuzzleFitter.h"

namespace gw::test {

// The fitting rules written down as literally as possible: whole
// record copies, every start cell scanned, every cell tested byte by byte.
// Slow, and kept only to check the product's implementation against it.
FitRunResult literalGenerateFits(
    PuzzleRecord &current, const ShapeRecord &shape, const FitOptions &options, FitSlots &slots);

} // namespace gw::test
