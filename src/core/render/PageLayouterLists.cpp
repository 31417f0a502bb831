// The clue lists, the combined clue list and the word list of a page.
#include "core/render/PageLayouter.h"

#include "core/render/PrintJob.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

constexpr int MaxClueLines = 7;

double baselineOf(double top, double lineHeight, int line)
{
    return top + (line - 1) * lineHeight + lineHeight - lineHeight / 5;
}

int clueLines(const std::vector<int> &lengths) { return std::max(1, int(lengths.size())); }

// Items of a list flowing down its columns. Counting decides whether the
// list fits: an item that runs past the end of a column starts the next one
// with the lines it carries over, and a list that needs more columns than
// it has does not fit. Placing gives each item its column and line.
class ColumnFlow
{
public:
    ColumnFlow(int linesPerColumn, int columns)
        : m_lines(linesPerColumn)
        , m_columns(columns)
    {
    }

    // Counts an item of `lines` lines; false when it starts a column past
    // the last one.
    bool count(int lines, int carried)
    {
        m_next += lines;
        if (m_next <= m_lines)
            return true;
        ++m_used;
        m_next = carried;
        return m_used <= m_columns;
    }
    // Counts a jump to the top of the next column.
    bool countNewColumn()
    {
        m_next = 1;
        return ++m_used <= m_columns;
    }
    // Counts from the top of the first column again.
    void restartCount() { m_used = 1, m_next = 1; }
    int nextLine() const { return m_next; }
    bool columnsExceeded() const { return m_used > m_columns; }

    // Places an item of `lines` lines below `above` lines of its own (a
    // header); when they would run past the column, the next column takes
    // them from `firstLine`. Returns the line of the first of them.
    int place(int lines, int firstLine, int above = 0)
    {
        if (m_lines < lines + m_line - 1 + above) {
            ++m_column;
            m_line = firstLine;
        }
        const int at = m_line;
        m_line += lines + above;
        return at;
    }
    void moveTo(int column, int line) { m_column = column, m_line = line; }
    int column() const { return m_column; }
    int line() const { return m_line; }

private:
    int m_lines;
    int m_columns;
    int m_next = 1;
    int m_used = 1;
    int m_column = 1;
    int m_line = 1;
};

} // namespace

int PageLayouter::shrinkToFit(
    PageCanvas &c, const LayoutObject &o, int size, const bool &fits, const std::function<void()> &test)
{
    // With Make It Fit a list or a text block gets the largest size from
    // its own down to 3 points at which it fits, or 3 points. A smaller font
    // never needs more room, so the size is found by halving the range rather
    // than a point at a time: a dozen layouts of the object instead of
    // hundreds (each at a font of its own, which at printer resolutions
    // costs more than the layout). The last test is of the size drawn.
    int tested = size;
    const auto testAt = [&](int points) {
        c.setFontSize(points);
        test();
        tested = points;
        return fits;
    };
    test();
    if (!o.makeItFit() || fits || size <= MinFitPoints)
        return size;
    if (!testAt(MinFitPoints))
        return MinFitPoints;
    int good = MinFitPoints; // fits
    int bad = size; // does not fit
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        if (testAt(mid))
            good = mid;
        else
            bad = mid;
    }
    if (tested != good)
        testAt(good);
    return good;
}

QString PageLayouter::clueText(int entry) const
{
    const PuzzleRecord &record = m_job.record();
    QString text = record.clue(entry);
    if (record.showLetterCount()) {
        QString word = record.word(entry);
        word.remove(QLatin1Char(' '));
        text += QStringLiteral(" (%1)").arg(word.size());
    }
    return text;
}

