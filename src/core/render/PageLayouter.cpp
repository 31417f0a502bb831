/*
 * Lays out one printed page of a puzzle by measuring on a canvas without drawing. beginPage sets
 * the paper from the layout, derives the scale from layout pixels to device pixels, finds the last
 * entry to print and loads the pictures of Image objects with their messages. layOut then walks
 * the layout slots in order, turns each object's bounds into a device rectangle and, by kind and
 * print options, places title lines, grid numbers and letters, lists and text blocks into
 * PlacedObjects, shrinking fonts under Make It Fit. The PageResult gathers the placements and the
 * overflow flags that overflowWarnings turns into messages, and layOut relies on the scale and
 * word count beginPage stored in it.
 */
#include "core/render/PageLayouter.h"

#include "core/layout/PaperSizes.h"
#include "core/render/PrintJob.h"
#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// The length of the line break at `i`: CR LF, or a lone LF (what a text
// box gives) or CR; 0 when there is none.
qsizetype lineBreakAt(const QString &text, qsizetype i)
{
    // Past the end there is no break, so callers may probe one beyond the last character.
    if (i >= text.size())
        return 0;
    // CR LF counts as one two-character break so that it never makes an empty line between.
    if (text.at(i) == u'\r')
        return i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
    return text.at(i) == u'\n' ? 1 : 0;
}

// Cuts a text block into tokens: an optional leading line break, the
// spaces after it, then a run of other characters up to the next space or
// line break. A token of a blank line is its line break alone.
std::vector<QString> tokens(const QString &text)
{
    // Example: "ab  cd\r\nx" gives "ab", "  cd" and "\r\nx"; "\r\n\r\n" gives two tokens "\r\n".
    // Every pass consumes at least one character, so the loop ends.
    std::vector<QString> out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        i += lineBreakAt(text, i);
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        while (i < text.size() && text.at(i) != u' ' && lineBreakAt(text, i) == 0)
            ++i;
        out.push_back(text.mid(start, i - start));
    }
    return out;
}

// A token that begins a new line.
bool startsWithLineBreak(const QString &token) { return lineBreakAt(token, 0) > 0; }

// Strips spaces, tabs and control characters (all code units up to 0x20) from both ends, including
// the break characters a token carries, then keeps at most 255 characters.
QString trimmedLine(const QString &s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a).unicode() <= 0x20)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 0x20)
        --b;
    return s.mid(a, b - a).left(255);
}

} // namespace

// Only the face, size and styles are set; colour and transparency are left as they were on the
// canvas.
void PageLayouter::applyFont(PageCanvas &c, const LayoutObject &o, double size)
{
    const LayoutFont f = o.font();
    c.setFontName(f.name);
    c.setFontSize(size);
    c.setBold(f.bold);
    c.setItalic(f.italic);
    c.setUnderline(f.underline);
    c.setStrikeOut(f.strikeOut);
}

// Example: a stored 0 becomes 1.
int PageLayouter::startSize(const LayoutObject &o)
{
    // A stored size is taken within what a page can show; a hostile 32767
    // would otherwise make the shrinking loops run for a long time.
    return std::clamp<int>(o.font().size, 1, MaxFontPoints);
}

// Only one word-list message is given, the most specific that applies: too wide even at the
// smallest size, then smallest size reached, then the general one.
QStringList PageResult::overflowWarnings() const
{
    const QString tail = QStringLiteral(" or select the \"Make It Fit\" attribute for the ");
    QStringList out;
    if (cluesOverflow)
        out << QStringLiteral("Puzzle Clues would not fit in allocated space.  You will need to change the alotted "
                              "clue space on the page layout, change the font size for the clues")
                + tail + QStringLiteral("clue fonts.");
    if (wordsOverflow && wordsAtSmallestSize && wordTooWide)
        out << QStringLiteral("Puzzle Words would not fit in allocated space.  A word is wider than its column even "
                              "in the smallest font size.  You will need to widen the word space on the page layout "
                              "or give it fewer columns.");
    else if (wordsOverflow && wordsAtSmallestSize)
        out << QStringLiteral("Puzzle Words would not fit in allocated space even in the smallest font size.  You "
                              "will need to enlarge the word space on the page layout.");
    else if (wordsOverflow)
        out << QStringLiteral("Puzzle Words would not fit in allocated space.  You will need to change the alotted "
                              "word space on the page layout, change the font size for the words")
                + tail + QStringLiteral("puzzle words.");
    // One message covers every text object, however many of them overflowed.
    if (std::any_of(textOverflow.begin(), textOverflow.end(), [](bool b) { return b; }))
        out << QStringLiteral("Text would not fit in allocated space.  You will need to change the alotted text "
                              "space on the page layout, change the font size for the text")
                + tail + QStringLiteral("text object.");
    return out;
}

