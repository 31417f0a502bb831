/*
 * Exercises DocumentWriter, which runs a job's handlers to lay out a page and draws it into a
 * display bitmap scaled by a preview zoom, onto a print device, or into an exported picture. Each
 * test sets paper, zoom, output kind and handlers, then calls execute() or an export method. It
 * then checks the bitmap, the sizes and scales the writer reports, or the calls a fake printer
 * recorded. Display sizes follow 96 pixels to the inch times the zoom, and printer sizes follow
 * the device's dpi alone. Exports to a pixel width use a zoom of their own for that job, and the
 * preview's zoom is back afterwards. Status-text expansion is checked as a static function.
 */
#include "core/render/DocumentWriter.h"

#include "support/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace gw {
namespace {

// A printer that paints on a picture and records the document calls.
class FakePrinter : public PrintDevice
{
public:
    // One dpi serves both axes; the offsets and margins below are fixed numbers so that tests can
    // compare against them.
    explicit FakePrinter(double dpi)
        : m_dpi(dpi)
    {
    }
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }
    double physicalOffsetX() const override { return 25; }
    double physicalOffsetY() const override { return 30; }
    double rightMarginInches() const override { return 0.25; }
    double bottomMarginInches() const override { return 0.25; }
    QString deviceName() const override { return QStringLiteral("Fake Printer"); }
    QString driverName() const override { return QStringLiteral("fake"); }
    QString portName() const override { return QStringLiteral("nowhere"); }
    void setUp(int code, double w, double h, bool landscape) override
    {
        // Records paper code, width x height and the landscape flag as 0 or 1, so "setUp 1 8.5x11
        // 1" is Letter with the flag set.
        calls << QStringLiteral("setUp %1 %2x%3 %4").arg(code).arg(w).arg(h).arg(landscape);
        // The picture is a tenth of the sheet's pixel size at this dpi: Letter at 600 dpi gives
        // 510 x 660.
        page = QImage(QSize(int(w * m_dpi / 10), int(h * m_dpi / 10)), QImage::Format_RGB32);
    }
    // Fixed whatever setUp was given; JobCallsTheHandlersInOrder expects devicePageWidth() to
    // report this 4800.
    QSize printableSize() const override { return {4800, 6300}; }
    QPaintDevice *beginDocument() override
    {
        calls << QStringLiteral("begin");
        // The writer draws on this picture, so no real printer is involved.
        return &page;
    }
    void newPage() override { calls << QStringLiteral("newPage"); }
    void endDocument() override { calls << QStringLiteral("end"); }
    // Only records the request, which aborted() reports back.
    void abort() override { m_aborted = true; }
    bool aborted() const override { return m_aborted; }

    // Public so that tests can read the order of setUp, begin, newPage and end directly.
    QStringList calls;
    QImage page;

private:
    double m_dpi;
    bool m_aborted = false;
};

// The default is portrait Letter at 100 %: 8.5 x 96 = 816 and 11 x 96 = 1056 pixels, swapped when
// landscape.
TEST(DocumentWriter, DisplayPageSizes)
{
    DocumentWriter writer;
    writer.execute();
    EXPECT_EQ(writer.bitmap().size(), QSize(816, 1056));
    writer.setLandscape(true);
    writer.execute();
    EXPECT_EQ(writer.bitmap().size(), QSize(1056, 816));
    EXPECT_EQ(writer.deviceName(), QStringLiteral("DISPLAY"));
}

