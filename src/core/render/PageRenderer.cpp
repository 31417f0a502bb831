/*
 * Renders a puzzle's page layout straight onto a canvas, measuring, fitting and drawing in one
 * pass, and keeps state shared across the job's pages in PrintJobState. A job runs beginJob
 * (paper, page scale, used word count, images), then drawPage for each page, then endJob, which
 * frees the images and records that warnings were given. drawPage walks the layout's objects in
 * slot order and, as the report options allow, sends each kind to the text line, grid, list, text
 * block, picture or shape routine. Each slot's chosen font size is kept in m_workingFont. A
 * renderer put into vector mode copies a finished run's sizes, placements and scale and takes its
 * starting sizes from them.
 */
#include "core/render/PageRenderer.h"

#include "core/config/Settings.h"
#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Builds one message for each kind of overflow flagged during the job: clues, words, and any text
// block. The shared tail suggesting Make It Fit sits between each message's start and its object
// name. With no flag set, the list is empty.
QStringList PrintJobState::overflowWarnings() const
{
    const QString tail = QStringLiteral(" or select the \"Make It Fit\" attribute for the ");
    QStringList out;
    if (cluesOverflow)
        out << QStringLiteral("Puzzle Clues would not fit in allocated space.  You will need to change the alotted "
                              "clue space on the page layout, change the font size for the clues")
                + tail + QStringLiteral("clue fonts.");
    if (wordsOverflow)
        out << QStringLiteral("Puzzle Words would not fit in allocated space.  You will need to change the alotted "
                              "word space on the page layout, change the font size for the words")
                + tail + QStringLiteral("puzzle words.");
    if (std::any_of(textOverflow.begin(), textOverflow.end(), [](bool b) { return b; }))
        out << QStringLiteral("Text would not fit in allocated space.  You will need to change the alotted text "
                              "space on the page layout, change the font size for the text")
                + tail + QStringLiteral("text object.");
    return out;
}

void PrintJobState::takeLabels(const QString &acrossDefault, const QString &downDefault, const PageLayout &layout)
{
    // The defaults are cut to 25 characters; objects are read in slot order, so the last header or
    // combined list on the layout sets the labels.
    acrossLabel = acrossDefault.left(25);
    downLabel = downDefault.left(25);
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        if (o.kind() == ObjKind::AcrossHeader) {
            acrossLabel = o.text().left(25);
        } else if (o.kind() == ObjKind::DownHeader) {
            downLabel = o.text().left(25);
        } else if (o.kind() == ObjKind::CombinedClues) {
            // A combined list's text is split at its first colon, so "A:B" gives the across label
            // "A" and the down label "B". With no colon the whole text is the across label and the
            // down label is empty.
            const QString text = o.text();
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            acrossLabel = (colon < 0 ? text : text.left(colon)).left(25);
            downLabel = (colon < 0 ? QString() : text.mid(colon + 1)).left(25);
        }
    }
}

RenderOptions RenderOptions::fromSettings(const Settings &s)
{
    RenderOptions o;
    o.useBoxes = s.reports.useBoxes;
    o.boxColor = s.reports.boxColor;
    o.answerKey = s.reports.answerKey;
    o.partialAnswer = s.reports.partialAnswer;
    o.partialLetters = s.reports.partialLetters;
    // The letters to reveal are cut to 25 characters.
    o.letters = s.reports.letters.left(25);
    o.printTitle = s.reports.printTitle;
    o.printBody = s.reports.printBody;
    o.printClues = s.reports.printClues;
    o.printWords = s.reports.printWords;
    o.printBonus = s.reports.printBonus;
    o.sepDash = s.puzzleOptions.wordSepDash;
    o.sepSlash = s.puzzleOptions.wordSepSlash;
    o.sepPlus = s.puzzleOptions.wordSepPlus;
    o.sepStar = s.puzzleOptions.wordSepStar;
    o.sepOther = s.puzzleOptions.wordSepOther;
    // An empty separator setting falls back to a space; otherwise only its first character is
    // used.
    o.sepChar = s.puzzleOptions.wordSepChar.isEmpty() ? QLatin1Char(' ') : s.puzzleOptions.wordSepChar.front();
    o.puzzleFilesDir = s.filePaths.puzzleFilesDir;
    return o;
}

