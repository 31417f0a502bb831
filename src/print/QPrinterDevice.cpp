#include "print/QPrinterDevice.h"

#include "core/render/PageResult.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace gw {

QPrinterDevice::QPrinterDevice(QPrinter &printer)
    : m_printer(printer)
{
}

int QPrinterDevice::outputCount() { return int(QPrinterInfo::availablePrinters().size()) + 1; }

double QPrinterDevice::dpiX() const { return m_printer.logicalDpiX(); }

double QPrinterDevice::dpiY() const { return m_printer.logicalDpiY(); }

double QPrinterDevice::physicalOffsetX() const
{
    return m_printer.pageRect(QPrinter::DevicePixel).left() - m_printer.paperRect(QPrinter::DevicePixel).left();
}

double QPrinterDevice::physicalOffsetY() const
{
    return m_printer.pageRect(QPrinter::DevicePixel).top() - m_printer.paperRect(QPrinter::DevicePixel).top();
}

double QPrinterDevice::rightMarginInches() const
{
    const QRectF paper = m_printer.paperRect(QPrinter::Inch);
    const QRectF page = m_printer.pageRect(QPrinter::Inch);
    return paper.right() - page.right();
}

double QPrinterDevice::bottomMarginInches() const
{
    const QRectF paper = m_printer.paperRect(QPrinter::Inch);
    const QRectF page = m_printer.pageRect(QPrinter::Inch);
    return paper.bottom() - page.bottom();
}

QString QPrinterDevice::deviceName() const
{
    return m_printer.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : m_printer.printerName();
}

QString QPrinterDevice::driverName() const
{
    return m_printer.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : QStringLiteral("CUPS");
}

QString QPrinterDevice::portName() const { return m_printer.outputFileName(); }

void QPrinterDevice::setUp(int paperCode, double widthInches, double heightInches, bool landscape)
{
    const QPageSize size = PaperSpec::pageSize(paperCode, widthInches, heightInches);
    m_printer.setPageSize(size);
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A printer cannot print to the paper's edges: the page is laid out in
    // the area it prints, as the printer reports it. A PDF file has no such
    // edge, and the margins Qt gives a PDF by default (10 points) would
    // shrink and move the page against the preview and `render`: the whole
    // sheet is the page.
    m_printer.setFullPage(m_printer.outputFormat() == QPrinter::PdfFormat);
}

QSize QPrinterDevice::printableSize() const { return m_printer.pageRect(QPrinter::DevicePixel).size().toSize(); }

QPaintDevice *QPrinterDevice::beginDocument()
{
    m_aborted = false;
    return &m_printer;
}

void QPrinterDevice::newPage() { m_printer.newPage(); }

void QPrinterDevice::endDocument()
{
    // The painter on the printer ends with the job; nothing more to do.
}

void QPrinterDevice::abort() { m_aborted = m_printer.abort(); }

bool QPrinterDevice::aborted() const { return m_aborted || m_printer.printerState() == QPrinter::Aborted; }

} // namespace gw
