// The clue lists, the combined clue list and the word list of a page.
#include "core/render/PageRenderer.h"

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

// A clue takes at least one line slot, so an empty length list still moves the next clue down.
int clueLines(const std::vector<int> &lengths) { return std::max(1, int(lengths.size())); }

} // namespace

// `test` writes its verdict into the variable that `fits` refers to, and the loop reads it after
// each call. Starting at 10 points with the list fitting at 8, the tests run at 10, 9 and 8, and 8
// is returned. Without Make It Fit the start size comes back after a single test.
int PageRenderer::shrinkToFit(PageCanvas &c, const LayoutObject &o, int size, const bool &fits,
    const std::function<void()> &test, const std::function<void()> &geometry) const
{
    // With Make It Fit the size drops a point at a time while the list does
    // not fit; at 3 points the loop ends without testing again.
    test();
    while (o.makeItFit() && !fits && size > 3) {
        --size;
        c.setFontSize(size);
        // At 3 points only `geometry` runs, so the drawing code still gets column widths and line
        // counts for the final font, while `fits` keeps the 4-point verdict.
        if (size > 3)
            test();
        else
            geometry();
    }
    return size;
}

bool PageRenderer::replayInVectorMode(PageCanvas &c, int slot, const LayoutObject &o, const Rect &r) const
{
    if (!m_vector)
        return false;
    // The font is set before replaying so the canvas measures and prints the recorded lines with
    // it.
    applyFont(c, o, startSize(slot, o));
    replayPlaced(c, slot, o, r);
    return true;
}

QString PageRenderer::clueText(int entry) const
{
    QString text = m_record.clue(entry);
    // Blanks are not counted, so a word "ICE CREAM" adds " (8)".
    if (m_record.showLetterCount()) {
        QString word = m_record.word(entry);
        word.remove(QLatin1Char(' '));
        text += QStringLiteral(" (%1)").arg(word.size());
    }
    return text;
}