TEST(DocumentWriter, HugePapersAndWidthsStayBounded)
{
    const struct
    {
        double width, height, zoom;
        int exportWidth;
        QSize expected;
    } cases[] = {
        // A 100 x 100 inch custom paper at 200 %: taken as 19 inches.
        {100, 100, 200, 0, {3648, 3648}},
        {-5, std::numeric_limits<double>::quiet_NaN(), 100, 0, {96, 96}},
        // A picture 30,000 pixels wide keeps its proportions within 48
        // million pixels.
        {8.5, 11, 100, 30000, {6090, 7881}},
    };
    // Case one: 19 inches x 96 x 200 % = 3648. Case two: a negative width and a NaN height each
    // become one inch, 96 pixels. Case three: 6090 x 7881 is about 47.99 million pixels, and 7881
    // / 6090 stays close to 11 / 8.5.
    for (const auto &c : cases) {
        DocumentWriter writer;
        writer.setPaperWidth(c.width);
        writer.setPaperHeight(c.height);
        writer.setZoom(c.zoom);
        QImage page;
        if (c.exportWidth > 0) {
            page = writer.renderToImage(c.exportWidth);
        } else {
            writer.execute();
            page = writer.bitmap();
        }
        EXPECT_EQ(page.size(), c.expected) << c.width << "x" << c.height;
        // The area is taken in double, so the product of two large widths cannot overflow an int.
        EXPECT_LE(double(page.width()) * page.height(), DocumentWriter::MaxPageArea);
    }
    FakePrinter printer(600);
    DocumentWriter writer;
    writer.setPrintDevice(&printer);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    // The test expects the printer to be asked for custom paper 256 at 19 by 1 inches: the width
    // is brought down to 19 and the height of 0.1 up to 1.
    writer.setPaperWidth(100);
    writer.setPaperHeight(0.1);
    writer.execute();
    ASSERT_FALSE(printer.calls.isEmpty());
    EXPECT_EQ(printer.calls.filter(QStringLiteral("setUp")).last(), QStringLiteral("setUp 256 19x1 0"))
        << "the printer is asked for a paper it takes";
}

// 12 points at 96 dpi is 12 x 96 / 72 = 16 pixels; at 600 dpi it is 12 x 600 / 72 = 100.
TEST(DocumentWriter, FontHeights)
{
    DocumentWriter writer;
    writer.setFontSize(12);
    EXPECT_EQ(writer.fontPixelHeight(), 16);
    // fontHeight() need only be within a pixel of 16, as it covers the whole character cell.
    EXPECT_NEAR(writer.fontHeight(), 16, 1.0) << "the full character cell";

    FakePrinter printer(600);
    writer.setPrintDevice(&printer);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    // execute() runs on the printer before the size is set again, so the font is taken at the
    // printer's resolution.
    writer.execute();
    writer.setFontSize(12);
    EXPECT_EQ(writer.fontPixelHeight(), 100) << "the layout's size on paper, as the preview shows it";

    // The preview's zoom is the display picture's alone: a page printed
    // after zooming keeps its sizes, fonts and lines alike.
    for (const double zoom : {10.0, 50.0, 200.0}) {
        // The zoom is set while the display is the output; once the printer is back, neither font
        // size nor lineScale (600 / 96 = 6.25) may change with it.
        writer.setOutputKind(DocumentWriter::Output::Display);
        writer.setZoom(zoom);
        writer.setOutputKind(DocumentWriter::Output::Printer);
        writer.execute();
        writer.setFontSize(12);
        EXPECT_EQ(writer.fontPixelHeight(), 100) << "printed after a zoom of " << zoom;
        EXPECT_DOUBLE_EQ(writer.lineScale(), 600.0 / 96) << zoom;
    }
}

// Zoom stays within 10..200 %; zoomIn and zoomOut step from the current value and stop at a limit
// rather than pass it.
TEST(DocumentWriter, ZoomSteps)
{
    DocumentWriter writer;
    writer.setZoom(200);
    writer.zoomIn();
    EXPECT_EQ(writer.zoomPercent(), 200);
    writer.setZoom(10);
    writer.zoomOut();
    EXPECT_EQ(writer.zoomPercent(), 10);
    // Steps stay within 10..200 from a zoom between the steps.
    writer.zoomToWidth(195 * 8.5 * 96 / 100);
    EXPECT_DOUBLE_EQ(writer.zoomPercent(), 195);
    writer.zoomIn();
    EXPECT_DOUBLE_EQ(writer.zoomPercent(), 200);
    writer.setZoom(15);
    writer.zoomOut();
    EXPECT_DOUBLE_EQ(writer.zoomPercent(), 10);
    writer.setZoom(105);
    writer.zoomIn();
    // From 105 the test expects the next step up to land on 115.
    EXPECT_DOUBLE_EQ(writer.zoomPercent(), 115);
    writer.zoomToWidth(100000);
    EXPECT_EQ(writer.zoomPercent(), 200);
    writer.zoomToHeight(10);
    EXPECT_EQ(writer.zoomPercent(), 10);
    writer.setZoom(500);
    EXPECT_EQ(writer.zoomPercent(), 200);
    // The zoom of 500 is held at 200 %, so the bitmap is redrawn 816 x 2 = 1632 pixels wide.
    EXPECT_EQ(writer.bitmap().width(), 1632) << "a zoom change draws the page again";
}

