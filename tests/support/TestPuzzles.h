#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

namespace gw::test {

// A new puzzle on the built-in layout with a category and a title.
inline PuzzleRecord puzzle(const QString &category, const QString &title)
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setCategory(category);
    r.setTitle(title);
    return r;
}

} // namespace gw::test
