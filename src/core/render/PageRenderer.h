#pragma once

#include "core/puzzle/PuzzleRecord.h"
#include "core/render/LayoutImage.h"
#include "core/render/PageCanvas.h"
#include "core/render/PrintJobState.h"
#include "core/render/RenderOptions.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace gw {

// Draws one puzzle page from the puzzle's layout: title, grid, headers,
// clue lists, word list, bonus question, text, pictures and frames. It is
// the print job's handler set: before the page, the page, after the page.
class PageRenderer
{
public:
    PageRenderer(const PuzzleRecord &working, const RenderOptions &options, PrintJobState &job);

    void beginJob(PageCanvas &canvas);
    void drawPage(PageCanvas &canvas);
    void endJob();

    double pageScale() const { return m_pageScale; }
    int printWordCount() const { return m_printWordCount; }
    // The font size an object ended up with after shrinking (slot 1..20).
    int workingFontSize(int slot) const;
    // Messages for the window to show (missing pictures), first run only.
    const QStringList &messages() const { return m_messages; }
    const PuzzleRecord &record() const { return m_record; }

    // Geometry of the lists as last drawn, for exports that repeat them.
    struct ListGeometry
    {
        double numberWidth = 0;
        double gap = 0;
        double indent = 0;
        double textWidth = 0;
        double columnWidth = 0;
        int linesPerColumn = 0;
        int wordsThatFit = 0;
    };

    static QColor toColor(std::uint32_t layoutColor);
    static constexpr int MaxFontPoints = 400;

    // Where the lines of a list or text object went in a run: the vector
    // export draws them again from these, without fitting anything anew.
    struct PlacedLine
    {
        QString text;
        double x = 0; // left edge (for aligned text lines: the object's left)
        int line = 1; // 1-based line slot
        int align = 1; // text blocks: 1 left, 2 centred, 3 right
        bool headerBox = false; // a boxed header: centred between x and right
        double right = 0;
    };
    struct PlacedObject
    {
        double top = 0;
        double lineHeight = 0;
        std::vector<PlacedLine> lines;
    };
    const PlacedObject &placed(int slot) const { return m_placed[std::size_t(slot)]; }

    // Draws the page again as the vector export does, from a finished run:
    // fonts two points below the sizes that run ended with, no shrinking or
    // fitting, lines at the places that run found, text set by its top-left
    // corner, no pictures, headers with their own texts.
    void setVectorMode(const PageRenderer &lastRun);

private:
    struct Rect
    {
        double left, top, right, bottom;
        double width() const { return right - left; }
        double height() const { return bottom - top; }
    };
    Rect objectRect(const LayoutObject &o) const;
    void applyFont(PageCanvas &c, const LayoutObject &o, double size) const;
    void drawBorder(PageCanvas &c, const LayoutObject &o, const Rect &r) const;

    void drawTextLine(PageCanvas &c, int slot, const QString &text);
    void drawGrid(PageCanvas &c, int slot);
    void drawTextBlock(PageCanvas &c, int slot);
    void drawPicture(PageCanvas &c, int slot);
    void drawShape(PageCanvas &c, int slot);
    void drawClueList(PageCanvas &c, int slot, bool down);
    void drawCombinedClues(PageCanvas &c, int slot);
    void drawWordList(PageCanvas &c, int slot);

    // Clue lists.
    struct WrappedClue
    {
        QString text;
        std::vector<int> lineLengths; // characters per line
        bool tooWide = false; // a word wider than the column
        bool tooLong = false; // more than seven lines
    };
    QString clueText(int entry) const;
    WrappedClue wrapClue(const PageCanvas &c, const QString &text, double width, bool makeItFit) const;
    void clueGeometry(
        const PageCanvas &c, const Rect &r, const LayoutObject &o, int largestNumber, ListGeometry &g) const;
    void drawClue(
        PageCanvas &c, int entry, const WrappedClue &w, double x, double top, double lineHeight, int line) const;

    PuzzleRecord m_record;
    RenderOptions m_options;
    PrintJobState &m_job;
    double m_pageScale = 1;
    int m_printWordCount = 0;
    int m_textObjectCounter = 0;
    std::array<int, 21> m_workingFont{};
    std::array<LayoutImage, 21> m_images{};
    std::array<int, 21> m_lastFit{}; // per list object, kept across its shrink steps
    std::array<PlacedObject, 21> m_placed{};
    bool m_vector = false;
    double startSize(int slot, const LayoutObject &o) const;
    void replayPlaced(PageCanvas &c, int slot, const LayoutObject &o, const Rect &r) const;
    // Draws a list or text object from the run being replayed; false
    // outside vector mode.
    bool replayInVectorMode(PageCanvas &c, int slot, const LayoutObject &o, const Rect &r) const;
    // Make It Fit for the lists: runs `test`, then shrinks while it fails.
    int shrinkToFit(PageCanvas &c, const LayoutObject &o, int size, const bool &fits, const std::function<void()> &test,
        const std::function<void()> &geometry) const;
    void place(int slot, const PlacedLine &line) { m_placed[std::size_t(slot)].lines.push_back(line); }
    ListGeometry m_drawGeometry; // the list being drawn
    PlacedObject *m_placing = nullptr; // where its lines are recorded
    QStringList m_messages;

public:
    std::array<ListGeometry, 21> listGeometry{};
};

} // namespace gw
