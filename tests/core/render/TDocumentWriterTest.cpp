/*
 * Runs gtest cases against TDocumentWriter. They cover page size on the display, font pixel
 * heights, zoom limits and steps, image export and clipboard copy, status-text expansion, the
 * order of print-job handlers, and drawing onto the page bitmap. FakePrinter implements
 * PrintDevice by painting into an in-memory QImage and logging each document call as a string, so
 * printer tests can check the order and arguments of calls. Results are read back from
 * writer.bitmap(), from files in a QTemporaryDir, and from the clipboard.
 */
#include "render/TDocumentWriter.h"

#include "support/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// A printer that paints on a picture and records the document calls.
class FakePrinter : public PrintDevice
{
public:
    // The one dpi value serves both axes and also scales the page image made in setUp.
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
        calls << QStringLiteral("setUp %1 %2x%3 %4").arg(code).arg(w).arg(h).arg(landscape);
        // Each setUp replaces the page image, sized at a tenth of dpi per inch; 8.5x11 at 300 dpi
        // gives 255x330 pixels.
        page = QImage(QSize(int(w * m_dpi / 10), int(h * m_dpi / 10)), QImage::Format_RGB32);
    }
    // This size stays fixed whatever setUp received; the job test expects DevicePageWidth to
    // report this 4800.
    QSize printableSize() const override { return {4800, 6300}; }
    QPaintDevice *beginDocument() override
    {
        calls << QStringLiteral("begin");
        // The writer paints into this member, so the printer must outlive the whole job.
        return &page;
    }
    void newPage() override { calls << QStringLiteral("newPage"); }
    void endDocument() override { calls << QStringLiteral("end"); }
    // Only raises the flag; no document call is logged.
    void abort() override { m_aborted = true; }
    bool aborted() const override { return m_aborted; }

    QStringList calls;
    QImage page;

private:
    double m_dpi;
    bool m_aborted = false;
};

TEST(TDocumentWriter, DisplayPageSizes)
{
    TDocumentWriter writer;
    writer.Execute();
    // 816x1056 is 8.5x11 inches at 96 dpi; landscape swaps the sides once Execute draws again.
    EXPECT_EQ(writer.bitmap().size(), QSize(816, 1056));
    writer.SetLandscape(true);
    writer.Execute();
    EXPECT_EQ(writer.bitmap().size(), QSize(1056, 816));
    EXPECT_EQ(writer.deviceName(), QStringLiteral("DISPLAY"));
}

TEST(TDocumentWriter, FontHeights)
{
    TDocumentWriter writer;
    writer.SetFontSize(12);
    // 12 points at 96 dpi is 12*96/72 = 16 pixels.
    EXPECT_EQ(writer.fontPixelHeight(), 16);
    EXPECT_NEAR(writer.FontHeight(), 16, 1.0) << "the full character cell";

    FakePrinter printer(600);
    writer.setPrintDevice(&printer);
    writer.SetOutputKind(TDocumentWriter::Output::Printer);
    writer.Execute();
    // The size is set again after switching output so the height is measured against the printer's
    // 600 dpi; 92 matches 11 points, 11*600/72 ≈ 91.7 rounded.
    writer.SetFontSize(12);
    EXPECT_EQ(writer.fontPixelHeight(), 92) << "one point smaller on the printer";
}