// Fitting the page to the window takes the page as it lies: a landscape
// Letter page fills 900 pixels at 900 / 1056, not 900 / 816.
TEST(DocumentWriter, ZoomFittingFollowsTheOrientation)
{
    // A fresh writer for each orientation, so that no zoom carries over between the two passes.
    for (const bool landscape : {false, true}) {
        DocumentWriter writer;
        writer.setPaper(1, 8.5, 11, landscape);
        writer.zoomToWidth(900);
        EXPECT_EQ(writer.bitmap().width(), 900) << "landscape " << landscape;
        writer.zoomToHeight(700);
        EXPECT_EQ(writer.bitmap().height(), 700) << "landscape " << landscape;
    }
}

// A 640-pixel export of the 816-pixel page runs at 640 / 816 = 78.43 %, and the preview's 150 % is
// back once each export returns.
TEST(DocumentWriter, ExportsKeepThePreviewZoom)
{
    QTemporaryDir dir;
    DocumentWriter writer;
    writer.setZoom(150);
    double zoomDuringExport = 0;
    // The page handler runs during the export, so it sees the export's zoom, not the preview's.
    writer.onPrintPage = [&](DocumentWriter &w, int) { zoomDuringExport = w.zoomPercent(); };
    const QString jpeg = dir.filePath(QStringLiteral("page.jpg"));
    ASSERT_TRUE(writer.saveJpeg(640, 90, jpeg));
    EXPECT_NEAR(zoomDuringExport, 78.43, 0.005);
    EXPECT_EQ(writer.zoomPercent(), 150);
    const QImage back(jpeg);
    EXPECT_EQ(back.width(), 640);
    EXPECT_EQ(back.height(), 828); // round(1056 * 0.7843)
    const QString png = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(writer.savePng(320, png));
    EXPECT_EQ(QImage(png).width(), 320);
    const QString bmp = dir.filePath(QStringLiteral("page.bmp"));
    ASSERT_TRUE(writer.saveBitmap(200, bmp));
    // A BMP file starts with the two bytes "BM".
    EXPECT_TRUE(test::readFile(bmp).startsWith("BM"));
    // Saving into a folder that does not exist must report failure.
    EXPECT_FALSE(writer.savePng(100, dir.filePath(QStringLiteral("missing/x.png"))));
    writer.copyToClipboard(300);
    EXPECT_EQ(QGuiApplication::clipboard()->image().width(), 300);
    EXPECT_EQ(writer.zoomPercent(), 150);
}

// A picture made at a pixel width has that width whatever the paper and
// its orientation (the page's paper is set by the job's first handler).
TEST(DocumentWriter, ExportWidthForEveryPaper)
{
    struct Case
    {
        const char *name;
        int code;
        double width, height;
        bool landscape;
    };
    // Codes 1, 9 and 5 name standard papers, so a width and height of 0 are looked up from the
    // code; code 256 uses the 5 x 7 given.
    const Case cases[] = {
        {"Letter", 1, 8.5, 11, false},
        {"Letter landscape", 1, 8.5, 11, true},
        {"A4", 9, 0, 0, false},
        {"A4 landscape", 9, 0, 0, true},
        {"Legal landscape", 5, 0, 0, true},
        {"Custom 5 x 7", 256, 5, 7, false},
        {"Custom landscape", 256, 5, 7, true},
    };
    for (const Case &c : cases) {
        for (int width : {1200, 641}) {
            DocumentWriter writer;
            // The paper is chosen in onBeforePrint, after renderToImage was given its width, so
            // the export must size its page from the paper set there.
            writer.onBeforePrint = [&](DocumentWriter &w) { w.setPaper(c.code, c.width, c.height, c.landscape); };
            int pageWidthSeen = 0;
            // devicePageWidth() read inside the page handler is the width the job lays out on, and
            // it must equal the requested pixel width.
            writer.onPrintPage = [&](DocumentWriter &w, int) { pageWidthSeen = w.devicePageWidth(); };
            const QImage picture = writer.renderToImage(width);
            EXPECT_EQ(picture.width(), width) << c.name;
            EXPECT_EQ(pageWidthSeen, width) << c.name << ": the page the job lays out on";
            // Orientation is checked by the aspect: portrait papers come out taller than wide.
            EXPECT_EQ(picture.height() > picture.width(), !c.landscape) << c.name;
        }
    }
}