PageLayouter::WrappedClue PageLayouter::wrapClue(
    const PageCanvas &c, const QString &text, double width, bool makeItFit) const
{
    WrappedClue w;
    w.text = text;
    QString line = text;
    QString remainder;
    for (;;) {
        // The line keeps the longest start that is narrower than the
        // column, broken after a word or at a blank; the rest moves on to
        // the next line. Widths grow with the text, so the break is found
        // by halving: a few measurements a line, not one a word.
        if (!line.isEmpty() && c.textWidth(line) >= width) {
            std::vector<qsizetype> breaks{0};
            for (qsizetype i = 1; i < line.size(); ++i) {
                if (line.at(i - 1) == u' ' || line.at(i) == u' ')
                    breaks.push_back(i);
            }
            std::size_t fitting = 0; // breaks[0] == 0 always "fits"
            std::size_t tooWide = breaks.size(); // the whole line
            while (tooWide - fitting > 1) {
                const std::size_t mid = fitting + (tooWide - fitting) / 2;
                if (c.textWidth(line.left(breaks[mid])) < width)
                    fitting = mid;
                else
                    tooWide = mid;
            }
            remainder = line.mid(breaks[fitting]) + remainder;
            line.truncate(breaks[fitting]);
        }
        if (line.isEmpty() && !remainder.isEmpty() && !makeItFit) {
            // A word wider than the column: the clue ends before it.
            if (w.lineLengths.empty())
                w.lineLengths.push_back(0);
            w.tooWide = true;
            return w;
        }
        w.lineLengths.push_back(int(line.size()));
        if (remainder.isEmpty())
            return w;
        if (int(w.lineLengths.size()) == MaxClueLines) {
            // An eighth line: it takes its place but is never printed.
            w.lineLengths.push_back(int(remainder.size()));
            w.tooLong = true;
            return w;
        }
        line = remainder;
        remainder.clear();
    }
}

void PageLayouter::clueGeometry(const PageCanvas &c, const PlacedObject &p, int largestNumber, ListGeometry &g) const
{
    const int columns = std::clamp<int>(p.object.numColumns(), 1, 9);
    const double w9 = c.textWidth(QStringLiteral("9"));
    g.numberWidth = (largestNumber < 10 ? 2 : largestNumber < 100 ? 3 : 4) * w9;
    g.gap = 2 * w9;
    g.indent = w9 / 4;
    g.textWidth = (p.rect.width() - (columns * g.numberWidth + (columns - 1) * g.gap + g.indent)) / columns;
    g.linesPerColumn = std::max(1, int(std::lround(p.rect.height() / std::max(c.fontHeight(), 1e-9))));
}

void PageLayouter::placeClue(
    PlacedObject &p, int entry, const WrappedClue &w, double x, double lineHeight, int line) const
{
    const double top = p.rect.top;
    const QString number = QString::number(m_job.record().clueNumber(entry)) + QLatin1Char('.');
    p.lines.push_back({number, x, baselineOf(top, lineHeight, line)});
    int offset = 0;
    for (int j = 1; j <= int(w.lineLengths.size()); ++j) {
        const int length = w.lineLengths[std::size_t(j - 1)];
        if (j <= MaxClueLines) {
            const QString text = w.text.mid(offset, length).trimmed();
            p.lines.push_back({text, x + p.list.numberWidth, baselineOf(top, lineHeight, line + j - 1)});
        }
        offset += length;
    }
}

void PageLayouter::placeClueList(PageCanvas &c, const PageResult &page, PlacedObject &p, bool down) const
{
    const PuzzleRecord &record = m_job.record();
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    const int acrossCount = std::clamp<int>(record.acrossCount(), 0, page.printWordCount);
    const int first = down ? acrossCount + 1 : 1;
    const int last = down ? page.printWordCount : acrossCount;
    const int largest = down ? record.clueNumber(page.printWordCount)
                             : record.clueNumber(acrossCount > 0 ? acrossCount : page.printWordCount);
    ListGeometry &g = p.list;

    int size = startSize(o);
    applyFont(c, o, size);
    bool fits = true;
    bool columnOverflow = false;
    int lastFit = 0;
    const auto test = [&]() {
        clueGeometry(c, p, largest, g);
        fits = true;
        columnOverflow = false;
        lastFit = 0;
        ColumnFlow flow(g.linesPerColumn, columns);
        for (int i = first; i <= last; ++i) {
            const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, o.makeItFit());
            if (o.makeItFit() && w.tooLong) {
                fits = false;
                return;
            }
            if (w.tooWide)
                fits = false;
            const int j = clueLines(w.lineLengths);
            if (!flow.count(j, j)) {
                lastFit = i - 1;
                fits = false;
                columnOverflow = true;
                if (!o.makeItFit())
                    return;
            }
        }
    };
    p.fontSize = shrinkToFit(c, o, size, fits, test);
    p.fits = fits;
    g.itemsThatFit = columnOverflow ? lastFit : last - first + 1;

    const double lineHeight = r.height() / g.linesPerColumn;
    const double pitch = g.gap + g.numberWidth + g.textWidth;
    ColumnFlow flow(g.linesPerColumn, columns);
    for (int i = first; i <= last; ++i) {
        if (!fits && columnOverflow && i > lastFit)
            break;
        const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, o.makeItFit());
        const int line = flow.place(clueLines(w.lineLengths), 1);
        if (flow.column() > columns) {
            // Nothing is drawn outside the object: what is left out is
            // reported.
            p.fits = false;
            g.itemsThatFit = i - first;
            break;
        }
        placeClue(p, i, w, r.left + g.indent + (flow.column() - 1) * pitch, lineHeight, line);
    }
}