// Uses the same colour coding as the painter: one reserved value is transparent, a full top byte
// is black, and the low three bytes are red, green and blue.
QColor PageRenderer::toColor(std::uint32_t c)
{
    if (c == 0x1FFFFFFFu)
        return Qt::transparent;
    if ((c & 0xFF000000u) == 0xFF000000u)
        return Qt::black; // the system's text colours
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

PageRenderer::PageRenderer(const PuzzleRecord &working, const RenderOptions &options, PrintJobState &job)
    : m_record(working)
    , m_options(options)
    , m_job(job)
{
}

// Copies every per-slot result of the earlier run: sizes, placements, list geometry, scale and
// word count. beginJob then returns at once, so these copied values are what drawing uses.
void PageRenderer::setVectorMode(const PageRenderer &lastRun)
{
    m_vector = true;
    m_workingFont = lastRun.m_workingFont;
    m_lastFit = lastRun.m_lastFit;
    m_placed = lastRun.m_placed;
    listGeometry = lastRun.listGeometry;
    m_pageScale = lastRun.m_pageScale;
    m_printWordCount = lastRun.m_printWordCount;
}

double PageRenderer::startSize(int slot, const LayoutObject &o) const
{
    // In vector mode a slot starts two points below the size the earlier run chose, and never
    // below 1: 12 becomes 10.
    if (m_vector)
        return std::max(1, m_workingFont[std::size_t(slot)] - 2);
    // A stored size is taken within what a page can show; a hostile 32767
    // would otherwise make the shrinking loops run for a long time.
    return std::clamp<int>(o.font().size, 1, MaxFontPoints);
}

// Redraws a slot's stored lines without wrapping them again. Each line's top is the stored top
// plus (line − 1) stored line heights. Header lines are framed and centred between x and right.
// Lines with align 2 or 3 are re-centred or right-aligned against the rectangle using the current
// font's widths, and baselines sit one current ascent below the top.
void PageRenderer::replayPlaced(PageCanvas &c, int slot, const LayoutObject &o, const Rect &r) const
{
    const PlacedObject &p = m_placed[std::size_t(slot)];
    for (const PlacedLine &line : p.lines) {
        const double top = p.top + (line.line - 1) * p.lineHeight;
        if (line.headerBox) {
            c.setPen(toColor(o.font().color), 1);
            c.frameRect(line.x, top, line.right, top + p.lineHeight);
            c.printAt(line.text, line.x + (line.right - line.x - c.textWidth(line.text)) / 2, top + c.fontAscent());
            continue;
        }
        double x = line.x;
        if (line.align == 2)
            x = r.left + (r.width() - c.textWidth(line.text)) / 2;
        else if (line.align == 3)
            x = r.left + r.width() - c.textWidth(line.text);
        c.printAt(line.text, x, top + c.fontAscent());
    }
    drawBorder(c, o, r);
}

int PageRenderer::workingFontSize(int slot) const
{
    // Only slots 1..20 have a size; any other slot reads as 0.
    return slot >= 1 && slot <= 20 ? m_workingFont[std::size_t(slot)] : 0;
}

PageRenderer::Rect PageRenderer::objectRect(const LayoutObject &o) const
{
    const LayoutRect b = o.bounds();
    // Layout units are scaled by the single m_pageScale, so proportions are kept on both axes.
    return {b.left * m_pageScale, b.top * m_pageScale, b.right * m_pageScale, b.bottom * m_pageScale};
}

void PageRenderer::applyFont(PageCanvas &c, const LayoutObject &o, double size) const
{
    const LayoutFont f = o.font();
    c.setFontName(f.name);
    c.setFontSize(size);
    c.setFontColor(toColor(f.color));
    c.setBold(f.bold);
    c.setItalic(f.italic);
    c.setUnderline(f.underline);
    c.setStrikeOut(f.strikeOut);
    c.setTransparent(o.transparent());
}

void PageRenderer::drawBorder(PageCanvas &c, const LayoutObject &o, const Rect &r) const
{
    if (!o.useBorder())
        return;
    c.setPen(toColor(o.borderColor()), 1);
    const int width = std::clamp<int>(o.borderWidth(), 0, 50);
    // Ring k lies k device units outside the rounded rectangle; the width is clamped to 0..50
    // rings.
    for (int k = 0; k < width; ++k)
        c.frameRect(std::round(r.left) - k, std::round(r.top) - k, std::round(r.right) + k, std::round(r.bottom) + k);
}

void PageRenderer::beginJob(PageCanvas &canvas)
{
    if (m_vector)
        return; // the page and its results come from the run being exported
    const PageLayout layout = m_record.pageLayout();
    const QString paper = layout.paperName();
    // Known paper names map to their codes; any other name keeps 256 and relies on the width and
    // height passed with it.
    static const std::pair<const char *, int> codes[]
        = {{"Letter", 1}, {"Legal", 5}, {"A4", 9}, {"A5", 11}, {"B5", 13}, {"Executive", 7}};
    int code = 256;
    for (const auto &[name, value] : codes) {
        if (paper == QLatin1String(name))
            code = value;
    }
    // A custom layout kept in centimetres is converted for the printer,
    // which takes inches.
    const double unit = layout.useInches() ? 1.0 : 2.54;
    double width = layout.pageWidth() / unit;
    double height = layout.pageHeight() / unit;
    // A size that is not finite or lies outside (0, 100] inches falls back to 8.5 × 11.
    if (!std::isfinite(width) || width <= 0 || width > 100)
        width = 8.5;
    if (!std::isfinite(height) || height <= 0 || height > 100)
        height = 11;
    canvas.setPaper(code, width, height, !layout.portrait());

    const double W = canvas.devicePageWidth();
    const double H = canvas.devicePageHeight();
    // Trailing unused entries are dropped from the count: with 10 entries of which 9 and 10 are
    // unused, it becomes 8; it can reach 0.
    m_printWordCount = m_record.usedWordCount();
    while (m_printWordCount >= 1 && !m_record.used(m_printWordCount))
        --m_printWordCount;
    // Both axes take the smaller device-to-layout ratio, so the whole layout fits the page. With
    // one pixel size missing, the result is the larger of the other ratio and 1.0, so such a page
    // is never scaled below 1.
    const double sx = layout.pageWidthPx() > 0 ? W / layout.pageWidthPx() : 0;
    const double sy = layout.pageHeightPx() > 0 ? H / layout.pageHeightPx() : 0;
    m_pageScale = (sx > 0 && sy > 0) ? std::min(sx, sy) : std::max({sx, sy, 1.0});
    m_textObjectCounter = 0;

    bool anyNotFound = false;
    bool anyWarned = false;
    // Each image object's file is loaded into its slot; a per-image warning is asked for only
    // until the job has warned once.
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        if (o.kind() != ObjKind::Image)
            continue;
        LayoutImage &image = m_images[std::size_t(slot)];
        image = LayoutImage::load(o.imagePath(), m_options.puzzleFilesDir, !m_job.warnedOnce);
        anyNotFound = anyNotFound || image.notFound;
        anyWarned = anyWarned || image.warned;
        if (image.warned)
            m_messages << image.warning;
    }
    // When some image is missing and no specific warning was given, one general warning stands for
    // them all.
    if (anyNotFound && !anyWarned && !m_job.warnedOnce)
        m_messages << LayoutImage::missingImagesWarning();
}

