#pragma once

#include "create/PuzzleFitter.h"

namespace gw::test {

// The fitting algorithm written down as literally as it is specified: whole
// record copies, every start cell scanned, every cell tested byte by byte.
// Slow, and kept only to check the product's implementation against it.
FitRunResult LiteralGenerateFits(
    PuzzleRecord &current, const ShapeRecord &shape, const FitOptions &options, FitSlots &slots);

} // namespace gw::test