void PageLayouter::placeCombinedClues(PageCanvas &c, const PageResult &page, PlacedObject &p) const
{
    const PuzzleRecord &record = m_job.record();
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    const int acrossCount = std::clamp<int>(record.acrossCount(), 0, page.printWordCount);
    const int total = page.printWordCount;
    const int largest
        = std::max<int>(record.clueNumber(acrossCount > 0 ? acrossCount : total), record.clueNumber(total));
    const bool split = o.splitColumns();
    const bool mif = o.makeItFit();
    ListGeometry &g = p.list;

    int size = startSize(o);
    applyFont(c, o, size);
    bool fits = true;
    // Without Make It Fit, a list that runs out of columns is drawn up to
    // the clue before the one that did not fit; each test starts afresh.
    bool columnOverflow = false;
    int lastFit = 0;
    const auto test = [&]() {
        clueGeometry(c, p, largest, g);
        const int L = g.linesPerColumn;
        ColumnFlow flow(L, split && mif ? columns / 2 : columns);
        fits = true;
        columnOverflow = false;
        lastFit = 0;
        const auto stopAt = [&](int lastDrawn) {
            fits = false;
            columnOverflow = true;
            lastFit = lastDrawn;
        };
        // Counts clue i, `extra` lines above it; false when the test ends
        // there. `gap` keeps the line level with the header empty at the
        // top of a new column, as a split list draws it.
        const auto countClue = [&](int i, int extra, bool gap) {
            const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
            if (mif && w.tooLong) {
                fits = false;
                return false;
            }
            if (w.tooWide)
                fits = false;
            const int j = clueLines(w.lineLengths) + extra;
            if (!flow.count(j, gap ? j + 1 : j)) {
                fits = false;
                if (!mif) {
                    stopAt(i - 1);
                    return false;
                }
            }
            return true;
        };
        // Across list.
        for (int i = 1; i <= acrossCount; ++i) {
            if (!countClue(i, 0, split))
                return;
        }
        // Start of the down list.
        if (split && mif) {
            flow.restartCount();
        } else if (split) {
            if (!flow.countNewColumn()) {
                stopAt(acrossCount);
                return;
            }
        } else if (flow.nextLine() + 1 == L) {
            if (!flow.countNewColumn()) {
                fits = false;
                if (!mif) {
                    stopAt(acrossCount);
                    return;
                }
            }
        }
        // Down list; its first clue carries the header line.
        for (int i = acrossCount + 1; i <= total; ++i) {
            if (!countClue(i, i == acrossCount + 1 ? 1 : 0, split))
                return;
        }
        if (flow.columnsExceeded())
            fits = false;
    };
    p.fontSize = shrinkToFit(c, o, size, fits, test);
    p.fits = fits;
    g.itemsThatFit = columnOverflow ? lastFit : total;

    const int L = g.linesPerColumn;
    const double lineHeight = r.height() / L;
    const double pitch = g.gap + g.numberWidth + g.textWidth;
    const auto columnStart = [&](int column) { return r.left + g.indent + (column - 1) * pitch; };
    const auto header = [&](const QString &label, int column, int line) {
        double left = column == 1 ? r.left : columnStart(column);
        double right = column == 1 ? r.left + g.indent + g.numberWidth + g.textWidth
                                   : columnStart(column) + g.numberWidth + g.textWidth;
        if (split && (columns == 4 || columns == 6 || columns == 8)) {
            const int otherColumnsOfItsHalf = columns / 2 - 1;
            right += otherColumnsOfItsHalf * pitch;
        }
        const double top = r.top + (line - 1) * lineHeight;
        PlacedText t{label, left + (right - left - c.textWidth(label)) / 2, baselineOf(r.top, lineHeight, line)};
        t.boxed = true;
        t.boxLeft = left;
        t.boxTop = top;
        t.boxRight = right;
        t.boxBottom = top + lineHeight;
        p.lines.push_back(t);
    };
    const auto drawn = [&](int i) { return !columnOverflow || i <= lastFit; };
    // Nothing is drawn outside the object (or, split, outside its half):
    // what is left out is reported.
    bool cut = false;
    const auto beyond = [&](int column, int lastColumn, int i) {
        if (column <= lastColumn)
            return false;
        cut = true;
        p.fits = false;
        g.itemsThatFit = std::min(g.itemsThatFit, i - 1);
        return true;
    };

    ColumnFlow flow(L, columns);
    header(m_job.acrossLabel, 1, 1);
    flow.moveTo(1, 2);
    for (int i = 1; i <= acrossCount && drawn(i); ++i) {
        const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
        const int line = flow.place(clueLines(w.lineLengths), split ? 2 : 1);
        if (beyond(flow.column(), split ? columns / 2 : columns, i))
            break;
        placeClue(p, i, w, columnStart(flow.column()), lineHeight, line);
    }
    if (cut && !split)
        return;
    if (split)
        flow.moveTo(columns / 2 + 1, 1);
    if (acrossCount >= total) {
        if (drawn(acrossCount + 1) || split)
            header(m_job.downLabel, flow.column(), flow.line());
    }
    for (int i = acrossCount + 1; i <= total && drawn(i); ++i) {
        const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
        const int j = clueLines(w.lineLengths);
        if (i == acrossCount + 1) {
            const int line = flow.place(j, 1, 1);
            if (beyond(flow.column(), columns, i))
                break;
            header(m_job.downLabel, flow.column(), line);
            placeClue(p, i, w, columnStart(flow.column()), lineHeight, line + 1);
        } else {
            const int line = flow.place(j, split ? 2 : 1);
            if (beyond(flow.column(), columns, i))
                break;
            placeClue(p, i, w, columnStart(flow.column()), lineHeight, line);
        }
    }
}