void PageRenderer::drawPage(PageCanvas &canvas)
{
    PageLayout layout = m_record.pageLayout();
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        switch (o.kindValue()) {
        // Objects are drawn in slot order, each only when its print option is on. Kinds 3 and 4
        // print the down and across labels in a normal run, but the object's own text in vector
        // mode.
        case 1:
            if (m_options.printTitle)
                drawTextLine(canvas, slot, m_record.title());
            break;
        case 2:
            if (m_options.printBody)
                drawGrid(canvas, slot);
            break;
        case 3:
            if (m_options.printClues)
                drawTextLine(canvas, slot, m_vector ? o.text() : m_job.downLabel);
            break;
        case 4:
            if (m_options.printClues)
                drawTextLine(canvas, slot, m_vector ? o.text() : m_job.acrossLabel);
            break;
        case 5:
        case 6:
            // Kind 5 and kind 6 share one routine; its flag is true only for kind 5.
            if (m_options.printClues)
                drawClueList(canvas, slot, o.kindValue() == 5);
            break;
        case 7:
            if (m_options.printWords)
                drawWordList(canvas, slot);
            break;
        case 8:
            if (m_options.printBonus && !m_record.bonusQuestion().isEmpty())
                drawTextLine(canvas, slot, m_record.bonusQuestion());
            break;
        case 9:
            if (m_options.printClues)
                drawCombinedClues(canvas, slot);
            break;
        case 10:
            drawTextBlock(canvas, slot);
            break;
        case 11:
            if (!m_vector) // pictures are not part of a vector page
                drawPicture(canvas, slot);
            break;
        case 12:
        case 13:
            drawShape(canvas, slot);
            break;
        default:
            break; // not a kind we draw
        }
    }
}