// Linear search by slot; a slot that layOut skipped (print part off, or a kind not drawn) gives
// nullptr, and fontSize then gives 0.
const PlacedObject *PageResult::placed(int slot) const
{
    for (const PlacedObject &p : objects) {
        if (p.slot == slot)
            return &p;
    }
    return nullptr;
}

int PageResult::fontSize(int slot) const
{
    const PlacedObject *p = placed(slot);
    return p ? p->fontSize : 0;
}

PageLayouter::PageLayouter(const PrintJob &job)
    : m_job(job)
{
}

// An unknown paper name is taken as a custom size.
PaperSpec PaperSpec::of(const PageLayout &layout)
{
    PaperSpec paper;
    const QString name = layout.paperName();
    const PaperSize *standard = PaperSizes::byName(name);
    paper.code = standard ? standard->code : PaperSizes::CustomCode;
    // A custom layout kept in centimetres is converted for the printer,
    // which takes inches.
    const double unit = layout.useInches() ? 1.0 : 2.54;
    // Example: 21.59 cm becomes 8.5 inches.
    paper.widthInches = layout.pageWidth() / unit;
    paper.heightInches = layout.pageHeight() / unit;
    // A size that is not finite, not positive or over 100 inches falls back to 8.5 by 11.
    if (!std::isfinite(paper.widthInches) || paper.widthInches <= 0 || paper.widthInches > 100)
        paper.widthInches = 8.5;
    if (!std::isfinite(paper.heightInches) || paper.heightInches <= 0 || paper.heightInches > 100)
        paper.heightInches = 11;
    paper.landscape = !layout.portrait();
    return paper;
}

// For an unknown code the outputs are left untouched and false is returned.
bool PaperSpec::standardSize(int code, double &widthInches, double &heightInches)
{
    const PaperSize *p = PaperSizes::byCode(code);
    if (!p)
        return false;
    widthInches = p->widthInches();
    heightInches = p->heightInches();
    return true;
}

