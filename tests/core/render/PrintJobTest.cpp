/*
 * Exercises PrintJob, which lays out a puzzle record's page layout (grid, clue lists, word lists,
 * text, pictures, shapes) into a PageResult and draws it on a canvas. Related pieces that use the
 * job are covered too: the miniature, the document writer, vector export and PagePainter. Most
 * tests build a Letter layout of 816 x 1056 layout pixels with page(), add objects with object()
 * and fill a record with puzzle(). render() then calls beginJob, drawPage and endJob on a
 * RecordingCanvas, which logs texts, boxes, pictures and measured characters. Assertions read
 * those logs and the result's overflow flags, font sizes and messages.
 */
#include "core/render/PrintJob.h"
#include "core/layout/PaperSizes.h"

#include "support/HostilePages.h"
#include "support/RecordingCanvas.h"

#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::RecordingCanvas;

// A page of 816 x 1056 layout pixels, so one layout pixel is one device
// pixel on the recording canvas.
PageLayout page()
{
    PageLayout layout;
    layout.setLayoutName(QStringLiteral("Test"));
    layout.setPaperName(QStringLiteral("Letter"));
    layout.setPageWidth(8.5);
    layout.setPageHeight(11);
    // 8.5 inches x 96 = 816 and 11 x 96 = 1056, so 96 layout pixels to the inch.
    layout.setPageWidthPx(816);
    layout.setPageHeightPx(1056);
    layout.setUseInches(true);
    layout.setPortrait(true);
    return layout;
}

LayoutObject object(ObjKind kind, LayoutRect bounds, int fontSize = 12, int columns = 1)
{
    LayoutObject o = PageLayout::newObject(kind, 0, 0, QStringLiteral("o"), 72, QString(), QString());
    o.setBounds(bounds);
    // Sizes are in points, 12 by default, which the tests take as 16 pixels (12 x 4 / 3).
    o.setFont({QStringLiteral("Arial"), std::int16_t(fontSize), 0, false, false, false, false});
    o.setNumColumns(std::int16_t(columns));
    // Make It Fit and the border are off, so each test sees only what it turns on.
    o.setMakeItFit(false);
    o.setUseBorder(false);
    return o;
}

// A generated puzzle whose entries are given as (word, clue, across, number).
struct Entry
{
    const char *word;
    const char *clue;
    bool across;
    int number;
    int start = 1;
};

PuzzleRecord puzzle(const std::vector<Entry> &entries, const PageLayout &layout, int width = 5, int height = 5)
{
    PuzzleRecord r;
    r.resetForNewPuzzle(layout);
    r.setTitle(QStringLiteral("Title"));
    r.setGridWidth(std::int16_t(width));
    r.setGridHeight(std::int16_t(height));
    // Every square holds 'A', so answer-key tests find a letter in each cell.
    for (int row = 1; row <= height; ++row)
        for (int col = 1; col <= width; ++col)
            r.setCellAt(row, col, 'A');
    int across = 0;
    // Entry i becomes word slot i + 1 with length 1; the across and down counts follow from how
    // many entries are across.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int n = int(i) + 1;
        r.setWord(n, QString::fromUtf8(entries[i].word));
        r.setClue(n, QString::fromUtf8(entries[i].clue));
        r.setAcross(n, entries[i].across);
        r.setClueNumber(n, std::int16_t(entries[i].number));
        r.setStartCell(n, std::int16_t(entries[i].start));
        r.setWordLength(n, 1);
        r.setUsed(n, true);
        across += entries[i].across ? 1 : 0;
    }
    r.setWordCount(std::int16_t(entries.size()));
    r.setAcrossCount(std::int16_t(across));
    r.setDownCount(std::int16_t(int(entries.size()) - across));
    r.setGenerated(true);
    return r;
}

struct Rendered
{
    RecordingCanvas canvas;
    PageResult result;
};

std::unique_ptr<Rendered> render(const PuzzleRecord &record, const PrintOptions &options = {})
{
    auto out = std::make_unique<Rendered>();
    PrintJob job(record, options);
    // The labels are fixed here so that header texts are known; takeLabels is tested on its own.
    job.acrossLabel = QStringLiteral("ACROSS");
    job.downLabel = QStringLiteral("DOWN");
    // beginJob is where a missing picture is reported, so it comes before drawPage; result() is
    // copied after endJob.
    job.beginJob(out->canvas);
    job.drawPage(out->canvas);
    job.endJob();
    out->result = job.result();
    return out;
}

// Numbers 1..n, all across, word "W", each with the same clue text.
std::vector<Entry> acrossClues(int n, const char *clue = "Clue")
{
    std::vector<Entry> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({"W", clue, true, i});
    return out;
}

// Clue numbers are drawn either as one string or digit below digit, one ascent apart.
TEST(PrintJob, ClueNumbersHorizontalAndStacked)
{
    for (bool horizontal : {false, true}) {
        PageLayout layout = page();
        LayoutObject grid = object(ObjKind::Puzzle, {100, 100, 600, 600});
        grid.setNumbersHorizontal(horizontal);
        grid.setNumFont({QStringLiteral("Arial"), 9, 0, false, false, false, false});
        layout.appendObject(grid);
        const PuzzleRecord r
            = puzzle({{"A", "a", true, 7, 1}, {"B", "b", true, 42, 3}, {"C", "c", false, 123, 103}}, layout);
        const auto out = render(r);
        const RecordingCanvas &c = out->canvas;
        // 9 points = 12 pixels, ascent 10; cells are 100 wide; "9" is 7.2 wide.
        ASSERT_EQ(c.textsEqual(QStringLiteral("7")).size(), 1u);
        EXPECT_EQ(c.textsEqual(QStringLiteral("7"))[0].x, 104);
        EXPECT_EQ(c.textsEqual(QStringLiteral("7"))[0].y, 110);
        if (horizontal) {
            EXPECT_EQ(c.textsEqual(QStringLiteral("42")).size(), 1u);
            EXPECT_EQ(c.textsEqual(QStringLiteral("123")).size(), 1u);
        } else {
            const auto four = c.textsEqual(QStringLiteral("4"));
            const auto two = c.textsEqual(QStringLiteral("2"));
            ASSERT_EQ(four.size(), 1u);
            ASSERT_EQ(two.size(), 2u); // in 42 and in 123
            // 42 starts in the third square at 300 + 4, and its "2" lies one ascent below its "4".
            EXPECT_EQ(four[0].x, 304);
            EXPECT_EQ(two[0].y - four[0].y, 10) << "one ascent lower";
            const auto one = c.textsEqual(QStringLiteral("1"));
            const auto three = c.textsEqual(QStringLiteral("3"));
            ASSERT_EQ(one.size(), 1u);
            // 123 stacks its digits at 310, 320 and 330.
            EXPECT_EQ(one[0].y, 310);
            EXPECT_EQ(three[0].y, 330);
        }
    }
}

