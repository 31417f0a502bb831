/*
 * exercisePuzzle is the entry point: after reading the record's own fields, it passes the derived
 * shape to exerciseShape and the page layout to exerciseLayout, then converts the record to the
 * exchange form.
 */
#pragma once

// Reads every field of a record the way the program's windows and commands
// do, so that a reader's result is used, not only produced.

#include "FuzzSupport.h"

#include "core/exchange/ExchangePuzzle.h"
#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

namespace gw::fuzz {

inline void exerciseLayout(const PageLayout &layout)
{
    use(layout.layoutName());
    use(layout.paperName());
    use(layout.pageWidth() * layout.pageHeight());
    use(layoutEntryText(layout, true));
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        use(o.name());
        use(o.text());
        use(o.imagePath());
        use(o.font().name);
        use(o.numFont().name);
        use(objKindName(o.kindValue()));
    }
    // New-object names are requested for all 13 kinds, whatever kinds the layout holds.
    for (std::int16_t kind = 1; kind <= 13; ++kind)
        use(layout.newObjectName(static_cast<ObjKind>(kind)));
}

inline void exerciseShape(const ShapeRecord &shape)
{
    use(shape.name());
    int squares = 0;
    // Counts squares only within the shape's used height and width.
    for (int row = 1; row <= shape.usedHeight(); ++row)
        for (int column = 1; column <= shape.usedWidth(); ++column)
            squares += shape.isSquare(row, column);
    use(squares);
}

inline void exercisePuzzle(const PuzzleRecord &r)
{
    use(r.versionTag());
    use(r.category());
    use(r.title());
    use(r.bonusQuestion());
    // Words are read up to usedWordCount, not wordCount.
    for (int i = 1; i <= r.usedWordCount(); ++i) {
        use(r.word(i));
        use(r.clue(i));
        // Summing the three numbers feeds them all through one use call.
        use(r.startCell(i) + r.wordLength(i) + r.clueNumber(i));
    }
    use(r.countUsedWords());
    use(r.canBeOutput());
    exerciseShape(r.deriveShape());
    exerciseLayout(r.pageLayout());
    use(exchangeFromRecord(r));
}

} // namespace gw::fuzz
