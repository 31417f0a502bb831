#pragma once

#include <QIcon>

namespace gw {

// The program's icons, drawn rather than shipped: a small grid motif in the
// program's colours.
class ToolbarIcons
{
public:
    static QIcon programIcon();
    static QIcon newPuzzle();
    static QIcon openCollection();
    static QIcon playPuzzle();
    static QIcon printPuzzle();
    static QIcon deletePuzzle();
};

} // namespace gw