TEST(PrintJob, AnswerLettersShrinkToFourPointsAtMost)
{
    PageLayout layout = page();
    // A 30 x 30 grid of 10 x 10 squares gives 3-pixel cells, too small for any size the search
    // tries.
    layout.appendObject(object(ObjKind::Puzzle, {0, 0, 30, 30}, 40));
    PuzzleRecord r = puzzle({{"A", "a", true, 1, 1}}, layout, 10, 10);
    PrintOptions key;
    key.answerKey = true;
    const auto out = render(r, key);
    const auto letters = out->canvas.textsEqual(QStringLiteral("A"));
    ASSERT_EQ(letters.size(), 100u);
    EXPECT_EQ(letters[0].points, 4) << "cells of 3 pixels: the search stops at 4 points";

    PageLayout roomy = page();
    // 700 / 10 = 70-pixel squares, room for the 40-point letter.
    roomy.appendObject(object(ObjKind::Puzzle, {0, 0, 700, 700}, 40));
    const auto big = render(puzzle({{"A", "a", true, 1, 1}}, roomy, 10, 10), key);
    // "W" must be narrower than 70 pixels and the letter no taller than the
    // square below its 7-pixel number band: 40 points (53 pixels) fit.
    EXPECT_EQ(big->canvas.textsEqual(QStringLiteral("A"))[0].points, 40);
    const auto noKey = render(puzzle({{"A", "a", true, 1, 1}}, roomy, 10, 10));
    EXPECT_TRUE(noKey->canvas.textsEqual(QStringLiteral("A")).empty()) << "no letters without the answer key";
}

// Two columns and three rows in 600 x 300: 300 / 3 = 100-pixel squares, 200 wide, centred at 100 +
// (600 - 200) / 2 = 300.
TEST(PrintJob, GridSquaresStayCentredAndSquare)
{
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::Puzzle, {100, 100, 700, 400}));
    PrintOptions options;
    const auto out = render(puzzle({{"A", "a", true, 1, 1}}, layout, 2, 3), options);
    // Three rows in 300 pixels: squares of 100, the two columns centred in 600.
    std::vector<test::RecordingCanvas::Box> frames;
    for (const auto &b : out->canvas.boxes)
        if (b.kind == QLatin1String("frame"))
            frames.push_back(b);
    // One frame per square, 2 x 3.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].left, 300);
    EXPECT_EQ(frames[0].right, 400);
    EXPECT_EQ(frames[0].top, 100);
}

TEST(PrintJob, TextBlocks)
{
    struct Case
    {
        const char *name;
        QString text;
        int height;
        int lines;
        bool overflow;
    };
    QString hundred;
    for (int i = 0; i < 100; ++i)
        hundred += (i ? QStringLiteral("\r\nx") : QStringLiteral("x"));
    // Lines are 16 pixels: line n has its baseline at 16 (n - 1) + 12.8.
    const Case cases[] = {
        {"a blank line is an empty line", QStringLiteral("one\r\n\r\ntwo"), 200, 3, false},
        {"two lines", QStringLiteral("one\r\ntwo"), 200, 2, false},
        {"line feeds of a text box", QStringLiteral("one\ntwo\n\nfour"), 200, 4, false},
        {"trailing blanks", QStringLiteral("one\r\ntwo   "), 200, 2, false},
        {"too few lines available", QStringLiteral("one\r\ntwo\r\nthree"), 32, 2, true},
        {"a hundred lines", hundred, 1700, 100, true},
    };
    // 32 pixels hold 2 lines of 16, so "three" overflows; the hundred lines in 1700 pixels are all
    // drawn, yet the test expects the overflow flag.
    for (const Case &c : cases) {
        PageLayout layout = page();
        LayoutObject text = object(ObjKind::Text, {0, 0, 400, c.height});
        text.setText(c.text);
        layout.appendObject(text);
        const auto out = render(puzzle({{"A", "a", true, 1}}, layout));
        const auto &texts = out->canvas.texts;
        ASSERT_FALSE(texts.empty()) << c.name;
        // Baseline of the last line: 16 (n - 1) + 12.8 rounded, so 2 lines end at 29.
        EXPECT_EQ(texts.back().y, int(std::lround(16 * (c.lines - 1) + 12.8))) << c.name << ": the last line";
        // CR LF, LF alone and blank lines all split lines, so no drawn text may keep a CR or LF.
        for (const auto &t : texts)
            EXPECT_FALSE(t.text.contains(QLatin1Char('\n')) || t.text.contains(QLatin1Char('\r'))) << c.name;
        EXPECT_EQ(out->result.textOverflow[0], c.overflow) << c.name;
    }
}

// Make It Fit gives a text block the largest size from its own down that
// fits, or 3 points: whatever way the size is searched, no larger size
// fits, and the block looks as it does at that size without Make It Fit.
TEST(PrintJob, MakeItFitGivesATextBlockTheLargestSizeThatFits)
{
    // 1000 characters of "ab " for the cases that need many short words.
    QString manyWords;
    while (manyWords.size() < 1000)
        manyWords += QStringLiteral("ab ");
    manyWords.truncate(1000);
    const struct
    {
        const char *name;
        QString text;
        int width, height, start;
    } cases[] = {
        {"short words", manyWords.left(180), 400, 200, 72},
        {"a long word", QStringLiteral("short Supercalifragilisticexpialidocious and more words"), 200, 100, 72},
        {"line breaks", QStringLiteral("one\r\ntwo\r\nthree\nfour\rfive\r\n\r\nseven"), 400, 100, 72},
        {"never fits", manyWords, 100, 10, 400},
        {"blanks and tabs", QStringLiteral("a \t b \t\r\n c  \r\n  d\te   "), 300, 60, 72},
        {"a long last word", QStringLiteral("tiny Supercalifragilisticexpialidocious"), 150, 300, 72},
        {"starts small", QStringLiteral("one two three four five six"), 20, 5, 2},
        {"empty", QString(), 100, 10, 72},
    };
    // Renders one text block at a given size with Make It Fit on or off; each call is a separate
    // job.
    const auto layOut = [](const QString &text, int width, int height, int size, bool makeItFit) {
        PageLayout layout = page();
        LayoutObject block = object(ObjKind::Text, {0, 0, width, height}, size);
        block.setText(text);
        block.setMakeItFit(makeItFit);
        layout.appendObject(block);
        return render(puzzle({{"A", "a", true, 1}}, layout));
    };
    const auto lines = [](const RecordingCanvas &canvas) {
        QStringList out;
        for (const RecordingCanvas::Text &t : canvas.texts)
            out << QStringLiteral("%1 %2,%3").arg(t.text).arg(t.x).arg(t.y);
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto fitted = layOut(c.text, c.width, c.height, c.start, true);
        const int size = fitted->result.fontSize(1);
        const bool overflow = fitted->result.textOverflow[0];
        // Only the smallest size may still overflow: 3 points, or the start size where it is
        // smaller, as in "starts small" at 2.
        EXPECT_TRUE(!overflow || size == std::min(c.start, 3)) << "only the smallest size may overflow";
        // Every size above the chosen one, up to the start, must overflow when used without Make
        // It Fit.
        for (int larger = size + 1; larger <= c.start; ++larger)
            EXPECT_TRUE(layOut(c.text, c.width, c.height, larger, false)->result.textOverflow[0])
                << larger << " points";
        const auto plain = layOut(c.text, c.width, c.height, size, false);
        EXPECT_EQ(plain->result.textOverflow[0], overflow);
        // Same texts at the same positions as a plain render at the chosen size.
        EXPECT_EQ(lines(plain->canvas), lines(fitted->canvas));
    }
}