QPageSize PaperSpec::pageSize(int code, double widthInches, double heightInches)
{
    // A table size is given in its own unit (centimetres scaled to millimetres) and matched
    // fuzzily, so Qt can pick its named size.
    if (const PaperSize *p = PaperSizes::byCode(code)) {
        // The nearest named size within a fraction of a millimetre, which
        // is the table's size itself.
        const double toUnit = p->inches ? 1 : 10; // centimetres to millimetres
        return QPageSize(QSizeF(p->width * toUnit, p->height * toUnit),
            p->inches ? QPageSize::Inch : QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    }
    // A custom size is passed in inches as it stands.
    return QPageSize(QSizeF(widthInches, heightInches), QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QSizeF PaperSpec::pageInches() const
{
    double width = widthInches;
    double height = heightInches;
    // For a standard code the table's size replaces the stored one; an unknown code keeps the
    // stored size. Landscape then swaps width and height.
    if (code != 256)
        standardSize(code, width, height);
    return landscape ? QSizeF(height, width) : QSizeF(width, height);
}

PageResult PageLayouter::beginPage(PageCanvas &canvas) const
{
    PageResult page;
    const PuzzleRecord &record = m_job.record();
    const PageLayout layout = record.pageLayout();
    page.paper = PaperSpec::of(layout);
    canvas.setPaper(page.paper.code, page.paper.widthInches, page.paper.heightInches, page.paper.landscape);

    page.pageWidth = canvas.devicePageWidth();
    page.pageHeight = canvas.devicePageHeight();
    const double W = page.pageWidth;
    const double H = page.pageHeight;
    // Trailing unused entries are dropped from the count: with 10 used and entries 9 and 10
    // unused, 8 are printed; it can reach 0.
    page.printWordCount = record.usedWordCount();
    while (page.printWordCount >= 1 && !record.used(page.printWordCount))
        --page.printWordCount;
    // A layout axis of zero pixels gives no scale on that axis.
    const double sx = layout.pageWidthPx() > 0 ? W / layout.pageWidthPx() : 0;
    const double sy = layout.pageHeightPx() > 0 ? H / layout.pageHeightPx() : 0;
    // The smaller axis scale keeps the layout's proportions: 816 layout pixels on a 5100-pixel
    // page give 6.25. With one axis missing, the larger of the other and 1 is taken, and 1 with
    // both missing.
    page.pageScale = (sx > 0 && sy > 0) ? std::min(sx, sy) : std::max({sx, sy, 1.0});

    bool anyNotFound = false;
    bool anyWarned = false;
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        if (o.kind() != ObjKind::Image)
            continue;
        // Pictures are kept by slot for the painter.
        LayoutImage &image = page.images[std::size_t(slot)];
        image = LayoutImage::load(o.imagePath(), m_job.pictureFolder, !m_job.warnedOnce());
        anyNotFound = anyNotFound || image.notFound;
        anyWarned = anyWarned || image.warned;
        if (image.warned)
            page.messages << image.warning;
    }
    // One general warning is added only when a picture was missing, none gave its own warning and
    // the job had not warned before.
    if (anyNotFound && !anyWarned && !m_job.warnedOnce())
        page.messages << LayoutImage::missingImagesWarning();
    return page;
}

void PageLayouter::layOut(PageCanvas &canvas, PageResult &page) const
{
    const PrintOptions &options = m_job.options;
    const PuzzleRecord &record = m_job.record();
    const PageLayout layout = record.pageLayout();
    // Everything layOut sets is reset first, so it can be run again on the same page.
    page.objects.clear();
    page.cluesOverflow = page.wordsOverflow = page.wordsAtSmallestSize = page.wordTooWide = false;
    page.textOverflow.fill(false);
    int textObjects = 0;
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        PlacedObject p;
        p.slot = slot;
        p.object = layout.object(slot);
        p.rect = objectRect(page, p.object);
        const ObjKind kind = p.object.kind();
        // A case that continues leaves the object out of the page; one that breaks adds it.
        switch (kind) {
        case ObjKind::Title:
            if (!options.printTitle)
                continue;
            placeTextLine(canvas, p, record.title());
            break;
        case ObjKind::Puzzle:
            if (!options.printBody)
                continue;
            placeGrid(canvas, page, p);
            break;
        case ObjKind::DownHeader:
        case ObjKind::AcrossHeader:
            if (!options.printClues)
                continue;
            placeTextLine(canvas, p, kind == ObjKind::DownHeader ? m_job.downLabel : m_job.acrossLabel);
            break;
        case ObjKind::DownClues:
        case ObjKind::AcrossClues:
            if (!options.printClues)
                continue;
            placeClueList(canvas, page, p, kind == ObjKind::DownClues);
            page.cluesOverflow = page.cluesOverflow || !p.fits;
            break;
        case ObjKind::WordList:
            if (!options.printWords)
                continue;
            placeWordList(canvas, page, p);
            // A later word list that overflows overwrites the flags of an earlier one.
            if (!p.fits) {
                page.wordsOverflow = true;
                // With Make It Fit on, an overflow means the size already went down as far as it
                // could.
                page.wordsAtSmallestSize = p.object.makeItFit();
                page.wordTooWide = p.wordTooWide;
            }
            break;
        case ObjKind::BonusQuestion:
            if (!options.printBonus || record.bonusQuestion().isEmpty())
                continue;
            placeTextLine(canvas, p, record.bonusQuestion());
            break;
        case ObjKind::CombinedClues:
            if (!options.printClues)
                continue;
            placeCombinedClues(canvas, page, p);
            page.cluesOverflow = page.cluesOverflow || !p.fits;
            break;
        case ObjKind::Text:
            // Text objects are counted in slot order; only the first 21 have an overflow flag.
            ++textObjects;
            if (!placeTextBlock(canvas, p) && textObjects <= 21)
                page.textOverflow[std::size_t(textObjects - 1)] = true;
            break;
        case ObjKind::Image:
        case ObjKind::Rectangle:
        case ObjKind::Circle:
            break; // pictures and shapes: their rectangle is all
        default:
            continue; // not a kind we draw
        }
        page.objects.push_back(std::move(p));
    }
}

// Layout pixels times the page scale give device pixels.
PageRect PageLayouter::objectRect(const PageResult &page, const LayoutObject &o) const
{
    const LayoutRect b = o.bounds();
    const double s = page.pageScale;
    return {b.left * s, b.top * s, b.right * s, b.bottom * s};
}

// One line, never wrapped; with Make It Fit the size drops one point at a time while the text is
// as wide or as tall as the box, down to 2.
void PageLayouter::placeTextLine(PageCanvas &c, PlacedObject &p, const QString &text) const
{
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    int size = startSize(o);
    applyFont(c, o, size);
    if (o.makeItFit()) {
        while ((c.textWidth(text) >= r.width() || c.fontHeight() >= r.height()) && size > 2) {
            --size;
            c.setFontSize(size);
        }
    }
    p.fontSize = size;
    const double textWidth = c.textWidth(text);
    double x = r.left;
    // Alignment 2 centres, 3 aligns right, anything else aligns left.
    if (o.textAlign() == 2)
        x = r.left + (r.width() - textWidth) / 2;
    else if (o.textAlign() == 3)
        x = r.left + r.width() - textWidth;
    // Centres the glyphs vertically: in a box from 0 to 100 with ascent 30 and descent 10, the
    // baseline is 50 + 10 = 60.
    const double baseline = r.bottom - r.height() / 2 + (c.fontAscent() - c.fontDescent()) / 2;
    p.lines.push_back({text, x, baseline});
}

void PageLayouter::placeGrid(PageCanvas &c, const PageResult &page, PlacedObject &p) const
{
    const PuzzleRecord &record = m_job.record();
    const PrintOptions &options = m_job.options;
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    GridPlacement &g = p.grid;
    const int cols = g.columns = record.usedGridWidth();
    const int rows = g.rows = record.usedGridHeight();
    // Cells are made square at the smaller of the two sizes and the grid centred along the other
    // axis: 300 by 200 pixels with 10 by 10 cells gives cells of 20 and a left offset of 50.
    double cw = cols < 1 ? r.width() : r.width() / cols;
    double ch = rows < 1 ? r.height() : r.height() / rows;
    g.left = r.left;
    g.top = r.top;
    if (cw < ch) {
        ch = cw;
        g.top += (r.height() - ch * rows) / 2;
    } else if (ch < cw) {
        cw = ch;
        g.left += (r.width() - cw * cols) / 2;
    }
    g.cellWidth = cw;
    g.cellHeight = ch;
    const auto x0 = [&](int col) { return g.left + (col - 1) * cw; };
    const auto y0 = [&](int row) { return g.top + (row - 1) * ch; };
    g.useBoxes = options.useBoxes;
    g.boxColor = std::uint32_t(options.boxColor);

    // Clue numbers, in the number font.
    const LayoutFont nf = o.numFont();
    c.setFontName(nf.name);
    c.setFontSize(std::clamp<int>(nf.size, 1, MaxFontPoints));
    c.setBold(nf.bold);
    c.setItalic(nf.italic);
    c.setUnderline(nf.underline);
    c.setStrikeOut(nf.strikeOut);
    // Numbers sit half a "9" in from a square's left edge.
    const double nineHalf = c.textWidth(QStringLiteral("9")) / 2;
    // The numbers' band at the top of a square, which letters stay below.
    const double numberBand = c.fontHeight();
    for (int i = 1; i <= page.printWordCount; ++i) {
        const int start = record.startCell(i);
        // Cells are numbered row by row, 50 to a row, from 1: start 51 is row 2 column 1, start
        // 100 is row 2 column 50. Starts outside the used grid are skipped.
        const int row = (start + 49) / 50;
        const int col = start % 50 == 0 ? 50 : start % 50;
        if (start < 1 || row > rows || col > cols)
            continue;
        const double x = x0(col) + nineHalf;
        // The baseline leaves a full number line at the square's top.
        const double baseline = y0(row) + (c.fontHeight() - c.fontDescent());
        const QString number = QString::number(record.clueNumber(i));
        if (o.numbersHorizontal()) {
            g.numbers.push_back({number, x, baseline});
        } else {
            for (int k = 0; k < number.size(); ++k)
                g.numbers.push_back({number.mid(k, 1), x, baseline + k * c.fontAscent()});
        }
    }

    // Letters: the text font, shrunk until "W" is narrower than a square
    // and a letter fits below the number band.
    int size = startSize(o);
    applyFont(c, o, size);
    // Letters go no lower than 4 points, unless the object's size starts below 4, when the floor
    // is 1.
    const int floor = size >= 4 ? 4 : 1;
    // This is negative when the number band is taller than a square; the loop then runs to the
    // floor.
    const double letterRoom = ch - numberBand;
    while ((c.textWidth(QStringLiteral("W")) >= cw || c.fontHeight() > letterRoom) && size > floor) {
        --size;
        c.setFontSize(size);
    }
    p.fontSize = size;

    // Indexed by cell number 1 to 2500; index 0 is unused.
    std::array<bool, 2501> &overlay = g.showLetter;
    const auto markEntry = [&](int i, auto &&wanted) {
        // Across entries step one cell, down entries one row of 50; lengths are held to 0 to 50
        // and cells outside the grid are skipped.
        const int step = record.across(i) ? 1 : 50;
        const int length = std::clamp<int>(record.wordLength(i), 0, 50);
        for (int k = 0; k < length; ++k) {
            const int at = record.startCell(i) + step * k;
            if (at >= 1 && at <= 2500 && wanted(record.cell(at)))
                overlay[std::size_t(at)] = true;
        }
    };
    // An answer key shows every letter; otherwise letters come from the selected entries and the
    // chosen letters.
    if (options.answerKey) {
        overlay.fill(true);
    } else {
        if (options.partialAnswer) {
            for (int i = 1; i <= page.printWordCount; ++i) {
                if (m_job.partialSelection[std::size_t(i - 1)])
                    markEntry(i, [](std::uint8_t) { return true; });
            }
        }
        // Chosen letters are compared with the cell bytes in the same encoding and case: the first
        // 25 are encoded as Windows-1252 and upcased.
        const QString letters = options.letters.left(25);
        if (options.partialLetters && !letters.isEmpty()) {
            QByteArray wanted;
            for (const char byte : Cp1252::encode(letters))
                wanted.append(char(upcaseLetter(std::uint8_t(byte))));
            for (int i = 1; i <= page.printWordCount; ++i)
                markEntry(i, [&](std::uint8_t b) { return wanted.contains(char(b)); });
        }
    }
    const QByteArray &separators = m_job.wordSeparators;
    // Separators are shown in every mode, answer key or not.
    if (!separators.isEmpty()) {
        for (int i = 1; i <= page.printWordCount; ++i)
            markEntry(i, [&](std::uint8_t b) { return separators.contains(char(b)); });
    }
    // Cells holding 0 or a space have no letter.
    const auto isLetter = [](std::uint8_t b) { return b != 0 && b != 0x20; };
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            const std::uint8_t b = record.cellAt(row, col);
            if (!isLetter(b) || !overlay[std::size_t(cellIndex(row, col))])
                continue;
            const QString letter(Cp1252::decodeByte(b));
            const double left = x0(col) + (cw - c.textWidth(letter)) / 2;
            // Centres the letter in the room under the number band: with a square 40 tall, a band
            // of 10, a font 20 high and descent 4, the baseline is 10 + 25 - 4 = 31 below the
            // square's top.
            const double baseline = y0(row) + numberBand + (letterRoom + c.fontHeight()) / 2 - c.fontDescent();
            p.lines.push_back({letter, left, baseline});
        }
    }
}