void PageLayouter::placeWordList(PageCanvas &c, const PageResult &page, PlacedObject &p) const
{
    const PuzzleRecord &record = m_job.record();
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    ListGeometry &g = p.list;
    const int wordCount = page.printWordCount;

    // Sorted by the upper-cased word, comparing the 8-bit characters.
    std::vector<int> order;
    for (int i = 1; i <= wordCount; ++i)
        order.push_back(i);
    std::vector<QByteArray> keys(std::size_t(std::max(wordCount, 0)) + 1);
    for (int i = 1; i <= wordCount; ++i) {
        QByteArray key = Cp1252::encode(record.word(i));
        for (char &ch : key)
            ch = char(Cp1252::toUpper(std::uint8_t(ch)));
        keys[std::size_t(i)] = key;
    }
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });

    int size = startSize(o);
    applyFont(c, o, size);
    bool fits = true;
    std::vector<bool> printable;
    const auto geometry = [&]() {
        g.indent = c.textWidth(QStringLiteral("9")) / 4;
        g.columnWidth = (r.width() - g.indent) / columns;
        g.linesPerColumn = std::max(1, int(std::lround(r.height() / std::max(c.fontHeight(), 1e-9))));
    };
    const auto test = [&]() {
        geometry();
        fits = true;
        p.wordTooWide = false;
        g.itemsThatFit = int(order.size());
        printable.assign(order.size(), true);
        ColumnFlow flow(g.linesPerColumn, columns);
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (c.textWidth(record.word(order[k]).trimmed()) > g.columnWidth) {
                // The word keeps its line and prints empty; the list does
                // not fit (with Make It Fit, at this size).
                printable[k] = false;
                p.wordTooWide = true;
                fits = false;
            }
            if (!flow.count(1, 1)) {
                g.itemsThatFit = int(k);
                fits = false;
                return;
            }
        }
    };
    p.fontSize = shrinkToFit(c, o, size, fits, test);
    p.fits = fits;

    const double lineHeight = r.height() / g.linesPerColumn;
    const std::size_t count = std::size_t(std::max(g.itemsThatFit, 0));
    ColumnFlow flow(g.linesPerColumn, columns);
    for (std::size_t k = 0; k < count && k < order.size(); ++k) {
        const int line = flow.place(1, 1);
        const QString word = printable.size() > k && printable[k] ? record.word(order[k]).trimmed() : QString();
        const double x = r.left + g.indent + (flow.column() - 1) * g.columnWidth;
        p.lines.push_back({word, x, baselineOf(r.top, lineHeight, line)});
    }
}

} // namespace gw