// Lines have their physical width: one screen pixel at 96 dpi is 1/96 inch
// on any device, so 6.25 pixels at 600 dpi and 2 at a zoom of 200 %.
TEST(DocumentWriter, LineWidthsFollowTheResolution)
{
    struct Case
    {
        double dpi;
        double zoom;
        int pixels;
    };
    // 96 dpi at 100 % gives 1 pixel per line; 200 % doubles it to 2; 600 dpi gives 6.25, expected
    // as 6 within one.
    for (const Case &c : {Case{96, 100, 1}, Case{96, 200, 2}, Case{600, 100, 6}}) {
        DocumentWriter writer(c.dpi, c.dpi);
        // A 2 x 2 inch custom page keeps the bitmap small while holding a line at y = 100 and a
        // frame from 20 to 80.
        writer.setPaper(256, 2, 2, false);
        writer.setZoom(c.zoom);
        writer.onPrintPage = [](DocumentWriter &w, int) {
            w.setPen(Qt::black, 1);
            w.moveTo(10, 100);
            w.lineTo(150, 100);
            w.frameRect(20, 20, 80, 80);
        };
        writer.execute();
        const QImage &page = writer.bitmap();
        // Counts dark pixels in a 21-pixel column centred on the line, which is the line's
        // thickness at x = 120.
        const auto darkRun = [&](int x, int fromY) {
            int n = 0;
            for (int y = fromY - 10; y <= fromY + 10; ++y)
                n += page.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            return n;
        };
        // Counts across the frame's left edge at x = 20, halfway down at y = 50.
        const auto darkRunAcross = [&](int fromX, int y) {
            int n = 0;
            for (int x = fromX - 10; x <= fromX + 10; ++x)
                n += page.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            return n;
        };
        EXPECT_NEAR(darkRun(120, 100), c.pixels, 1) << "line at " << c.dpi << " dpi, zoom " << c.zoom;
        EXPECT_NEAR(darkRunAcross(20, 50), c.pixels, 1) << "frame at " << c.dpi << " dpi, zoom " << c.zoom;
    }

    // On a printer the zoom of the preview plays no part.
    FakePrinter printer(600);
    DocumentWriter writer;
    writer.setZoom(150);
    writer.setPrintDevice(&printer);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    writer.execute();
    // 600 / 96 = 6.25 device pixels per screen pixel, with the preview's 150 % left out.
    EXPECT_DOUBLE_EQ(writer.lineScale(), 6.25);
}

// The cases cover %p for the page (3), %F giving 1, %L the last number (5), %D, %R and %T for
// device, driver and port, and %0..%9 for lines. An unknown code becomes <ERROR-%X> in upper case,
// %% a single %, and a trailing lone % is kept.
TEST(DocumentWriter, StatusText)
{
    struct Case
    {
        const char *format;
        const char *expected;
    };
    const QStringList lines{QStringLiteral("zero"), QStringLiteral("one")};
    const Case cases[] = {
        {"Printing Page %p\r%0\r%1", "Printing Page 3\rzero\rone"},
        {"%x and %%", "<ERROR-%X> and %"},
        {"%9 missing line", " missing line"},
        {"%F of %L on %D via %R at %T", "1 of 5 on Dev via Drv at Port"},
        {"ends with %", "ends with %"},
    };
    // With only two lines given, %9 expands to nothing.
    for (const Case &c : cases)
        EXPECT_EQ(DocumentWriter::expandStatus(QString::fromLatin1(c.format), lines, 3, 5, QStringLiteral("Dev"),
                      QStringLiteral("Drv"), QStringLiteral("Port")),
            QString::fromLatin1(c.expected))
            << c.format;
    // With no lines at all, %0 and %1 expand to nothing and leave their separators.
    EXPECT_EQ(DocumentWriter::expandStatus(QStringLiteral("Printing Page %p\r%0\r%1"), {}, 1, 1, {}, {}, {}),
        QStringLiteral("Printing Page 1\r\r"));
}