PageRenderer::WrappedClue PageRenderer::wrapClue(
    const PageCanvas &c, const QString &text, double width, bool makeItFit) const
{
    // Greedy wrap: the whole remaining text is tried as a line, and words come off its end until
    // it is narrower than the column. Line lengths are raw character counts, including blanks, so
    // summing them walks offsets through `text`; drawClue trims each piece.
    WrappedClue w;
    w.text = text;
    QString line = text;
    QString remainder;
    for (;;) {
        // The test is `>=`, so a line exactly as wide as the column is broken as well.
        while (!line.isEmpty() && c.textWidth(line) >= width) {
            // The last word moves to the front of the remainder: its trailing
            // blanks one by one, then the characters before them.
            if (line.endsWith(QLatin1Char(' '))) {
                remainder.prepend(QLatin1Char(' '));
                line.chop(1);
            } else {
                qsizetype start = line.size();
                while (start > 0 && line.at(start - 1) != u' ')
                    --start;
                remainder.prepend(line.mid(start));
                line.truncate(start);
            }
        }
        // Under Make It Fit the loop goes on instead. The same word fails again, and each pass
        // records an empty line until, after seven lines at most, the clue is marked tooLong,
        // which the callers treat as not fitting.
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

void PageRenderer::clueGeometry(
    const PageCanvas &c, const Rect &r, const LayoutObject &o, int largestNumber, ListGeometry &g) const
{
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    const double w9 = c.textWidth(QStringLiteral("9"));
    // The number column has room for the digits plus the dot, measured in widths of "9": a largest
    // number of 42 gives 3 widths.
    g.numberWidth = (largestNumber < 10 ? 2 : largestNumber < 100 ? 3 : 4) * w9;
    g.gap = 2 * w9;
    g.indent = w9 / 4;
    // Each column's text gets an equal share of what is left after the number columns, the gaps
    // between columns and one indent. For example, 600 wide, 3 columns, "9" 6 wide and numbers
    // under 100 give (600 - (54 + 12·2 + 1.5)) / 3 = 173.5.
    g.textWidth = (r.width() - (columns * g.numberWidth + (columns - 1) * g.gap + g.indent)) / columns;
    // Lines per column is the box height over the font height, rounded, and at least 1. The tiny
    // floor keeps a zero font height from dividing by zero.
    g.linesPerColumn = std::max(1, int(std::lround(r.height() / std::max(c.fontHeight(), 1e-9))));
}

void PageRenderer::drawClue(
    PageCanvas &c, int entry, const WrappedClue &w, double x, double top, double lineHeight, int line) const
{
    const ListGeometry &g = m_drawGeometry;
    // The number goes on the clue's first line and the text lines start one number width to the
    // right. Every printed piece is also recorded through m_placing, which the caller must point
    // at this object's record first.
    const QString number = QString::number(m_record.clueNumber(entry)) + QLatin1Char('.');
    c.printAt(number, x, baselineOf(top, lineHeight, line));
    m_placing->lines.push_back({number, x, line, 1, false, 0});
    int offset = 0;
    for (int j = 1; j <= int(w.lineLengths.size()); ++j) {
        const int length = w.lineLengths[std::size_t(j - 1)];
        if (j <= MaxClueLines) {
            const QString text = w.text.mid(offset, length).trimmed();
            c.printAt(text, x + g.numberWidth, baselineOf(top, lineHeight, line + j - 1));
            m_placing->lines.push_back({text, x + g.numberWidth, line + j - 1, 1, false, 0});
        }
        // The offset also passes over the unprinted eighth length, although nothing follows it.
        offset += length;
    }
}

void PageRenderer::drawClueList(PageCanvas &c, int slot, bool down)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    // Entries 1..acrossCount are the across clues and the rest are down clues. The count is
    // clamped so that it never exceeds the printed words.
    const int acrossCount = std::clamp<int>(m_record.acrossCount(), 0, m_printWordCount);
    const int first = down ? acrossCount + 1 : 1;
    const int last = down ? m_printWordCount : acrossCount;
    // The largest number sets the number column width. With no across clues the across list is
    // empty, so the last word's number only keeps the call in range.
    const int largest = down ? m_record.clueNumber(m_printWordCount)
                             : m_record.clueNumber(acrossCount > 0 ? acrossCount : m_printWordCount);
    int &lastFit = m_lastFit[std::size_t(slot)];
    ListGeometry &g = listGeometry[std::size_t(slot)];
    // Vector mode returns before any fitting, so lastFit and this slot's geometry keep the values
    // from the run being replayed.
    if (replayInVectorMode(c, slot, o, r))
        return;

    int size = int(startSize(slot, o));
    applyFont(c, o, size);
    bool fits = true;
    bool columnOverflow = false;
    // Simulates the column fill: `next` is the line after the clues counted so far, and when it
    // passes linesPerColumn the clue is counted as opening another column.
    const auto test = [&]() {
        clueGeometry(c, r, o, largest, g);
        fits = true;
        columnOverflow = false;
        int next = 1;
        int used = 1;
        for (int i = first; i <= last; ++i) {
            const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, o.makeItFit());
            // With Make It Fit, a clue longer than seven lines fails the size at once. A word too
            // wide for the column fails the size too, but the count goes on.
            if (o.makeItFit() && w.tooLong) {
                fits = false;
                return;
            }
            if (w.tooWide)
                fits = false;
            const int j = clueLines(w.lineLengths);
            next += j;
            if (next > g.linesPerColumn) {
                ++used;
                next = j;
                if (used > columns) {
                    // The clue that would need an extra column, and all after it, are left off the
                    // drawing. Without Make It Fit the test stops here.
                    lastFit = i - 1;
                    fits = false;
                    columnOverflow = true;
                    if (!o.makeItFit())
                        return;
                }
            }
        }
    };
    size = shrinkToFit(c, o, size, fits, test, [&] { clueGeometry(c, r, o, largest, g); });
    m_workingFont[std::size_t(slot)] = size;
    // This method only ever sets the job flag here and never clears it.
    if (!fits)
        m_job.cluesOverflow = true;

    m_drawGeometry = g;
    // The box height is spread over the computed line count, so the lines fill the box exactly:
    // 300 high with a 14-point font height gives 21 lines of about 14.29.
    const double lineHeight = r.height() / g.linesPerColumn;
    m_placed[std::size_t(slot)] = {r.top, lineHeight, {}};
    m_placing = &m_placed[std::size_t(slot)];
    const double pitch = g.gap + g.numberWidth + g.textWidth;
    int column = 1;
    int line = 1;
    for (int i = first; i <= last; ++i) {
        // Only a column overflow cuts the list short. A clue with a too-wide word is still drawn,
        // ending before that word.
        if (!fits && columnOverflow && i > lastFit)
            break;
        const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, o.makeItFit());
        const int j = clueLines(w.lineLengths);
        // A clue moves to the next column when its last line would fall below linesPerColumn.
        if (g.linesPerColumn < j + line - 1) {
            ++column;
            line = 1;
        }
        drawClue(c, i, w, r.left + g.indent + (column - 1) * pitch, r.top, lineHeight, line);
        line += j;
    }
    drawBorder(c, o, r);
}