void PageRenderer::endJob()
{
    // Images are released at the job's end, and later jobs with the same state no longer repeat
    // warnings.
    for (LayoutImage &image : m_images)
        image = LayoutImage();
    m_job.warnedOnce = true;
}

void PageRenderer::drawTextLine(PageCanvas &c, int slot, const QString &text)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    int size = int(startSize(slot, o));
    applyFont(c, o, size);
    if (o.makeItFit() && !m_vector) {
        // Make It Fit drops one point at a time while the text is as wide as the rectangle, or the
        // line as high, stopping at 2 points.
        while ((c.textWidth(text) >= r.width() || c.fontHeight() >= r.height()) && size > 2) {
            --size;
            c.setFontSize(size);
        }
    }
    // Only a normal run records the size, so a vector run keeps the sizes it copied.
    if (!m_vector)
        m_workingFont[std::size_t(slot)] = size;
    const double textWidth = c.textWidth(text);
    double x = r.left;
    if (o.textAlign() == 2)
        x = r.left + (r.width() - textWidth) / 2;
    else if (o.textAlign() == 3)
        x = r.left + r.width() - textWidth;
    // The baseline centres the text: the rectangle's middle plus half of ascent minus descent.
    const double baseline = r.bottom - r.height() / 2 + (c.fontAscent() - c.fontDescent()) / 2;
    c.printAt(text, x, baseline);
    drawBorder(c, o, r);
}