// A transparent 200 x 100 picture is expected to tile the 1000 x 1400 page: 1000 / 200 = 5 across
// by 1400 / 100 = 14 down.
TEST(PrintJob, TiledPictureCoversThePage)
{
    PageLayout layout = page();
    layout.setPageWidthPx(1000);
    layout.setPageHeightPx(1400);
    LayoutObject image = object(ObjKind::Image, {0, 0, 200, 100});
    image.setTransparent(true);
    layout.appendObject(image);
    RecordingCanvas canvas(1000, 1400);
    PrintJob job(puzzle({{"A", "a", true, 1}}, layout));
    // Set before beginJob, so this run produces no picture warning.
    job.setWarnedOnce(true);
    job.beginJob(canvas);
    job.drawPage(canvas);
    EXPECT_EQ(canvas.count(QStringLiteral("picture")), 5 * 14);
    EXPECT_TRUE(job.result().messages.isEmpty()) << "no warnings once warned";
}

TEST(PrintJob, MissingPictureWarnsOnce)
{
    PageLayout layout = page();
    LayoutObject image = object(ObjKind::Image, {0, 0, 200, 100});
    image.setImagePath(QStringLiteral("/nowhere/gone.png"));
    layout.appendObject(image);
    RecordingCanvas canvas;
    PrintJob job(puzzle({{"A", "a", true, 1}}, layout));
    job.beginJob(canvas);
    ASSERT_EQ(job.result().messages.size(), 1);
    // The message starts with "The image file:", CR LF and an indent.
    EXPECT_TRUE(job.result().messages[0].startsWith(QStringLiteral("The image file:\r\n    ")));
    job.drawPage(canvas);
    job.endJob();
    // A second beginJob on the same job must post no message.
    job.beginJob(canvas);
    EXPECT_TRUE(job.result().messages.isEmpty()) << "the next run of the job does not warn again";
    // The count covers everything drawn on this canvas, and drawPage ran once.
    EXPECT_EQ(canvas.count(QStringLiteral("picture")), 1) << "a 1 x 1 picture stands in";
}

TEST(PrintJob, NumberColumnWidth)
{
    // Up to 9 clues the number column is two "9" widths and from 10 on three; the clue follows
    // after a quarter "9" as indent. 2.4 + 19.2 = 21.6 rounds to 22, and 2.4 + 28.8 = 31.2 to 31.
    for (const auto &[count, nines] : {std::pair{9, 2}, std::pair{10, 3}}) {
        PageLayout layout = page();
        layout.appendObject(object(ObjKind::AcrossClues, {0, 0, 600, 1000}));
        const auto out = render(puzzle(acrossClues(count), layout));
        const auto clue = out->canvas.textsEqual(QStringLiteral("Clue"));
        ASSERT_FALSE(clue.empty());
        // "9" is 0.6 * 16 = 9.6 wide; the indent a quarter of it.
        EXPECT_EQ(clue[0].x, int(std::lround(9.6 / 4 + nines * 9.6))) << count;
    }
}

TEST(PrintJob, ExactlyFullColumnDoesNotFit)
{
    // 16-pixel lines, 5 lines in 80 pixels, one column: five one-line clues
    // fill it exactly; the test counts it as full and leaves out the last.
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::AcrossClues, {0, 0, 600, 80}));
    const auto out = render(puzzle(acrossClues(5), layout));
    EXPECT_TRUE(out->result.cluesOverflow);
    EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("Clue")).size(), 4u);
    // Four clues take 64 of the 80 pixels and fit.
    const auto four = render(puzzle(acrossClues(4), layout));
    EXPECT_FALSE(four->result.cluesOverflow);
    EXPECT_EQ(four->canvas.textsEqual(QStringLiteral("Clue")).size(), 4u);
}

TEST(PrintJob, TooWideWordCutsTheClue)
{
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::AcrossClues, {0, 0, 200, 400}));
    const auto out = render(puzzle({{"W", "short Supercalifragilisticexpialidocious", true, 1}}, layout));
    EXPECT_TRUE(out->result.cluesOverflow);
    EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("short")).size(), 1u) << "printed up to that word";

    PageLayout fit = page();
    LayoutObject shrinking = object(ObjKind::AcrossClues, {0, 0, 200, 400});
    // With Make It Fit the font is expected to shrink below 12 points rather than cut the clue.
    shrinking.setMakeItFit(true);
    fit.appendObject(shrinking);
    const auto shrunk = render(puzzle({{"W", "short Supercalifragilisticexpialidocious", true, 1}}, fit));
    ASSERT_FALSE(shrunk->canvas.texts.empty());
    EXPECT_LT(shrunk->canvas.texts.back().points, 12) << "the font shrinks";
}

TEST(PrintJob, LetterCountLeavesOutSpaces)
{
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::AcrossClues, {0, 0, 600, 400}));
    PuzzleRecord r = puzzle({{"ICE CREAM", "Frozen treat", true, 1}}, layout);
    r.setShowLetterCount(true);
    const auto out = render(r);
    // "ICE CREAM" has nine characters; the count shows 8, its letters without the space.
    EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("Frozen treat (8)")).size(), 1u);
}

TEST(PrintJob, WordListOfExactlyColumnsTimesLinesDoesNotFit)
{
    PageLayout layout = page();
    // 3 lines times 2 columns is 6 places for 6 words, yet the list is flagged full and draws 5.
    layout.appendObject(object(ObjKind::WordList, {0, 0, 600, 48}, 12, 2)); // 3 lines, 2 columns
    const char *names[] = {"FIG", "APPLE", "DATE", "BANANA", "CHERRY", "ELDER"};
    std::vector<Entry> words;
    words.reserve(6);
    for (int i = 0; i < 6; ++i)
        words.push_back({names[i], "c", true, i + 1});
    const auto out = render(puzzle(words, layout));
    EXPECT_TRUE(out->result.wordsOverflow);
    ASSERT_EQ(out->canvas.texts.size(), 5u);
    // Alphabetical: APPLE, BANANA and CHERRY in the first column, then DATE and ELDER in the
    // second; FIG is left out.
    EXPECT_EQ(out->canvas.texts[0].text, QStringLiteral("APPLE")) << "sorted";
    EXPECT_EQ(out->canvas.texts[3].text, QStringLiteral("DATE"));
    EXPECT_GT(out->canvas.texts[3].x, out->canvas.texts[2].x) << "the second column";
}

