#pragma once

#include <QString>

namespace gw {

// Readers of the text sources of the shipped data files. Each returns false
// with a message naming the source line at fault.
class DataSources
{
public:
    // Shapes: blocks "shape NAME" followed by rows of '#' (square) and '.'
    // (none), or one-line generators "square N NAME", "circle N NAME",
    // "diamond N NAME", "frame N THICKNESS NAME", "ring N HOLE NAME".
    static bool buildShapes(const QString &source, const QString &out, QString &error);
    // Layouts: blocks "layout NAME" ... "end" with header lines and one
    // "object KIND LEFT TOP RIGHT BOTTOM key=value..." line per object.
    static bool buildLayouts(const QString &source, const QString &out, QString &error);
    // Puzzles: every .txt file of the folder is a word list with a header
    // ("title:", "category:", "shape:", "layout:", "seed:", "bonus:",
    // "lettercount: yes", "shrink: yes", "attempts:" with 99 when missing)
    // and "WORD: clue" lines, fitted with the fitting algorithm.
    static bool buildPuzzles(
        const QString &folder, const QString &shapes, const QString &layouts, const QString &out, QString &error);
    // A sample picture drawn with QPainter ("arch" or "bookcase").
    static bool buildPicture(const QString &kind, const QString &out, QString &error);
    // The congratulation picture of the web player ("win.png").
    static bool buildWinPicture(const QString &out, QString &error);
};

} // namespace gw