void PageRenderer::drawGrid(PageCanvas &c, int slot)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const int cols = m_record.usedGridWidth();
    const int rows = m_record.usedGridHeight();
    // Squares are made square from the smaller of the two cell sizes and centred along the other
    // axis. A 300 × 200 rectangle with 10 columns and 5 rows gives cw 30 and ch 40; ch becomes 30
    // and the grid moves down by (200 − 150) / 2 = 25.
    double cw = cols < 1 ? r.width() : r.width() / cols;
    double ch = rows < 1 ? r.height() : r.height() / rows;
    double gridLeft = r.left;
    double gridTop = r.top;
    if (cw < ch) {
        ch = cw;
        gridTop += (r.height() - ch * rows) / 2;
    } else if (ch < cw) {
        cw = ch;
        gridLeft += (r.width() - cw * cols) / 2;
    }
    const auto x0 = [&](int col) { return gridLeft + (col - 1) * cw; };
    const auto y0 = [&](int row) { return gridTop + (row - 1) * ch; };
    // Squares outside the used area read as 0, so edge and neighbour tests never read outside it.
    const auto cell = [&](int row, int col) -> std::uint8_t {
        return (row >= 1 && row <= rows && col >= 1 && col <= cols) ? m_record.cellAt(row, col) : 0;
    };
    const auto isLetter = [](std::uint8_t b) { return b != 0 && b != 0x20; };

    // Box squares, holding 0x20, are filled first, then the letter squares are filled with the
    // block colour and framed.
    if (m_options.useBoxes) {
        const QColor box = toColor(std::uint32_t(m_options.boxColor));
        c.setBrush(box);
        c.setPen(box, 1);
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= cols; ++col) {
                if (cell(row, col) != 0x20)
                    continue;
                c.fillRect(x0(col), y0(row), x0(col) + cw, y0(row) + ch);
                // The fill leaves the right and bottom edge pixels: close
                // them where no neighbouring square does.
                if (col == cols || cell(row, col + 1) == 0) {
                    c.moveTo(x0(col) + cw, y0(row));
                    c.lineTo(x0(col) + cw, y0(row) + ch);
                }
                if (row == rows || cell(row + 1, col) == 0) {
                    c.moveTo(x0(col), y0(row) + ch);
                    c.lineTo(x0(col) + cw, y0(row) + ch);
                }
            }
        }
    }
    c.setBrush(toColor(o.blockColor()));
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            if (isLetter(cell(row, col)))
                c.fillRect(x0(col), y0(row), x0(col) + cw, y0(row) + ch);
        }
    }
    c.setPen(toColor(o.lineColor()), 1);
    const int lineWidth = std::clamp<int>(o.lineWidth(), 0, 50);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            if (!isLetter(cell(row, col)))
                continue;
            // Lines of width 2 or more are drawn as frames stepped one device unit inwards,
            // staying inside the square.
            if (lineWidth < 2) {
                c.frameRect(x0(col), y0(row), x0(col) + cw, y0(row) + ch);
            } else {
                for (int k = 0; k < lineWidth; ++k)
                    c.frameRect(x0(col) + k, y0(row) + k, x0(col) + cw - k, y0(row) + ch - k);
            }
        }
    }

    // Clue numbers, in the number font.
    const LayoutFont nf = o.numFont();
    c.setFontName(nf.name);
    c.setFontSize(std::clamp<int>(nf.size, 1, MaxFontPoints));
    c.setFontColor(toColor(nf.color));
    c.setBold(nf.bold);
    c.setItalic(nf.italic);
    c.setUnderline(nf.underline);
    c.setStrikeOut(nf.strikeOut);
    c.setTransparent(true);
    // Numbers sit half the width of a "9" to the right of the square's left edge.
    const double nineHalf = c.textWidth(QStringLiteral("9")) / 2;
    for (int i = 1; i <= m_printWordCount; ++i) {
        const int start = m_record.startCell(i);
        // Start cells count row by row, 50 to a row: start 101 gives row 3, column 1, and start
        // 150 gives row 3, column 50.
        const int row = (start + 49) / 50;
        const int col = start % 50 == 0 ? 50 : start % 50;
        // Entries starting outside the used area, or with a start below 1, get no number.
        if (start < 1 || row > rows || col > cols)
            continue;
        const double x = x0(col) + nineHalf;
        const double baseline = y0(row) + (c.fontHeight() - c.fontDescent());
        const QString number = QString::number(m_record.clueNumber(i));
        // Vertical numbers print one digit per step below the last: one ascent in a normal run,
        // one font height in vector mode.
        if (o.numbersHorizontal()) {
            c.printAt(number, x, baseline);
        } else {
            for (int k = 0; k < number.size(); ++k)
                c.printAt(number.mid(k, 1), x, baseline + k * (m_vector ? c.fontHeight() : c.fontAscent()));
        }
    }

    // Letters: the text font, shrunk until "W" is narrower than a square.
    int size = int(startSize(slot, o));
    applyFont(c, o, size);
    c.setTransparent(true);
    // The letter font shrinks until "W" is narrower than a square, down to 4 points, or down to 1
    // when it starts below 4.
    const int floor = size >= 4 ? 4 : 1;
    while (!m_vector && c.textWidth(QStringLiteral("W")) >= cw && size > floor) {
        --size;
        c.setFontSize(size);
    }
    if (!m_vector)
        m_workingFont[std::size_t(slot)] = size;

    // The overlay is indexed by cell number 1..2500; only letter squares marked in it get their
    // letter printed.
    std::array<bool, 2501> overlay{};
    // Marks the cells of entry i that pass `wanted`. It steps 1 for an across entry and 50 for a
    // down entry, clamps the length to 0..50, and skips cells past 2500.
    const auto markEntry = [&](int i, auto &&wanted) {
        const int step = m_record.across(i) ? 1 : 50;
        const int length = std::clamp<int>(m_record.wordLength(i), 0, 50);
        for (int k = 0; k < length; ++k) {
            const int p = m_record.startCell(i) + step * k;
            if (p >= 1 && p <= 2500 && wanted(m_record.cell(p)))
                overlay[std::size_t(p)] = true;
        }
    };
    // An answer key reveals every square. Otherwise it reveals the selected entries' squares and
    // the squares holding any of the chosen letters.
    if (m_options.answerKey) {
        overlay.fill(true);
    } else {
        if (m_options.partialAnswer) {
            for (int i = 1; i <= m_printWordCount; ++i) {
                if (m_job.partialSelection[std::size_t(i - 1)])
                    markEntry(i, [](std::uint8_t) { return true; });
            }
        }
        if (m_options.partialLetters && !m_options.letters.isEmpty()) {
            QByteArray wanted;
            // The chosen letters are encoded and upper-cased the same way as the grid bytes, so a
            // byte-for-byte test matches them.
            for (const char ch : Cp1252::encode(m_options.letters))
                wanted.append(char(upcaseLetter(std::uint8_t(ch))));
            for (int i = 1; i <= m_printWordCount; ++i)
                markEntry(i, [&](std::uint8_t b) { return wanted.contains(char(b)); });
        }
    }
    QByteArray separators;
    if (m_options.sepDash)
        separators += '-';
    if (m_options.sepSlash)
        separators += '/';
    if (m_options.sepPlus)
        separators += '+';
    if (m_options.sepStar)
        separators += '*';
    if (m_options.sepOther)
        separators += char(Cp1252::encodeChar(m_options.sepChar));
    // Separator characters are revealed in every entry whatever the answer options, so word breaks
    // stay visible.
    if (!separators.isEmpty()) {
        for (int i = 1; i <= m_printWordCount; ++i)
            markEntry(i, [&](std::uint8_t b) { return separators.contains(char(b)); });
    }
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            const std::uint8_t b = cell(row, col);
            if (!isLetter(b) || !overlay[std::size_t(cellIndex(row, col))])
                continue;
            const QString letter(Cp1252::decodeByte(b));
            const double left = x0(col) + (cw - c.textWidth(letter)) / 2;
            // Each letter is centred horizontally in its square and placed vertically so its font
            // height is centred in the square.
            const double baseline = y0(row) + ch - (ch - c.fontHeight()) / 2 - c.fontDescent();
            c.printAt(letter, left, baseline);
        }
    }
}