TEST(PrintJob, CombinedCluesHeadersAndSplitColumns)
{
    PageLayout layout = page();
    LayoutObject combined = object(ObjKind::CombinedClues, {0, 0, 600, 400}, 12, 6);
    // Split columns give the across list the first three of the six columns and the down list the
    // last three, each under its header frame.
    combined.setSplitColumns(true);
    layout.appendObject(combined);
    std::vector<Entry> entries = {{"A", "across one", true, 1}, {"B", "down one", false, 2}};
    const auto out = render(puzzle(entries, layout));
    const auto across = out->canvas.textsEqual(QStringLiteral("ACROSS"));
    const auto down = out->canvas.textsEqual(QStringLiteral("DOWN"));
    ASSERT_EQ(across.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    // Two header frames, each spanning three of the six columns.
    std::vector<test::RecordingCanvas::Box> frames;
    for (const auto &b : out->canvas.boxes)
        if (b.kind == QLatin1String("frame"))
            frames.push_back(b);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].left, 0);
    // "9" is 9.6 wide: numbers 19.2, gap 19.2, indent 2.4, text 64.4, so
    // column 4 starts at 2.4 + 3 * 102.8.
    EXPECT_EQ(frames[1].left, 311) << "the down list starts in column 4";
    EXPECT_NEAR(frames[0].right - frames[0].left, frames[1].right - frames[1].left, 3);
    const auto downClue = out->canvas.textsEqual(QStringLiteral("down")); // "down one" wraps in its column
    ASSERT_EQ(downClue.size(), 1u);
    EXPECT_GT(downClue[0].y, down[0].y) << "the clue starts below its header";

    PageLayout plain = page();
    plain.appendObject(object(ObjKind::CombinedClues, {0, 0, 600, 400}, 12, 2));
    // A combined list with no across clue still prints its ACROSS header.
    const auto noAcross = render(puzzle({{"B", "down one", false, 1}}, plain));
    EXPECT_EQ(noAcross->canvas.textsEqual(QStringLiteral("ACROSS")).size(), 1u)
        << "an empty across list keeps its header";
}

TEST(PrintJob, PrintPartsAndTheBonusQuestion)
{
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::Title, {0, 0, 400, 30}));
    layout.appendObject(object(ObjKind::BonusQuestion, {0, 40, 400, 70}));
    LayoutObject text = object(ObjKind::Text, {0, 80, 400, 200});
    text.setText(QStringLiteral("free text"));
    layout.appendObject(text);
    LayoutObject box = object(ObjKind::Rectangle, {0, 300, 100, 400});
    box.setUseBorder(true);
    box.setBorderWidth(3);
    layout.appendObject(box);
    PuzzleRecord r = puzzle({{"A", "a", true, 1}}, layout);
    PrintOptions none;
    // All parts off: the title goes, the free text stays, and the rectangle still draws its border
    // of width 3.
    none.printTitle = none.printBody = none.printClues = none.printWords = none.printBonus = false;
    const auto out = render(r, none);
    EXPECT_TRUE(out->canvas.textsEqual(QStringLiteral("Title")).empty());
    EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("free text")).size(), 1u) << "text prints whatever the parts";
    EXPECT_EQ(out->canvas.count(QStringLiteral("frame")), 3) << "a border of three rings";

    const auto all = render(r);
    EXPECT_EQ(all->canvas.textsEqual(QStringLiteral("Title")).size(), 1u);
    // With every part on and no bonus question, only the title and the free text are drawn.
    EXPECT_EQ(all->canvas.texts.size(), 2u) << "an empty bonus question draws nothing";
    r.setBonusQuestion(QStringLiteral("Why?"));
    EXPECT_EQ(render(r)->canvas.textsEqual(QStringLiteral("Why?")).size(), 1u);
}

// takeLabels keeps the defaults unless the layout has a Down Header or a combined list whose text
// gives the labels.
TEST(PrintJob, HeaderLabelsFromTheLayout)
{
    PageLayout layout = page();
    PrintJob job(puzzle({{"A", "a", true, 1}}, layout));
    job.takeLabels(QStringLiteral("Across"), QStringLiteral("Down"));
    EXPECT_EQ(job.acrossLabel, QStringLiteral("Across"));
    EXPECT_EQ(job.downLabel, QStringLiteral("Down"));
    LayoutObject down = object(ObjKind::DownHeader, {0, 0, 10, 10});
    down.setText(QString());
    layout.appendObject(down);
    LayoutObject combined = object(ObjKind::CombinedClues, {0, 0, 10, 10});
    combined.setText(QStringLiteral("Horizontal:Vertical:extra"));
    layout.appendObject(combined);
    // The record inside the job is edited, so the next takeLabels reads the new layout.
    job.record().setPageLayout(layout);
    job.takeLabels(QStringLiteral("Across"), QStringLiteral("Down"));
    EXPECT_EQ(job.acrossLabel, QStringLiteral("Horizontal"));
    EXPECT_EQ(job.downLabel, QStringLiteral("Vertical:extra")) << "split at the first colon";
    // A count of 1 leaves only the Down Header, whose empty text becomes the down label.
    layout.setObjectCount(1);
    job.record().setPageLayout(layout);
    job.takeLabels(QStringLiteral("Across"), QStringLiteral("Down"));
    EXPECT_EQ(job.downLabel, QString()) << "an empty Down Header prints an empty header";
}

TEST(PrintJob, FontEntriesOfTheLayout)
{
    PageLayout layout = page();
    const auto add = [&](ObjKind kind, const char *name) {
        LayoutObject o = object(kind, {0, 0, 10, 10});
        o.setName(QString::fromLatin1(name));
        layout.appendObject(o);
    };
    add(ObjKind::Title, "Heading");
    add(ObjKind::Image, "Logo");
    add(ObjKind::Puzzle, "Grid");
    add(ObjKind::Rectangle, "Box");
    add(ObjKind::CombinedClues, "Clues");
    add(ObjKind::Circle, "Ring");
    add(ObjKind::Text, "Notes");
    // Slots are 1-based in the order appended; the grid gives two entries, the second with
    // numberFont set, and the image, rectangle and circle give none.
    const auto entries = PrintJob::fontEntries(layout);
    std::vector<std::tuple<int, bool, QString>> got;
    for (const PrintFontEntry &e : entries)
        got.emplace_back(e.slot, e.numberFont, e.label);
    const std::vector<std::tuple<int, bool, QString>> expected{{1, false, QStringLiteral("Heading Font")},
        {3, false, QStringLiteral("Puzzle Answer Font")}, {3, true, QStringLiteral("Puzzle Clue Numbers Font")},
        {5, false, QStringLiteral("Clues Font")}, {7, false, QStringLiteral("Notes Font")}};
    EXPECT_EQ(got, expected) << "pictures and shapes have no font";

    PageLayout many = page();
    for (int i = 0; i < 20; ++i)
        many.appendObject(object(i == 19 ? ObjKind::Puzzle : ObjKind::Text, {0, 0, 10, 10}));
    // Nineteen text blocks plus a grid would make 21 entries; the list stops at 20.
    EXPECT_EQ(PrintJob::fontEntries(many).size(), 20u) << "at most 20 entries";
}

