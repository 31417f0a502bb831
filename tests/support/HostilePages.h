#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include "support/TestShapes.h"

namespace gw::test {

// The worst page found so far: twenty lists one line high and as wide as
// the page, all with Make It Fit from the largest font, over 200 clues of
// the longest length. Every page, however hostile, is meant to take well
// under a second.
inline PuzzleRecord hostileListsPage()
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setTitle(QStringLiteral("Hostile"));
    r.applyShape(test::rectangle(15, 15));
    QString clue;
    while (clue.size() < 140)
        clue += QStringLiteral("word ");
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i) {
        r.setWord(i, QStringLiteral("ABCDEFGHIJKLMNO"));
        r.setClue(i, clue);
        r.setStartCell(i, std::int16_t(1));
        r.setWordLength(i, 15);
        r.setClueNumber(i, std::int16_t(i));
        r.setAcross(i, i <= 100);
        r.setUsed(i, true);
    }
    r.setWordCount(PuzzleRecord::MaxWords);
    r.setAcrossCount(100);
    r.setDownCount(100);
    r.setGenerated(true);
    PageLayout layout = PageLayout::builtInDefault();
    layout.setObjectCount(0);
    const ObjKind kinds[] = {ObjKind::AcrossClues, ObjKind::DownClues, ObjKind::CombinedClues};
    for (int k = 0; k < 20; ++k) {
        LayoutObject list = PageLayout::newObject(kinds[k % 3], 0, 0, QStringLiteral("List %1").arg(k), 48, {}, {});
        list.setBounds({4, 4 + 26 * k, 404, 4 + 26 * k + 10});
        LayoutFont font = list.font();
        font.size = 400;
        list.setFont(font);
        list.setMakeItFit(true);
        list.setNumColumns(3);
        list.setSplitColumns(k % 2 == 0);
        layout.appendObject(list);
    }
    r.setPageLayout(layout);
    return r;
}

// Twenty text blocks, each of twenty lines of short words (a thousand
// characters, what the field holds), with Make It Fit from the largest font
// in a box a line high: stepping down from 400 points, every size wrapped
// every block again.
inline PuzzleRecord hostileTextPage()
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setTitle(QStringLiteral("Hostile"));
    QString text;
    for (int line = 0; line < 20; ++line)
        text += QStringLiteral("a b c d e f g h i j k l m n o p q r s t u w\r\n");
    text.truncate(1000);
    PageLayout layout = PageLayout::builtInDefault();
    layout.setObjectCount(0);
    for (int k = 0; k < 20; ++k) {
        LayoutObject block = PageLayout::newObject(ObjKind::Text, 0, 0, QStringLiteral("Text %1").arg(k), 48, {}, {});
        block.setBounds({4, 4 + 26 * k, 404, 4 + 26 * k + 10});
        LayoutFont font = block.font();
        font.size = 400;
        block.setFont(font);
        block.setMakeItFit(true);
        block.setText(text);
        layout.appendObject(block);
    }
    r.setPageLayout(layout);
    return r;
}

} // namespace gw::test