namespace {

// Cuts a text block into tokens: an optional leading line break, the
// spaces after it, then a run of other characters up to the next space or
// line break.
std::vector<QString> tokens(const QString &text)
{
    // "ab cd\r\nef" gives "ab", " cd" and "\r\nef": a token keeps its leading line break and
    // spaces, so joining the tokens gives back the text.
    std::vector<QString> out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        if (text.mid(i, 2) == QLatin1String("\r\n"))
            i += 2;
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        while (i < text.size() && text.at(i) != u' ' && text.at(i) != u'\r' && text.at(i) != u'\n')
            ++i;
        // Nothing was consumed when the text at i is a CR or LF that does not start a CRLF pair;
        // it is taken alone so the loop always advances.
        if (i == start)
            ++i; // a lone CR or LF: a token of its own
        out.push_back(text.mid(start, i - start));
    }
    return out;
}

// Drops characters up to 0x20 at both ends, then keeps at most 255 characters.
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

void PageRenderer::drawTextBlock(PageCanvas &c, int slot)
{
    // Text blocks are numbered in drawing order from the count reset in beginJob; the number picks
    // the block's overflow flag.
    const int n = ++m_textObjectCounter;
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const QString text = o.text();
    if (replayInVectorMode(c, slot, o, r))
        return;
    int size = int(startSize(slot, o));
    applyFont(c, o, size);

    std::vector<QString> lines;
    bool fits = true;
    // Wraps greedily. A token joins the line while the joined text is no wider than the rectangle
    // and the token does not start a new line; otherwise the line is closed and the token starts
    // the next one. A closed line that is already too wide, such as a single long word, ends the
    // wrap and marks it unfit.
    const auto wrap = [&]() {
        lines.clear();
        fits = true;
        const int available = int(std::lround(r.height() / std::max(c.fontHeight(), 1e-9)));
        const std::vector<QString> all = tokens(text);
        if (!all.empty()) {
            QString line = all.front();
            bool stopped = false;
            for (std::size_t t = 1; t < all.size(); ++t) {
                const QString &token = all[t];
                // A token that is only blanks or a line break ends the text, along with everything
                // after it.
                if (token.trimmed().isEmpty())
                    break; // an empty line or trailing blanks end the text
                if (c.textWidth(line + token) <= r.width() && !token.startsWith(QLatin1String("\r\n"))) {
                    line += token;
                    continue;
                }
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
            }
            // The last line is kept, unless the wrap stopped early and left it empty.
            if (!line.isEmpty() || !stopped)
                lines.push_back(line);
        }
        // Lines beyond the rows the rectangle holds at this font are dropped, and the block does
        // not fit.
        if (int(lines.size()) > available) {
            fits = false;
            lines.resize(std::size_t(std::max(available, 0)));
        }
    };
    wrap();
    // Make It Fit shrinks one point at a time, wrapping again each time, until the block fits or
    // reaches 3 points.
    if (o.makeItFit()) {
        while (!fits && size > 3) {
            --size;
            c.setFontSize(size);
            wrap();
        }
    }
    m_workingFont[std::size_t(slot)] = size;
    // Only the first 21 text blocks of a job can raise an overflow flag.
    if (!fits && n >= 1 && n <= 21)
        m_job.textOverflow[std::size_t(n - 1)] = true;

    const double lineHeight = c.fontHeight();
    // The slot's placement starts afresh with the block's top and line height, so a replay lays
    // out its lines the same way.
    m_placed[std::size_t(slot)] = {r.top, lineHeight, {}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString line = trimmedLine(lines[i]);
        const double top = r.top + double(i) * lineHeight;
        // The baseline sits four fifths of a line height below the line's top.
        const double baseline = top + lineHeight - lineHeight / 5;
        const double width = c.textWidth(line);
        double x = r.left;
        if (o.textAlign() == 2)
            x = r.left + (r.width() - width) / 2;
        else if (o.textAlign() == 3)
            x = r.left + r.width() - width;
        // No tab stops are set: the parts on either side of a tab run on.
        const QString shown = QString(line).remove(QLatin1Char('\t'));
        c.printAt(shown, x, baseline);
        // Records the shown text with its line number and alignment (clamped to 1..3), so a replay
        // can recompute its position.
        place(slot, {shown, r.left, int(i) + 1, std::clamp<int>(o.textAlign(), 1, 3), false, 0});
    }
    drawBorder(c, o, r);
}

