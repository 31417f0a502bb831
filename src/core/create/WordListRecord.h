#pragma once

#include "core/create/CreateChecks.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace gw {

class ShapeLibrary;

// The word list editor's view of the current record: the rows it lists,
// the shape it starts with, and how its fields and rows are written back
// for saving and for creating.
class WordListRecord
{
public:
    // One row of the editor. `entry` is the record entry (1-based) the row
    // was read from, 0 for a row added in the editor: a generated puzzle's
    // placement stays with its word when rows before it are deleted.
    struct Row
    {
        QString word;
        QString clue;
        bool used = false;
        int entry = 0;
        friend bool operator==(const Row &, const Row &) = default;
    };

    // The editor's text fields, trimmed, the placeholders read as empty.
    struct Fields
    {
        QString title;
        QString category;
        QString bonusQuestion;
        bool showLetterCount = false;
    };

    // The name of the shape made from the current puzzle.
    static QString currentPuzzleShapeName() { return QStringLiteral("<Current Puzzle>"); }

    // The entries 1..200 that have a word or a clue (blanks trimmed), in
    // order.
    static std::vector<Row> rows(const PuzzleRecord &record);

    // The shape the editor starts with: a titled puzzle keeps its own shape;
    // a new one takes the library shape numbered `lastShape`, or else the
    // first in the library's list.
    struct OpeningShape
    {
        ShapeRecord shape;
        qint64 libraryRecord = -1; // -1 for the puzzle's own shape
        bool found = false; // false: nothing to take, the shape buffer stays
        bool libraryEmpty = false; // the library holds no shapes
    };
    static OpeningShape openingShape(const ShapeLibrary &library, const PuzzleRecord &record, int lastShape);

    // What Save did to the fit of a generated puzzle.
    struct SaveResult
    {
        // Placed words whose rows were deleted: their letters left the grid
        // (where no other placed word crosses), and the entries were
        // counted and numbered again.
        QStringList removedFromGrid;
        // Placed words whose letters were changed where another placed word
        // crosses them, or to another length: they left the grid as a
        // deleted word does and stay in the list as words that did not fit.
        // (A changed word that keeps its length and crossings takes its new
        // letters in the grid instead.)
        QStringList changedOutOfGrid;
        // The entries no longer stand where the rows were read from.
        bool entriesMoved = false;
    };
    // Writes the fields and rows for Save: title, category and bonus
    // question cut to their fields, the grid size from the shape (and the
    // squares too while the puzzle is not generated), and the words and
    // clues replaced by the rows. The fit of a generated puzzle stays
    // consistent: each row keeps the placement of the entry it was read
    // from, the placed words come first, a placed word whose row was deleted
    // leaves the grid, and the counts and numbers follow what is placed.
    static SaveResult storeForSave(
        PuzzleRecord &record, const Fields &fields, std::span<const Row> rows, const ShapeRecord &shape);
    // Writes the fields and rows for Create: as for Save, and the word count
    // becomes the number of rows.
    static void storeForCreate(
        PuzzleRecord &record, const Fields &fields, std::span<const Row> rows, const ShapeRecord &shape);

    // The rows as the checks see them.
    static std::vector<CreateChecks::Entry> entries(std::span<const Row> rows);
};

} // namespace gw