TEST(TDocumentWriter, ZoomSteps)
{
    TDocumentWriter writer;
    writer.SetZoom(200);
    // Zoom is held between 10 and 200, so stepping past either end leaves it unchanged.
    writer.ZoomIn();
    EXPECT_EQ(writer.ZoomPercent(), 200);
    writer.SetZoom(10);
    writer.ZoomOut();
    EXPECT_EQ(writer.ZoomPercent(), 10);
    // 195% of 8.5 inches at 96 dpi is 1591.2 pixels, so fitting that width yields exactly 195; the
    // next ZoomIn then gives 205.
    writer.ZoomToWidth(195 * 8.5 * 96 / 100);
    EXPECT_DOUBLE_EQ(writer.ZoomPercent(), 195);
    writer.ZoomIn();
    EXPECT_DOUBLE_EQ(writer.ZoomPercent(), 205);
    writer.ZoomToWidth(100000);
    EXPECT_EQ(writer.ZoomPercent(), 200);
    writer.ZoomToHeight(10);
    EXPECT_EQ(writer.ZoomPercent(), 10);
    writer.SetZoom(500);
    EXPECT_EQ(writer.ZoomPercent(), 200);
    EXPECT_EQ(writer.bitmap().width(), 1632) << "a zoom change draws the page again";
}

TEST(TDocumentWriter, ExportsKeepThePreviewZoom)
{
    QTemporaryDir dir;
    TDocumentWriter writer;
    writer.SetZoom(150);
    double zoomDuringExport = 0;
    writer.OnPrintPage = [&](TDocumentWriter &w, int) { zoomDuringExport = w.ZoomPercent(); };
    const QString jpeg = dir.filePath(QStringLiteral("page.jpg"));
    ASSERT_TRUE(writer.SaveJpeg(640, 90, jpeg));
    // The export zoom is 640/816*100 ≈ 78.43, and the preview zoom of 150 comes back afterwards.
    EXPECT_NEAR(zoomDuringExport, 78.43, 0.005);
    EXPECT_EQ(writer.ZoomPercent(), 150);
    const QImage back(jpeg);
    EXPECT_EQ(back.width(), 640);
    EXPECT_EQ(back.height(), 828); // round(1056 * 0.7843)
    const QString png = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(writer.SavePng(320, png));
    EXPECT_EQ(QImage(png).width(), 320);
    const QString bmp = dir.filePath(QStringLiteral("page.bmp"));
    ASSERT_TRUE(writer.SaveBitmap(200, bmp));
    EXPECT_TRUE(test::readFile(bmp).startsWith("BM"));
    // Saving into a directory that does not exist reports failure.
    EXPECT_FALSE(writer.SavePng(100, dir.filePath(QStringLiteral("missing/x.png"))));
    writer.CopyToClipboard(300);
    EXPECT_EQ(QGuiApplication::clipboard()->image().width(), 300);
    EXPECT_EQ(writer.ZoomPercent(), 150);
}

TEST(TDocumentWriter, StatusText)
{
    struct Case
    {
        const char *format;
        const char *expected;
    };
    const QStringList lines{QStringLiteral("zero"), QStringLiteral("one")};
    // %p is the page, %F and %L give 1 and the last page, %D/%R/%T give the device strings, a
    // digit picks a line (empty if out of range), an unknown code gives an uppercase error tag,
    // and %% or a trailing % stays a single %.
    const Case cases[] = {
        {"Printing Page %p\r%0\r%1", "Printing Page 3\rzero\rone"},
        {"%x and %%", "<ERROR-%X> and %"},
        {"%9 missing line", " missing line"},
        {"%F of %L on %D via %R at %T", "1 of 5 on Dev via Drv at Port"},
        {"ends with %", "ends with %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TDocumentWriter::ExpandStatus(QString::fromLatin1(c.format), lines, 3, 5, QStringLiteral("Dev"),
                      QStringLiteral("Drv"), QStringLiteral("Port")),
            QString::fromLatin1(c.expected))
            << c.format;
    // With no lines, each line reference expands to nothing.
    EXPECT_EQ(TDocumentWriter::ExpandStatus(QStringLiteral("Printing Page %p\r%0\r%1"), {}, 1, 1, {}, {}, {}),
        QStringLiteral("Printing Page 1\r\r"));
}

