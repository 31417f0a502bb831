#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QString>
#include <QStringList>

namespace gw {

// What the main window says of the selected puzzle beside its picture: the
// category, the grid's size, and how many of its words a saved fit placed
// (or that it was never created), one line each.
struct PuzzleSummary
{
    // The words of the list: entries with a word, placed or not.
    static int listedWords(const PuzzleRecord &record);
    static QStringList lines(const PuzzleRecord &record);
};

} // namespace gw