// The handlers must run as before, each page, after; the printer must get a newPage for the second
// page and end with end().
TEST(DocumentWriter, JobCallsTheHandlersInOrder)
{
    FakePrinter printer(300);
    DocumentWriter writer;
    writer.setPrintDevice(&printer);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    writer.setPageCount(2);
    QStringList events;
    writer.onBeforePrint = [&](DocumentWriter &w) {
        events << QStringLiteral("before");
        // Landscape set inside onBeforePrint still reaches setUp, which must show the 8.5 x 11
        // sheet with the flag set.
        w.setLandscape(true);
    };
    writer.onPrintPage = [&](DocumentWriter &w, int page) {
        events << QStringLiteral("page %1").arg(page);
        w.printAt(QStringLiteral("Hello"), 100, 100);
    };
    writer.onAfterPrint = [&](DocumentWriter &) { events << QStringLiteral("after"); };
    writer.execute();
    EXPECT_EQ(events,
        (QStringList{
            QStringLiteral("before"), QStringLiteral("page 1"), QStringLiteral("page 2"), QStringLiteral("after")}));
    EXPECT_EQ(printer.calls.last(), QStringLiteral("end"));
    EXPECT_TRUE(printer.calls.contains(QStringLiteral("newPage")));
    EXPECT_TRUE(printer.calls.contains(QStringLiteral("setUp 1 8.5x11 1"))) << printer.calls.join(u'|').toStdString();
    // devicePageWidth and physicalOffsetX come from the fake's fixed printableSize and offset.
    EXPECT_EQ(writer.devicePageWidth(), 4800);
    EXPECT_DOUBLE_EQ(writer.physicalOffsetX(), 25);
}

// printAt leaves the cursor at the end of its text on the same baseline, and printText continues
// from the cursor.
TEST(DocumentWriter, TextCursorAndTabs)
{
    DocumentWriter writer;
    writer.setFontSize(12);
    double width = 0;
    writer.onPrintPage = [&](DocumentWriter &w, int) {
        w.printAt(QStringLiteral("AB"), 10, 50);
        EXPECT_DOUBLE_EQ(w.cursorY(), 50);
        EXPECT_DOUBLE_EQ(w.cursorX(), 10 + w.textWidth(QStringLiteral("AB")));
        w.moveCursor(0, 80);
        // The tab adds no width of its own here: the cursor ends at the width of "one" plus that
        // of "two".
        w.printText(QStringLiteral("one\ttwo"));
        width = w.cursorX();
        EXPECT_DOUBLE_EQ(width, w.textWidth(QStringLiteral("one")) + w.textWidth(QStringLiteral("two")));
        w.setBrush(Qt::black);
        // Fractional corners are rounded: the test expects row 201 and column 110 filled, and row
        // 200 and column 111 left white.
        w.fillRect(100.4, 200.6, 110.5, 210.4);
        // A quarter arc anticlockwise from three o'clock to twelve o'clock.
        w.setPen(Qt::black, 1);
        // The ellipse is bounded by 300..400 each way, with centre (350, 350) and radius 50; the
        // arc runs from (400, 350) to (350, 300).
        w.arc(300, 300, 400, 400, 400, 350, 350, 300);
    };
    writer.execute();
    EXPECT_GT(width, 0);
    const QImage &page = writer.bitmap();
    EXPECT_EQ(page.pixelColor(100, 201), QColor(Qt::black)) << "rounded rectangle";
    EXPECT_EQ(page.pixelColor(100, 200), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(110, 209), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(111, 205), QColor(Qt::white));
    const auto darkNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (page.pixelColor(x + dx, y + dy).lightness() < 128)
                    return true;
        return false;
    };
    // (385, 315) is about 49.5 pixels from the centre, on the upper right arc; (315, 385) is its
    // mirror in the lower left.
    EXPECT_TRUE(darkNear(385, 315)) << "the upper right quarter is drawn";
    EXPECT_FALSE(darkNear(315, 385)) << "the lower left is not";
}

} // namespace
} // namespace gw
