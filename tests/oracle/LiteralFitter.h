#pragma once

#include "core/create/PuzzleFitter.h"

#include <vector>

namespace gw::test {

// The fitting rules written down as literally as possible: whole
// record copies, every start cell scanned, every cell tested byte by byte.
// Slow, and kept only to check the product's implementation against it.
// Every attempt's fit is kept, and the slots take the best four different
// ones; `everyFit`, when given, receives each attempt's fit in order.
FitRunResult literalGenerateFits(PuzzleRecord &current, const ShapeRecord &shape, const FitOptions &options,
    FitSlots &slots, std::vector<PuzzleRecord> *everyFit = nullptr);

} // namespace gw::test
