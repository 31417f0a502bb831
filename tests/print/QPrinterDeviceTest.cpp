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
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    QPrinterDevice device(printer);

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
    writer.setPrintDevice(&device);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    job.attachTo(writer);
    writer.execute();
    EXPECT_GT(writer.dpiX(), 96);
    EXPECT_GT(job.result().pageScale, 1);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Printed Title"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Three letters"))) << content.toStdString();
}

} // namespace
} // namespace gw