void PageRenderer::drawCombinedClues(PageCanvas &c, int slot)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    const int acrossCount = std::clamp<int>(m_record.acrossCount(), 0, m_printWordCount);
    const int total = m_printWordCount;
    const int largest
        = std::max<int>(m_record.clueNumber(acrossCount > 0 ? acrossCount : total), m_record.clueNumber(total));
    // With split columns the down list starts in the right half of the columns, at column columns
    // / 2 + 1.
    const bool split = o.splitColumns();
    const bool mif = o.makeItFit();
    int &lastFit = m_lastFit[std::size_t(slot)];
    ListGeometry &g = listGeometry[std::size_t(slot)];
    if (replayInVectorMode(c, slot, o, r))
        return;

    int size = int(startSize(slot, o));
    applyFont(c, o, size);
    bool fits = true;
    const auto test = [&]() {
        clueGeometry(c, r, o, largest, g);
        const int L = g.linesPerColumn;
        // With split and Make It Fit, each list must fit in its own half, so used is checked
        // against columns / 2 and is reset for the down list.
        const int limit = split && mif ? columns / 2 : columns;
        fits = true;
        int next = 1;
        int used = 1;
        // Across list.
        for (int i = 1; i <= acrossCount; ++i) {
            const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
            if (mif && w.tooLong) {
                fits = false;
                return;
            }
            if (w.tooWide)
                fits = false;
            const int j = clueLines(w.lineLengths);
            next += j;
            if (next > L) {
                ++used;
                next = split && mif ? j + 1 : j;
                if (used > limit) {
                    fits = false;
                    if (!mif) {
                        lastFit = i - 1;
                        return;
                    }
                }
            }
        }
        // Start of the down list.
        if (split && mif) {
            used = 1;
            next = 1;
        } else if (split) {
            next = 1;
            if (++used > columns) {
                lastFit = acrossCount;
                fits = false;
                return;
            }
        } else if (next + 1 == L) {
            next = 1;
            if (++used > columns) {
                fits = false;
                if (!mif) {
                    lastFit = acrossCount;
                    return;
                }
            }
        }
        // Down list; its first clue carries the header line.
        for (int i = acrossCount + 1; i <= total; ++i) {
            const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
            if (mif && w.tooLong) {
                fits = false;
                return;
            }
            if (w.tooWide)
                fits = false;
            // The first down clue counts one extra line for the Down header, as the drawing loop
            // advances past the header before printing it.
            const int j = clueLines(w.lineLengths) + (i == acrossCount + 1 ? 1 : 0);
            next += j;
            if (next > L) {
                ++used;
                next = split && !mif ? j + 1 : j;
                if (used > limit) {
                    fits = false;
                    if (!mif) {
                        lastFit = i - 1;
                        return;
                    }
                }
            }
        }
        // Under Make It Fit the test runs past an overflow, so the final column count is checked
        // again here.
        if (used > limit)
            fits = false;
    };
    size = shrinkToFit(c, o, size, fits, test, [&] { clueGeometry(c, r, o, largest, g); });
    m_workingFont[std::size_t(slot)] = size;
    if (!fits)
        m_job.cluesOverflow = true;

    m_drawGeometry = g;
    const int L = g.linesPerColumn;
    const double lineHeight = r.height() / L;
    m_placed[std::size_t(slot)] = {r.top, lineHeight, {}};
    m_placing = &m_placed[std::size_t(slot)];
    const double pitch = g.gap + g.numberWidth + g.textWidth;
    const auto columnStart = [&](int column) { return r.left + g.indent + (column - 1) * pitch; };
    const auto header = [&](const QString &label, int column, int line) {
        // Column 1's box starts at the object's left edge, covering the indent, and other boxes
        // start at their column.
        double left = column == 1 ? r.left : columnStart(column);
        double right = column == 1 ? r.left + g.indent + g.numberWidth + g.textWidth
                                   : columnStart(column) + g.numberWidth + g.textWidth;
        // With split and 4, 6 or 8 columns the box stretches over its whole half: with 6 columns,
        // right grows by 2 pitches, so it spans three columns.
        if (split && (columns == 4 || columns == 6 || columns == 8))
            right += (columns / 2 - 1) * pitch;
        const double top = r.top + (line - 1) * lineHeight;
        c.setPen(toColor(o.font().color), 1);
        c.frameRect(left, top, right, top + lineHeight);
        c.printAt(label, left + (right - left - c.textWidth(label)) / 2, baselineOf(r.top, lineHeight, line));
        // The header is recorded as a boxed line so the replay centres the label between x and
        // right.
        m_placing->lines.push_back({label, left, line, 1, true, right});
    };
    // When the list fits, every clue is drawn; otherwise only the clues up to lastFit from the
    // test are.
    const auto drawn = [&](int i) { return fits || i <= lastFit; };

    int column = 1;
    header(m_job.acrossLabel, 1, 1);
    int line = 2;
    for (int i = 1; i <= acrossCount && drawn(i); ++i) {
        const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
        const int j = clueLines(w.lineLengths);
        if (L < j + line - 1) {
            ++column;
            line = split ? 2 : 1;
        }
        drawClue(c, i, w, columnStart(column), r.top, lineHeight, line);
        line += j;
    }
    if (split) {
        // The down list starts at the top of the right half, wherever the across list ended.
        column = columns / 2 + 1;
        line = 1;
    }
    // This branch runs only when there are no down clues, so the loop below draws nothing. The
    // Down header is still drawn when the columns are split or the list was not cut short.
    if (acrossCount >= total) {
        if (drawn(acrossCount + 1) || split)
            header(m_job.downLabel, column, line);
    }
    for (int i = acrossCount + 1; i <= total && drawn(i); ++i) {
        const WrappedClue w = wrapClue(c, clueText(i), g.textWidth, mif);
        const int j = clueLines(w.lineLengths);
        if (i == acrossCount + 1) {
            // The first down clue moves to a new column when the header and the whole clue do not
            // fit below the current line.
            if (L < j + line) {
                ++column;
                line = 1;
            }
            header(m_job.downLabel, column, line);
            ++line;
        } else if (L < j + line - 1) {
            ++column;
            line = split ? 2 : 1;
        }
        drawClue(c, i, w, columnStart(column), r.top, lineHeight, line);
        line += j;
    }
    drawBorder(c, o, r);
}