void PageRenderer::drawPicture(PageCanvas &c, int slot)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const LayoutImage &image = m_images[std::size_t(slot)];
    // As in the painter, an opaque picture is stretched once, and a transparent one is tiled from
    // the page origin, at most 200 tiles each way.
    if (!o.transparent()) {
        c.stretchPicture(image.image, image.isPng, r.left, r.top, r.right, r.bottom);
        drawBorder(c, o, r);
        return;
    }
    const double tw = r.width();
    const double th = r.height();
    if (tw <= 0 || th <= 0)
        return;
    const auto count = [](double total, double tile) {
        const double q = total / tile;
        return int(std::lround(q)) + (q != std::floor(q) ? 1 : 0);
    };
    // Tiles of a few pixels are no picture any more: at most 200 each way.
    const int columns = std::min(count(c.devicePageWidth(), tw), 200);
    const int rows = std::min(count(c.devicePageHeight(), th), 200);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j)
            c.stretchPicture(image.image, image.isPng, j * tw, i * th, (j + 1) * tw, (i + 1) * th);
    }
}

void PageRenderer::drawShape(PageCanvas &c, int slot)
{
    const LayoutObject o = m_record.pageLayout().object(slot);
    const Rect r = objectRect(o);
    const bool circle = o.kind() == ObjKind::Circle;
    if (o.useFill()) {
        const QColor fill = toColor(o.fillColor());
        c.setPen(fill, 1);
        c.setBrush(fill);
        if (circle)
            c.ellipse(r.left, r.top, r.right, r.bottom);
        else
            c.fillRect(r.left, r.top, r.right, r.bottom);
    }
    // A rectangle uses drawBorder. A circle's rings are ellipses one device unit apart, drawn with
    // no brush so its fill stays visible.
    if (!circle) {
        drawBorder(c, o, r);
        return;
    }
    if (!o.useBorder())
        return;
    c.setPen(toColor(o.borderColor()), 1);
    c.setBrush(Qt::transparent, false);
    const int width = std::clamp<int>(o.borderWidth(), 0, 50);
    for (int k = 0; k < width; ++k)
        c.ellipse(std::round(r.left) - k, std::round(r.top) - k, std::round(r.right) + k, std::round(r.bottom) + k);
}

} // namespace gw