TEST(TDocumentWriter, JobCallsTheHandlersInOrder)
{
    FakePrinter printer(300);
    TDocumentWriter writer;
    writer.setPrintDevice(&printer);
    writer.SetOutputKind(TDocumentWriter::Output::Printer);
    // Two pages mean two OnPrintPage calls, with newPage in between.
    writer.setPageCount(2);
    QStringList events;
    writer.OnBeforePrint = [&](TDocumentWriter &w) {
        events << QStringLiteral("before");
        w.SetLandscape(true);
    };
    writer.OnPrintPage = [&](TDocumentWriter &w, int page) {
        events << QStringLiteral("page %1").arg(page);
        w.PrintAt(QStringLiteral("Hello"), 100, 100);
    };
    writer.OnAfterPrint = [&](TDocumentWriter &) { events << QStringLiteral("after"); };
    writer.Execute();
    EXPECT_EQ(events,
        (QStringList{
            QStringLiteral("before"), QStringLiteral("page 1"), QStringLiteral("page 2"), QStringLiteral("after")}));
    EXPECT_EQ(printer.calls.last(), QStringLiteral("end"));
    EXPECT_TRUE(printer.calls.contains(QStringLiteral("newPage")));
    // Landscape set in OnBeforePrint reaches setUp as a flag; the size is still given as 8.5x11.
    EXPECT_TRUE(printer.calls.contains(QStringLiteral("setUp 1 8.5x11 1"))) << printer.calls.join(u'|').toStdString();
    EXPECT_EQ(writer.DevicePageWidth(), 4800);
    EXPECT_DOUBLE_EQ(writer.physicalOffsetX(), 25);
}

TEST(TDocumentWriter, TextCursorAndTabs)
{
    TDocumentWriter writer;
    writer.SetFontSize(12);
    double width = 0;
    writer.OnPrintPage = [&](TDocumentWriter &w, int) {
        // PrintAt leaves the cursor at the end of the text, on the same y.
        w.PrintAt(QStringLiteral("AB"), 10, 50);
        EXPECT_DOUBLE_EQ(w.cursorY(), 50);
        EXPECT_DOUBLE_EQ(w.cursorX(), 10 + w.TextWidth(QStringLiteral("AB")));
        w.MoveCursor(0, 80);
        w.PrintText(QStringLiteral("one\ttwo"));
        width = w.cursorX();
        // Measured from x = 0, the tab adds no width beyond the two words.
        EXPECT_DOUBLE_EQ(width, w.TextWidth(QStringLiteral("one")) + w.TextWidth(QStringLiteral("two")));
        w.SetBrush(Qt::black);
        // Fractional edges round to pixels, so the fill covers x 100..110 and y 201..209.
        w.FillRect(100.4, 200.6, 110.5, 210.4);
        // A quarter arc anticlockwise from three o'clock to twelve o'clock.
        w.SetPen(Qt::black, 1);
        // The box 300..400 centres the arc at (350,350) with radius 50; it starts at (400,350) and
        // ends at (350,300).
        w.Arc(300, 300, 400, 400, 400, 350, 350, 300);
    };
    writer.Execute();
    EXPECT_GT(width, 0);
    const QImage &page = writer.bitmap();
    EXPECT_EQ(page.pixelColor(100, 201), QColor(Qt::black)) << "rounded rectangle";
    EXPECT_EQ(page.pixelColor(100, 200), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(110, 209), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(111, 205), QColor(Qt::white));
    const auto darkNear = [&](int x, int y) {
        // A 5x5 neighbourhood with lightness under 128 allows for antialiased and slightly offset
        // strokes.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (page.pixelColor(x + dx, y + dy).lightness() < 128)
                    return true;
        return false;
    };
    // (385,315) lies about 49.5 pixels from the centre, on the upper-right quarter; (315,385)
    // mirrors it on the lower left.
    EXPECT_TRUE(darkNear(385, 315)) << "the upper right quarter is drawn";
    EXPECT_FALSE(darkNear(315, 385)) << "the lower left is not";
}

} // namespace
} // namespace gw