void PageRenderer::drawWordList(PageCanvas &c, int slot)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const int columns = std::clamp<int>(o.numColumns(), 1, 9);
    ListGeometry &g = listGeometry[std::size_t(slot)];

    // Sorted by the upper-cased word, comparing the 8-bit characters.
    std::vector<int> order;
    // Entries are sorted by upper-cased Cp1252 bytes. The stable sort keeps equal words in entry
    // order, and index 0 of keys is unused.
    for (int i = 1; i <= m_printWordCount; ++i)
        order.push_back(i);
    std::vector<QByteArray> keys(std::size_t(m_printWordCount) + 1);
    for (int i = 1; i <= m_printWordCount; ++i) {
        QByteArray key = Cp1252::encode(m_record.word(i));
        for (char &ch : key)
            ch = char(Cp1252::toUpper(std::uint8_t(ch)));
        keys[std::size_t(i)] = key;
    }
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });

    if (replayInVectorMode(c, slot, o, r))
        return;
    int size = int(startSize(slot, o));
    applyFont(c, o, size);
    bool fits = true;
    std::vector<bool> printable;
    const auto geometry = [&]() {
        // Word columns are equal shares of the width after one indent, with no number column.
        g.indent = c.textWidth(QStringLiteral("9")) / 4;
        g.columnWidth = (r.width() - g.indent) / columns;
        g.linesPerColumn = std::max(1, int(std::lround(r.height() / std::max(c.fontHeight(), 1e-9))));
    };
    const auto test = [&]() {
        geometry();
        fits = true;
        g.wordsThatFit = 0;
        printable.assign(order.size(), true);
        int line = 1;
        int column = 1;
        for (std::size_t k = 0; k < order.size(); ++k) {
            // A word wider than its column fails Make It Fit at once. Otherwise it is marked
            // unprintable, and its line stays blank.
            if (c.textWidth(m_record.word(order[k]).trimmed()) > g.columnWidth) {
                if (o.makeItFit()) {
                    fits = false;
                    return;
                }
                printable[k] = false;
            }
            if (++line > g.linesPerColumn) {
                line = 1;
                if (++column > columns) {
                    // The drawing then prints only the first wordsThatFit words in sorted order.
                    g.wordsThatFit = int(k);
                    fits = false;
                    return;
                }
            }
        }
    };
    size = shrinkToFit(c, o, size, fits, test, geometry);
    m_workingFont[std::size_t(slot)] = size;
    if (!fits)
        m_job.wordsOverflow = true;

    const double lineHeight = r.height() / g.linesPerColumn;
    m_placed[std::size_t(slot)] = {r.top, lineHeight, {}};
    const std::size_t count = fits ? order.size() : std::size_t(std::max(g.wordsThatFit, 0));
    int line = 1;
    int column = 1;
    for (std::size_t k = 0; k < count && k < order.size(); ++k) {
        // The drawing moves to the next column before printing, while the test counts a line after
        // each word.
        if (line > g.linesPerColumn) {
            ++column;
            line = 1;
        }
        // An unprintable word keeps its line but prints as empty text, so the words after it stay
        // in place.
        const QString word = printable.size() > k && printable[k] ? m_record.word(order[k]).trimmed() : QString();
        const double x = r.left + g.indent + (column - 1) * g.columnWidth;
        c.printAt(word, x, baselineOf(r.top, lineHeight, line));
        place(slot, {word, x, line, 1, false, 0});
        ++line;
    }
    drawBorder(c, o, r);
}

} // namespace gw