// Answer-key letters sit below the band of the clue numbers, so that a
// two-digit number and the letter do not run into each other.
TEST(PrintJob, AnswerLettersSitBelowTheNumbers)
{
    for (bool horizontal : {true, false}) {
        PageLayout layout = page();
        LayoutObject grid = object(ObjKind::Puzzle, {0, 0, 150, 150}); // squares of 30 pixels
        grid.setNumbersHorizontal(horizontal);
        grid.setNumFont({QStringLiteral("Arial"), 9, 0, false, false, false, false}); // 12 pixels
        layout.appendObject(grid);
        PrintOptions key;
        key.answerKey = true;
        const auto out = render(puzzle({{"A", "a", true, 12, 1}, {"B", "b", false, 47, 3}}, layout), key);
        const auto letters = out->canvas.textsEqual(QStringLiteral("A"));
        ASSERT_EQ(letters.size(), 25u);
        int inTheBand = 0;
        int belowTheSquare = 0;
        for (const auto &letter : letters) {
            // height = round(points x 96 / 72) and ascent = round(height x 0.8); the square's top
            // comes from integer division of the baseline by the 30-pixel square.
            const double height = std::round(letter.points * 96 / 72);
            const double ascent = std::round(height * 0.8);
            const int cellTop = letter.y / 30 * 30;
            // The letter's top, baseline minus ascent, must not rise into the 12-pixel number
            // band.
            inTheBand += letter.y - ascent < cellTop + 12 ? 1 : 0;
            // Its bottom, baseline plus descent, must stay inside the square's 30 pixels.
            belowTheSquare += letter.y + (height - ascent) > cellTop + 30 ? 1 : 0;
        }
        EXPECT_EQ(inTheBand, 0) << "letters reach into the number band, numbers horizontal " << horizontal;
        EXPECT_EQ(belowTheSquare, 0) << "letters run out of their squares, numbers horizontal " << horizontal;
    }
}

// The labels of a combined list come from its text, split at the first ":";
// a text without one is the down label alone.
TEST(PrintJob, CombinedCluesLabels)
{
    struct Case
    {
        const char *text;
        const char *across;
        const char *down;
    };
    const Case cases[] = {
        {"Horizontal:Vertical:extra", "Horizontal", "Vertical:extra"},
        {"Clues", "", "Clues"},
        {":Down", "", "Down"},
        {"Across:", "Across", ""},
        {"", "", ""},
    };
    // An empty text gives empty labels, not the defaults passed to takeLabels.
    for (const Case &c : cases) {
        PageLayout layout = page();
        LayoutObject combined = object(ObjKind::CombinedClues, {0, 0, 10, 10});
        combined.setText(QString::fromLatin1(c.text));
        layout.appendObject(combined);
        PrintJob job(puzzle({{"A", "a", true, 1}}, layout));
        job.takeLabels(QStringLiteral("Across"), QStringLiteral("Down"));
        EXPECT_EQ(job.acrossLabel, QString::fromLatin1(c.across)) << c.text;
        EXPECT_EQ(job.downLabel, QString::fromLatin1(c.down)) << c.text;
    }
}

// A split combined list with Make It Fit whose down list breaks into its
// second column: the test counts that column from line 2, where the
// drawing starts it, so the last clue never lands outside the object.
TEST(PrintJob, SplitCombinedListStaysInsideItsObject)
{
    PageLayout layout = page();
    LayoutObject combined = object(ObjKind::CombinedClues, {0, 0, 600, 80}, 12, 4); // 5 lines of 16
    combined.setSplitColumns(true);
    combined.setMakeItFit(true);
    layout.appendObject(combined);
    // Clue E has two ten-letter words, so it wraps onto a second line within its column.
    const std::vector<Entry> entries = {{"A", "Clue", true, 1}, {"B", "Clue", false, 2}, {"C", "Clue", false, 3},
        {"D", "Clue", false, 4}, {"E", "aaaaaaaaaa bbbbbbbbbb", false, 5}, {"F", "Clue", false, 6},
        {"G", "Clue", false, 7}, {"H", "Clue", false, 8}};
    const auto out = render(puzzle(entries, layout));
    for (const auto &t : out->canvas.texts)
        EXPECT_LT(t.x, 600) << t.text.toStdString() << " lies outside the object";
    // The last number, "8.", is drawn exactly once and nothing overflows.
    EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("8.")).size(), 1u);
    EXPECT_FALSE(out->result.cluesOverflow);
}

// Without Make It Fit a word wider than its column cuts its clue; the
// other clues print, in a clue list and in a combined list alike.
TEST(PrintJob, TooWideWordWithoutMakeItFitCutsOnlyItsClue)
{
    for (ObjKind kind : {ObjKind::AcrossClues, ObjKind::CombinedClues}) {
        PageLayout layout = page();
        layout.appendObject(object(kind, {0, 0, 600, 400}, 12, 2)); // text columns of 270 pixels
        const auto out = render(puzzle({{"W", "short Supercalifragilisticexpialidocious", true, 1},
                                           {"X", "second", true, 2}, {"Y", "third", false, 3}},
            layout));
        const int k = int(kind);
        EXPECT_TRUE(out->result.cluesOverflow) << k;
        EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("short")).size(), 1u) << k << ": printed up to that word";
        EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("second")).size(), 1u) << k;
        // An across list holds only across clues, so the down clue "third" appears only in the
        // combined list.
        EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("third")).size(), kind == ObjKind::CombinedClues ? 1u : 0u)
            << k;
    }
}

// A word list with Make It Fit and a word wider than its column shrinks
// until the word fits, or to the smallest size, and prints; the warning
// does not advise turning on Make It Fit.
TEST(PrintJob, WordListShrinksForATooWideWord)
{
    struct Case
    {
        const char *name;
        int width;
        int points; // the size the list ends with
        bool printed; // the long word
    };
    // At p points a character is 0.6 * round(p * 4 / 3) wide: the 20-letter
    // word needs 96 pixels at 6 points, 60 at 4 and 48 at 3.
    const Case cases[] = {
        {"fits at 6 points", 100, 6, true},
        {"fits only at the smallest size", 55, 3, true},
        {"never fits", 40, 3, false},
    };
    // The list starts at 12 points: round(16) x 0.6 x 20 = 192 pixels, and 7 points (9 pixels)
    // needs 108, so 6 is the first size under 100. At 55 only 3 points fits, and at 40 nothing
    // does, so the word is left out and one warning remains.
    for (const Case &c : cases) {
        PageLayout layout = page();
        LayoutObject words = object(ObjKind::WordList, {0, 0, c.width, 200});
        words.setMakeItFit(true);
        layout.appendObject(words);
        const auto out = render(
            puzzle({{"SUPERCALIFRAGILISTIC", "c", true, 1}, {"FIG", "c", true, 2}, {"APPLE", "c", true, 3}}, layout));
        EXPECT_EQ(out->result.fontSize(1), c.points) << c.name;
        EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("SUPERCALIFRAGILISTIC")).size(), c.printed ? 1u : 0u) << c.name;
        EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("APPLE")).size(), 1u) << c.name;
        EXPECT_EQ(out->canvas.textsEqual(QStringLiteral("FIG")).size(), 1u) << c.name;
        EXPECT_EQ(out->result.wordsOverflow, !c.printed) << c.name;
        const QStringList warnings = out->result.overflowWarnings();
        EXPECT_EQ(warnings.size(), c.printed ? 0 : 1) << c.name;
        for (const QString &w : warnings) {
            // Make It Fit is already on here, so the warning must not suggest it and must say the
            // word is wider than the column.
            EXPECT_FALSE(w.contains(QStringLiteral("select the \"Make It Fit\""))) << w.toStdString();
            EXPECT_TRUE(w.contains(QStringLiteral("wider than"))) << w.toStdString();
        }
    }
}

