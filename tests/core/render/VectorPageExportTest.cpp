#include "core/render/VectorPageExport.h"

#include "core/render/PrintJob.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// A puzzle whose layout has one Title object of 24 points on the given
// paper; the layout is 816 x 1056 pixels (96 to the inch on Letter).
PuzzleRecord titlePage(const QString &paper, double width, double height, bool inches, bool portrait)
{
    PageLayout layout;
    layout.setLayoutName(QStringLiteral("Test"));
    layout.setPaperName(paper);
    layout.setPageWidth(width);
    layout.setPageHeight(height);
    layout.setPageWidthPx(portrait ? 816 : 1056);
    layout.setPageHeightPx(portrait ? 1056 : 816);
    layout.setUseInches(inches);
    layout.setPortrait(portrait);
    LayoutObject title = PageLayout::newObject(ObjKind::Title, 0, 0, QStringLiteral("Title"), 72, {}, {});
    title.setBounds({96, 96, 720, 160});
    title.setFont({QStringLiteral("Arial"), 24, 0, false, false, false, false});
    title.setMakeItFit(false);
    title.setUseBorder(false);
    layout.appendObject(title);
    PuzzleRecord r;
    r.resetForNewPuzzle(layout);
    r.setTitle(QStringLiteral("Heading"));
    r.setGenerated(true);
    return r;
}

QByteArray written(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Vector pages have the paper's own size, whatever a preview or a picture
// export drew before (they used to be the size of the last raster run).
TEST(VectorPageExport, PageHasThePapersSize)
{
    struct Case
    {
        const char *name;
        QString paper;
        double width, height;
        bool inches, portrait;
        const char *mediaBox; // PDF, in whole points
        const char *svgSize; // SVG width and height, from whole pixels at 96 to the inch
    };
    const Case cases[] = {
        {"Letter", QStringLiteral("Letter"), 8.5, 11, true, true, "0 0 612.000000 792.000000",
            "215.9mm\" height=\"279.4mm"},
        {"Letter landscape", QStringLiteral("Letter"), 8.5, 11, true, false, "0 0 792.000000 612.000000",
            "279.4mm\" height=\"215.9mm"},
        {"A4", QStringLiteral("A4"), 21, 29.7, false, true, "0 0 595.000000 842.000000",
            "210.079mm\" height=\"297.127mm"},
        {"custom in centimetres", QStringLiteral("Custom"), 25.4, 50.8, false, true, "0 0 720.000000 1440.000000",
            "254mm\" height=\"508mm"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        PrintJob job(titlePage(c.paper, c.width, c.height, c.inches, c.portrait));
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        ASSERT_TRUE(VectorPageExport::write(pdf, job)) << c.name;
        EXPECT_TRUE(written(pdf).contains(QByteArray("/MediaBox [") + c.mediaBox + "]")) << c.name;
        const QString svg = dir.filePath(QStringLiteral("page.svg"));
        ASSERT_TRUE(VectorPageExport::write(svg, job)) << c.name;
        EXPECT_TRUE(written(svg).contains(QByteArray("width=\"") + c.svgSize + "\"")) << c.name;
    }
}

// Text on a vector page has the layout's point size: a 24-point title is 24
// points high (the full character cell) on the written page.
// The same at a finer resolution of the page's device pixels (600 dpi):
// the page and the text keep their size in points.
TEST(VectorPageExport, TextHasTheLayoutsPointSize)
{
    for (double dpi : {96.0, 600.0}) {
        SCOPED_TRACE(dpi);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        PrintJob job(titlePage(QStringLiteral("Letter"), 8.5, 11, true, true));
        ASSERT_TRUE(VectorPageExport::write(pdf, job, dpi));
        EXPECT_EQ(job.result().fontSize(1), 24);
        EXPECT_TRUE(written(pdf).contains("/MediaBox [0 0 612.000000 792.000000]"));

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
        const QRegularExpression word(
            QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Heading<"));
        const QRegularExpressionMatch m = word.match(boxes);
        ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
        const double top = m.captured(2).toDouble();
        const double bottom = m.captured(4).toDouble();
        EXPECT_NEAR(bottom - top, 24, 2.5) << "the character cell of 24 points";
        // The object spans 96..160 layout pixels from the top: 72..120 points.
        EXPECT_GT(top, 72);
        EXPECT_LT(bottom, 120);
    }
}

// The layout's pictures are part of SVG and PDF pages, as printed.
TEST(VectorPageExport, PicturesAreOnThePage)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    PuzzleRecord r = titlePage(QStringLiteral("Letter"), 8.5, 11, true, true);
    PageLayout layout = r.pageLayout();
    LayoutObject picture = PageLayout::newObject(ObjKind::Image, 0, 0, QStringLiteral("Image1"), 72, {}, {});
    picture.setBounds({96, 200, 400, 400});
    picture.setImagePath(png);
    layout.appendObject(picture);
    r.setPageLayout(layout);
    for (const char *name : {"page.svg", "page.pdf"}) {
        PrintJob job(r);
        const QString file = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(VectorPageExport::write(file, job)) << name;
        const QByteArray bytes = written(file);
        if (file.endsWith(QLatin1String(".svg")))
            EXPECT_TRUE(bytes.contains("<image")) << "the picture is in the SVG";
        else
            EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the picture is in the PDF";
    }
}

} // namespace
} // namespace gw
