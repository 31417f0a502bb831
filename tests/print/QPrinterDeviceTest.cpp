/*
 * Checks that QPrinterDevice drives a QPrinter set to PDF output. The first test sends a one-word
 * puzzle through PrintJob and DocumentWriter into a PDF, then reads the text back with pdftotext.
 * The second sets several paper sizes and orientations, and expects the printable area to cover
 * the whole sheet with zero offsets and margins. In each test the device wraps a printer whose
 * output file is set first. The writer is given the device before the job is attached and run.
 */
#include "print/QPrinterDevice.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Printing the default page to a PDF file through QPrinter, the way the
// print dialog's "print to file" does.
TEST(QPrinterDevice, PrintsAPageToAPdfFile)
{
    // The temporary folder holds the PDF and deletes it when the test ends.
    QTemporaryDir dir;
    // HighResolution gives the printer more dots per inch than a 96-dpi screen, which the two
    // checks after execute() expect.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    QPrinterDevice device(printer);

    // The record holds a single across word, "CCC", in row 1, columns 1 to 3, starting at cell 1
    // with length 3 and clue number 1. The counts match that one word.
    PuzzleRecord record;
    record.resetForNewPuzzle(PageLayout::builtInDefault());
    record.setTitle(QStringLiteral("Printed Title"));
    record.setGridWidth(3);
    record.setGridHeight(3);
    for (int k : {1, 2, 3})
        record.setCellAt(1, k, 'C');
    record.setWord(1, QStringLiteral("CCC"));
    record.setClue(1, QStringLiteral("Three letters"));
    record.setStartCell(1, 1);
    record.setWordLength(1, 3);
    record.setClueNumber(1, 1);
    record.setAcross(1, true);
    record.setUsed(1, true);
    record.setWordCount(1);
    record.setAcrossCount(1);
    record.setGenerated(true);

    PrintJob job(record);
    DocumentWriter writer;
    // The Printer output kind makes the writer draw onto the device set just before, rather than
    // elsewhere.
    writer.setPrintDevice(&device);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    // The job must be attached before execute() so that its result is filled in by the run.
    job.attachTo(writer);
    writer.execute();
    EXPECT_GT(writer.dpiX(), 96);
    EXPECT_GT(job.result().pageScale, 1);

    QProcess text;
    // With "-" as its output argument, pdftotext writes the extracted text to standard output,
    // which is read below.
    text.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    // waitForFinished returns false on a timeout or if pdftotext never started, so the assertion
    // stops the test in either case.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Printed Title"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Three letters"))) << content.toStdString();
}

// A PDF file has no edge it cannot print: its page is the whole sheet, in
// either orientation, with nothing of Qt's default margins.
TEST(QPrinterDevice, APdfPageIsTheWholeSheet)
{
    QTemporaryDir dir;
    // Each case is a paper code, the sheet's width and height in inches, and the orientation. The
    // millimetre sizes are divided by 25.4, so 182 mm becomes about 7.165 in.
    const struct
    {
        int code;
        double width, height; // inches
        bool landscape;
    } cases[] = {
        {1, 8.5, 11, false},
        {1, 8.5, 11, true},
        {13, 182 / 25.4, 257 / 25.4, false},
        {256, 5, 7, false},
    };
    for (const auto &c : cases) {
        // A fresh printer per case keeps one case's paper and orientation from carrying into the
        // next.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
        QPrinterDevice device(printer);
        device.setUp(c.code, c.width, c.height, c.landscape);
        const std::string where = std::to_string(c.code) + (c.landscape ? " landscape" : " portrait");
        EXPECT_EQ(device.physicalOffsetX(), 0) << where;
        EXPECT_EQ(device.physicalOffsetY(), 0) << where;
        EXPECT_NEAR(device.rightMarginInches(), 0, 1e-6) << where;
        EXPECT_NEAR(device.bottomMarginInches(), 0, 1e-6) << where;
        // In landscape the sheet's height runs across, so the second case expects 11 in across and
        // 8.5 in down.
        const double across = c.landscape ? c.height : c.width;
        const double down = c.landscape ? c.width : c.height;
        // Within half a point: Qt keeps a sheet's size in whole points.
        EXPECT_NEAR(device.printableSize().width(), across * device.dpiX(), device.dpiX() / 144) << where;
        EXPECT_NEAR(device.printableSize().height(), down * device.dpiY(), device.dpiY() / 144) << where;
    }
}

} // namespace
} // namespace gw