// Borders and grid lines keep their physical width: on a device of 6.25
// pixels to a screen pixel (600 dpi) the rings of a border are that far
// apart, as are the insets of a wide grid line.
TEST(PrintJob, LinesKeepTheirPhysicalWidth)
{
    PageLayout layout = page();
    LayoutObject box = object(ObjKind::Rectangle, {100, 100, 200, 200});
    box.setUseBorder(true);
    box.setBorderWidth(3);
    layout.appendObject(box);
    LayoutObject grid = object(ObjKind::Puzzle, {300, 300, 400, 400});
    grid.setLineWidth(2);
    layout.appendObject(grid);
    PrintJob job(puzzle({{"A", "a", true, 1}}, layout, 1, 1));
    RecordingCanvas canvas;
    // 6.25 device pixels per layout pixel, as at 600 dpi.
    canvas.scale = 6.25;
    job.beginJob(canvas);
    job.drawPage(canvas);
    std::vector<int> lefts;
    for (const auto &b : canvas.boxes)
        if (b.kind == QLatin1String("frame"))
            lefts.push_back(b.left);
    // The border's rings step outward by 6.25: 100, 93.75 rounds to 94, and 87.5 to 88. The grid
    // line of width 2 insets from 300 to 306.
    EXPECT_EQ(lefts, (std::vector<int>{100, 94, 88, 300, 306}));
}

// Pictures load by what Qt can read, whatever the extension's spelling.
TEST(PrintJob, LayoutPicturesOfEveryReadableKind)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *file;
        const char *format;
    };
    const Case cases[]
        = {{"a.png", "PNG"}, {"b.jpg", "JPEG"}, {"c.jpeg", "JPEG"}, {"d.JPEG", "JPEG"}, {"e.bmp", "BMP"}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path, c.format)) << c.file;
        // Each file is written by Qt in the named format and loaded back; isPng must be true only
        // for PNG, however the extension is spelled.
        const LayoutImage loaded = LayoutImage::load(path, dir.path(), true);
        EXPECT_FALSE(loaded.notFound) << c.file;
        EXPECT_EQ(loaded.image.size(), QSize(20, 10)) << c.file;
        EXPECT_EQ(loaded.isPng, QByteArray(c.format) == "PNG") << c.file;
    }
}

// "Puzzle and Answer Key": the puzzle on the first page, the same page with
// every letter on the second.
TEST(PrintJob, AnswerKeyOnTheNextPage)
{
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::Puzzle, {0, 0, 300, 300}, 12));
    // The grid's first row holds the answer (the fixture fills the other
    // squares with "A").
    PuzzleRecord record = puzzle({{"QQ", "a clue", true, 1, 1}}, layout, 2, 2);
    // The first row holds "QQ", so the key page must draw exactly two Q.
    record.setCellAt(1, 1, 'Q');
    record.setCellAt(1, 2, 'Q');
    PrintJob job(record);
    // contentsName is empty for a plain puzzle, "Puzzle and Answer Key" with keyOnNextPage, and
    // "Answer Key" with answerKey alone.
    EXPECT_EQ(job.contentsName(), QString());
    job.keyOnNextPage = true;
    EXPECT_EQ(job.contentsName(), QStringLiteral("Puzzle and Answer Key"));
    RecordingCanvas puzzlePage;
    job.beginJob(puzzlePage);
    // drawPage's second argument picks the page: page 1 without letters, page 2 with every answer.
    job.drawPage(puzzlePage, 1);
    EXPECT_TRUE(puzzlePage.textsEqual(QStringLiteral("Q")).empty()) << "the puzzle page keeps its answers";
    RecordingCanvas keyPage;
    job.drawPage(keyPage, 2);
    EXPECT_EQ(keyPage.textsEqual(QStringLiteral("Q")).size(), 2u);
    EXPECT_FALSE(job.options.answerKey) << "the job's own choice is left as it was";
    job.keyOnNextPage = false;
    job.options.answerKey = true;
    EXPECT_EQ(job.contentsName(), QStringLiteral("Answer Key"));
}

// Every paper of the layout's table is asked of the printer at the size the
// page is laid out and shown at.
TEST(PrintJob, PrinterSheetsAreTheLayoutsPapers)
{
    // For each table entry, standardSize gives inches and pageSize the sheet in points, each
    // within half a point of inches x 72; a layout named after the paper must map back to its
    // code.
    for (const PaperSize &paper : PaperSizes::all()) {
        double width = 0;
        double height = 0;
        ASSERT_TRUE(PaperSpec::standardSize(paper.code, width, height)) << paper.name;
        const QSizeF sheet = PaperSpec::pageSize(paper.code, 0, 0).size(QPageSize::Point);
        EXPECT_NEAR(sheet.width(), width * 72, 0.5) << paper.name;
        EXPECT_NEAR(sheet.height(), height * 72, 0.5) << paper.name;
        PageLayout layout = page();
        layout.setPaperName(QString::fromLatin1(paper.name));
        EXPECT_EQ(PaperSpec::of(layout).code, paper.code) << paper.name;
    }
    double width = 0;
    double height = 0;
    PaperSpec::standardSize(13, width, height);
    // 7.165 inches x 25.4 = 182 mm.
    EXPECT_NEAR(width * 25.4, 182, 0.01) << "B5 is 182 x 257 mm";
    PaperSpec::standardSize(7, width, height);
    EXPECT_DOUBLE_EQ(width, 7.25) << "Executive is 7.25 x 10.5 inches";
    // Code 256 takes the width and height given, here 5 x 7 inches.
    EXPECT_EQ(PaperSpec::pageSize(256, 5, 7).size(QPageSize::Inch), QSizeF(5, 7));
}

TEST(PrintJob, PaperAndScale)
{
    PageLayout layout = PageLayout::builtInDefault();
    layout.setPortrait(false);
    const auto out = render(puzzle({{"A", "a", true, 1}}, layout));
    // The canvas logs paper as code, width x height and orientation; landscape keeps 8.5x11 and
    // changes only the word.
    EXPECT_EQ(out->canvas.paper, QStringLiteral("1 8.5x11 landscape"));
    PageLayout custom = page();
    custom.setPaperName(QStringLiteral("Custom"));
    custom.setUseInches(false);
    custom.setPageWidth(25.4);
    custom.setPageHeight(50.8);
    // With useInches off, the custom 25.4 by 50.8 must reach the canvas as 10x20.
    EXPECT_EQ(render(puzzle({{"A", "a", true, 1}}, custom))->canvas.paper, QStringLiteral("256 10x20 portrait"));
}

} // namespace
} // namespace gw

#include "core/render/LayoutMiniature.h"