bool PageLayouter::placeTextBlock(PageCanvas &c, PlacedObject &p) const
{
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    const QString text = o.text();
    int size = startSize(o);
    applyFont(c, o, size);

    // Spaces stay at the front of each token, so joining tokens keeps the text's spacing.
    const std::vector<QString> all = tokens(text);
    const auto isBlank = [](const QString &token) { return !startsWithLineBreak(token) && token.trimmed().isEmpty(); };
    // How many of the words from `first` on (up to the next line break,
    // blanks left out) the line takes: the most whose line is no wider than
    // the block. A line only grows wider as words are added, so the count
    // is found by doubling and halving: a few measurements of the line
    // rather than one for every word on it. `next` is the token after them.
    const auto wordsThatFit = [&](const QString &line, std::size_t first, std::size_t &next) {
        std::vector<std::size_t> words;
        std::size_t end = first;
        for (; end < all.size() && !startsWithLineBreak(all[end]); ++end) {
            if (!isBlank(all[end]))
                words.push_back(end);
        }
        const auto fitsWith = [&](std::size_t n) {
            QString longer = line;
            for (std::size_t k = 0; k < n; ++k)
                longer += all[words[k]];
            return c.textWidth(longer) <= r.width();
        };
        // Example with 10 words of which 6 fit: 1, 2 and 4 fit, 8 fails, then 6 fits and 7 fails,
        // six measurements in all. When every word fits, bad starts one past the count so that the
        // halving confirms the last.
        std::size_t good = 0; // fits
        std::size_t bad = words.size() + 1; // does not fit
        for (std::size_t n = 1; n < bad; n *= 2) {
            if (!fitsWith(n)) {
                bad = n;
                break;
            }
            good = n;
        }
        while (bad - good > 1) {
            const std::size_t mid = good + (bad - good) / 2;
            (fitsWith(mid) ? good : bad) = mid;
        }
        // next is the first word left over, blanks before it skipped, or the line break or end
        // that stopped the run.
        next = good < words.size() ? words[good] : end;
        return std::vector<std::size_t>(words.begin(), words.begin() + std::ptrdiff_t(good));
    };

    std::vector<QString> lines;
    bool fits = true;
    // Rebuilds the lines at the canvas's current size; shrinkToFit runs it again after each step
    // down and reads fits through its reference.
    const auto wrap = [&]() {
        lines.clear();
        fits = true;
        // Lines the box holds, rounded to nearest: 100 pixels at 40 a line is 2.5 and counts as 3.
        const int available = int(std::lround(r.height() / std::max(c.fontHeight(), 1e-9)));
        if (!all.empty()) {
            // The first token starts the first line whatever its width.
            QString line = all.front();
            bool stopped = false;
            std::size_t t = 1;
            while (t < all.size()) {
                if (isBlank(all[t])) {
                    ++t;
                    continue; // blanks before a line break or at the end
                }
                if (!startsWithLineBreak(all[t])) {
                    for (const std::size_t word : wordsThatFit(line, t, t))
                        line += all[word];
                    if (t == all.size() || startsWithLineBreak(all[t]))
                        continue; // every word up to the line break fitted
                }
                // A line break, or a word that does not fit: the next line.
                const QString &token = all[t++];
                // A finished line is too wide only when its first word alone is wider than the
                // block.
                if (c.textWidth(line) > r.width()) {
                    fits = false;
                    stopped = true;
                    break;
                }
                lines.push_back(line);
                line = token;
                // A block of a hundred lines or more does not fit; the first
                // hundred are drawn.
                if (lines.size() + 1 == 100) {
                    fits = false;
                    stopped = true;
                    break;
                }
                // A line more than the block holds: it does not fit, and the
                // lines from here on would be cut off.
                if (int(lines.size()) > available) {
                    fits = false;
                    line.clear();
                    stopped = true;
                    break;
                }
            }
            // A line left when the loop stopped is kept unless the height check cleared it.
            if (!line.isEmpty() || !stopped)
                lines.push_back(line);
        }
        // Lines past what the box holds are dropped and the block marked as not fitting.
        if (int(lines.size()) > available) {
            fits = false;
            lines.resize(std::size_t(std::max(available, 0)));
        }
    };
    size = shrinkToFit(c, o, size, fits, wrap);
    p.fontSize = size;
    p.fits = fits;

    const double lineHeight = c.fontHeight();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Trimming drops the leading spaces and break characters tokens carry, so alignment
        // measures only the visible text.
        const QString line = trimmedLine(lines[i]);
        if (line.isEmpty())
            continue; // a blank line keeps its place
        // Lines keep their index, so the position of blank lines is kept.
        const double top = r.top + double(i) * lineHeight;
        // The baseline sits a fifth of a line above the line's bottom: at 50 pixels a line, 40
        // below its top.
        const double baseline = top + lineHeight - lineHeight / 5;
        const double width = c.textWidth(line);
        double x = r.left;
        if (o.textAlign() == 2)
            x = r.left + (r.width() - width) / 2;
        else if (o.textAlign() == 3)
            x = r.left + r.width() - width;
        // No tab stops are set: the parts on either side of a tab run on.
        p.lines.push_back({QString(line).remove(QLatin1Char('\t')), x, baseline});
    }
    return fits;
}

} // namespace gw