namespace gw {
namespace {

TEST(LayoutMiniature, BoxesByKindAndTheGrid)
{
    LayoutMiniature::Colors colors;
    colors.title = Qt::red;
    colors.puzzle = Qt::green;
    colors.across = Qt::blue;
    colors.down = Qt::yellow;
    const PageLayout layout = PageLayout::builtInDefault();
    // The miniature scales the 408 x 528 layout into 204 x 264, halving every coordinate.
    QImage image(204, 264, QImage::Format_RGB32); // half of the 408 x 528 layout
    LayoutMiniature::draw(image, layout, colors);
    // (100, 30) is layout (200, 60), inside the title's 48..360 by 48..72.
    EXPECT_EQ(image.pixelColor(100, 30), QColor(Qt::red)) << "inside the title (48..360, 48..72)";
    EXPECT_EQ(image.pixelColor(60, 200), QColor(Qt::blue)) << "across clues";
    EXPECT_EQ(image.pixelColor(150, 200), QColor(Qt::yellow)) << "down clues";
    EXPECT_EQ(image.pixelColor(5, 5), colors.face);

    PuzzleRecord r;
    r.resetForNewPuzzle(layout);
    r.setGridWidth(3);
    r.setGridHeight(3);
    // Only square (1, 1) holds a letter, so only that square is filled.
    r.setCellAt(1, 1, 'A');
    QImage withGrid(204, 264, QImage::Format_RGB32);
    LayoutMiniature::draw(withGrid, r, true, colors);
    // The grid object (96..312 layout pixels) holds 3 cells of 36 pixels.
    EXPECT_EQ(withGrid.pixelColor(52, 42), QColor(Qt::black)) << "a shape square is filled";
    // (100, 42) lies in the second column's empty square, so it shows the puzzle colour.
    EXPECT_EQ(withGrid.pixelColor(100, 42), QColor(Qt::green)) << "outside the shape";
}

TEST(LayoutMiniature, HostileBoundsStayWithinReach)
{
    PuzzleRecord r;
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.setGridWidth(15);
    r.setGridHeight(15);
    r.setCellAt(1, 1, 'A');
    PageLayout layout = r.pageLayout();
    // Bounds at the int32 extremes, reversed, or one pixel wide; nothing is asserted, drawing must
    // just finish.
    const LayoutRect hostile[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, {INT32_MIN, 0, INT32_MIN + 1, 10}, {0, 0, INT32_MAX, 1}};
    for (const LayoutRect &b : hostile) {
        // Every valid object gets the same bounds, so the grid, lists and title all meet them.
        for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
            LayoutObject o = layout.object(slot);
            o.setBounds(b);
            layout.setObject(slot, o);
        }
        r.setPageLayout(layout);
        QImage image(200, 260, QImage::Format_RGB32);
        LayoutMiniature::draw(image, r, true, {}); // no overflow under the sanitizers, and it ends
        LayoutMiniature::draw(image, layout, {});
    }
}

} // namespace
} // namespace gw

#include "core/render/DocumentWriter.h"
#include "core/render/VectorPageExport.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

namespace gw {
namespace {

// Layouts full of random bytes and records with hostile counts go through
// the print job, on the recording canvas, on a real (small) page and on a
// vector page, without leaving any buffer (run under the
// sanitizer build too) and in reasonable time.
// Twenty lists one line high with Make It Fit from 400 points over 200
// long clues took a minute to lay out when the size stepped down a point
// at a time and wrapping measured the line again for every word it moved.
TEST(PrintJob, MakeItFitWorkIsBoundedOnTheWorstPage)
{
    const PuzzleRecord r = test::hostileListsPage();
    PrintJob job = PrintJob::fromLayout(r);
    RecordingCanvas canvas;
    job.beginJob(canvas);
    job.drawPage(canvas);
    EXPECT_LT(canvas.measured, 20000000) << "characters measured (about 2 million; 400 million before)";
    EXPECT_FALSE(canvas.texts.empty());
}

// Twenty text blocks of twenty lines from 400 points in boxes a line high
// took 6 to 14 seconds (17 at 600 dpi): each point on the way down wrapped
// every block again, measuring each line once for every word on it.
TEST(PrintJob, MakeItFitWorkIsBoundedOnTheHostileTextPage)
{
    const PuzzleRecord r = test::hostileTextPage();
    PrintJob job = PrintJob::fromLayout(r);
    RecordingCanvas canvas;
    job.beginJob(canvas);
    job.drawPage(canvas);
    EXPECT_LT(canvas.measured, 200000) << "characters measured (about 34,000; 20 million before)";
    // The blocks end at the smallest size, 3 points, and still overflow.
    EXPECT_EQ(job.result().fontSize(1), 3);
    EXPECT_TRUE(job.result().textOverflow[0]);
    EXPECT_FALSE(canvas.texts.empty());
}

TEST(PrintJob, HostileLayoutsAndRecords)
{
    // Four seeds fill the record's bytes with patterns; odd seeds claim 400 objects, seed 3 a page
    // width of 0, and kind values 0..14 mix valid and invalid kinds.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        PuzzleRecord r;
        test::fillPattern(r.bytes(), seed);
        PageLayout layout(r.pageLayout());
        layout.setPageWidthPx(std::int16_t(seed % 3 == 0 ? 0 : 408));
        layout.setPageHeightPx(528);
        layout.setObjectCount(std::int16_t(seed % 2 ? 400 : 20));
        for (int slot = 1; slot <= 20; ++slot) {
            LayoutObject o = layout.object(slot);
            o.setKindValue(std::int16_t(slot % 15)); // 0..14: valid kinds and invalid ones
            layout.setObject(slot, o);
        }
        r.setPageLayout(layout);
        PrintJob job(r);
        // Odd seeds also print the answer key, and every run asks for partial letters from the
        // vowels.
        job.options.answerKey = seed % 2;
        job.options.partialLetters = true;
        job.options.letters = QStringLiteral("AEIOU");
        job.wordSeparators = "-";
        RecordingCanvas canvas(400, 500);
        job.beginJob(canvas);
        job.drawPage(canvas);
        job.endJob();

        // The same job on a DocumentWriter at 20 % zoom and as a PDF must also finish; only the
        // PDF's success is asserted.
        DocumentWriter writer;
        writer.setZoom(20);
        job.attachTo(writer);
        writer.execute();

        QTemporaryDir dir;
        EXPECT_TRUE(VectorPageExport::write(dir.filePath(QStringLiteral("hostile.pdf")), job));
    }
}

} // namespace
} // namespace gw

#include "core/render/DocumentWriter.h"
#include "core/render/PagePainter.h"

namespace gw {
namespace {

// A job set up from the settings takes the options, separators and labels
// from them, then what the puzzle's layout overrides: the header texts, and
// boxes unless the Puzzle object is a skeleton, in its fill colour.
TEST(PrintJob, FromSettingsAndTheLayout)
{
    Settings settings;
    // The settings ask for an answer key and for "-" and "é" as word separators.
    settings.reports.answerKey = true;
    settings.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
    settings.puzzleOptions.downLabel = QStringLiteral("Vertical");
    settings.puzzleOptions.wordSepDash = true;
    settings.puzzleOptions.wordSepOther = true;
    settings.puzzleOptions.wordSepChar = QStringLiteral("\u00e9");
    settings.filePaths.puzzleFilesDir = QStringLiteral("/data/");

    PageLayout layout = page();
    LayoutObject grid = object(ObjKind::Puzzle, {100, 100, 600, 600});
    // A transparent Puzzle object is the skeleton case, so boxes are off, and its fill 0x0000FF
    // becomes the box colour.
    grid.setTransparent(true);
    grid.setFillColor(0x0000FF);
    layout.appendObject(grid);
    LayoutObject down = object(ObjKind::DownHeader, {0, 0, 10, 10});
    down.setText(QStringLiteral("DOWNWARDS"));
    layout.appendObject(down);
    const PrintJob job = PrintJob::fromSettings(puzzle({{"A", "a", true, 1}}, layout), settings);
    EXPECT_FALSE(job.options.answerKey) << "a key left ticked by an earlier print is not carried over";
    EXPECT_FALSE(job.options.useBoxes) << "a skeleton puzzle";
    EXPECT_EQ(job.options.boxColor, 0x0000FF);
    EXPECT_EQ(job.acrossLabel, QStringLiteral("Horizontal"));
    // The Down Header's text wins over the settings' down label; the across label comes from the
    // settings.
    EXPECT_EQ(job.downLabel, QStringLiteral("DOWNWARDS"));
    // "é" becomes the single byte 0xE9 after the dash.
    EXPECT_EQ(job.wordSeparators, QByteArray("-\xe9"));
    EXPECT_EQ(job.pictureFolder, QStringLiteral("/data/"));

    grid.setTransparent(false);
    layout.setObject(1, grid);
    // With transparency off, boxes come back.
    EXPECT_TRUE(PrintJob::fromSettings(puzzle({{"A", "a", true, 1}}, layout), settings).options.useBoxes);
}

// The painter draws the texts of a page result where the layout step put
// them, and the same result twice the same way.
TEST(PrintJob, PainterDrawsTheResultsLines)
{
    PageLayout layout = page();
    layout.appendObject(object(ObjKind::Title, {0, 0, 400, 30}));
    layout.appendObject(object(ObjKind::AcrossClues, {0, 40, 400, 300}, 12, 2));
    LayoutObject words = object(ObjKind::WordList, {420, 40, 800, 300});
    layout.appendObject(words);
    PrintJob job(puzzle(acrossClues(12), layout));
    RecordingCanvas canvas;
    job.beginJob(canvas);
    job.drawPage(canvas);
    const PageResult &result = job.result();

    std::vector<QString> laidOut;
    for (const PlacedObject &p : result.objects) {
        for (const PlacedText &t : p.lines)
            laidOut.push_back(t.text);
    }
    std::vector<QString> drawn;
    for (const RecordingCanvas::Text &t : canvas.texts)
        drawn.push_back(t.text);
    // The laid-out lines of every object, in order, must be exactly the texts drawn.
    EXPECT_EQ(drawn, laidOut);
    ASSERT_NE(result.placed(2), nullptr);
    // Slot 2 is the across list: 12 clues give a number and a clue line each.
    EXPECT_EQ(result.placed(2)->lines.size(), 24u) << "twelve numbers and twelve clue lines";

    RecordingCanvas again;
    // A new PagePainter painting the stored result must reproduce every position.
    PagePainter(job.record()).paint(result, again);
    ASSERT_EQ(again.texts.size(), canvas.texts.size());
    for (std::size_t i = 0; i < again.texts.size(); ++i) {
        EXPECT_EQ(again.texts[i].x, canvas.texts[i].x);
        EXPECT_EQ(again.texts[i].y, canvas.texts[i].y);
    }
}

// Every text is drawn in its object's font colour (0x00BBGGRR), the clue
// numbers of the grid in the number font's colour, and a system colour in
// black.
TEST(PagePainter, TextsTakeTheirFontColours)
{
    PageLayout layout = page();
    const auto coloured = [](LayoutObject o, LayoutColor color) {
        LayoutFont f = o.font();
        f.color = color;
        o.setFont(f);
        return o;
    };
    layout.appendObject(coloured(object(ObjKind::Title, {0, 0, 400, 30}), 0x0000FF));
    layout.appendObject(coloured(object(ObjKind::AcrossClues, {0, 40, 400, 300}), 0x00FF00));
    // The top byte 0xFF marks a system colour, expected as black.
    LayoutObject text = coloured(object(ObjKind::Text, {0, 320, 400, 400}), 0xFF000012);
    text.setText(QStringLiteral("Free"));
    layout.appendObject(text);
    // 0x563412 gives red 0x12, green 0x34, blue 0x56; the number font's 0x102030 gives (0x30,
    // 0x20, 0x10).
    LayoutObject grid = coloured(object(ObjKind::Puzzle, {420, 40, 800, 420}), 0x563412);
    grid.setNumFont({QStringLiteral("Arial"), 9, 0x102030, false, false, false, false});
    layout.appendObject(grid);
    PrintOptions options;
    options.answerKey = true;
    const auto out = render(puzzle({{"A", "Clue", true, 7}}, layout), options);

    const struct
    {
        const char *text;
        bool inGrid;
        QColor color;
    } cases[] = {
        {"Title", false, QColor(0xFF, 0, 0)},
        {"Clue", false, QColor(0, 0xFF, 0)},
        {"Free", false, QColor(Qt::black)},
        {"7", true, QColor(0x30, 0x20, 0x10)},
        {"A", true, QColor(0x12, 0x34, 0x56)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<RecordingCanvas::Text> drawn;
        for (const RecordingCanvas::Text &t : out->canvas.texts)
            if (t.text.contains(QLatin1String(c.text)) && (t.x >= 420) == c.inGrid)
                drawn.push_back(t);
        ASSERT_FALSE(drawn.empty());
        for (const RecordingCanvas::Text &t : drawn)
            EXPECT_EQ(t.color, c.color) << t.text.toStdString();
    }
}

// On a real page: the title's pixels are in its colour, none is black.
TEST(PagePainter, TheTitleIsDrawnInItsColourOnThePage)
{
    PageLayout layout = page();
    LayoutObject title = object(ObjKind::Title, {0, 0, 400, 100}, 48);
    // A 48-point bold title in 0x0000FF, red, drawn on the display bitmap; the top 100 rows and
    // 400 columns are scanned.
    title.setFont({QStringLiteral("Arial"), 48, 0x0000FF, true, false, false, false});
    layout.appendObject(title);
    PrintJob job(puzzle({{"A", "a", true, 1}}, layout));
    DocumentWriter writer;
    job.attachTo(writer);
    writer.execute();
    const QImage &image = writer.bitmap();
    ASSERT_FALSE(image.isNull());
    int red = 0;
    int dark = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            // Dark needs all three channels under 100, so a red pixel never counts as dark.
            dark += c.red() < 100 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100) << "the letters' pixels are red";
    EXPECT_EQ(dark, 0) << "no pixel is drawn in black";
}

} // namespace
} // namespace gw
