/*
 * Draws pages through callbacks onto either a printer or a display bitmap. The device is set up
 * lazily: setters that change the output, the paper, the orientation or the zoom drop the device,
 * and setUpDevice() builds it again from the current settings. execute() sets the device up, calls
 * onBeforePrint, runs onPrintPage once per page with an active painter, then ends the painter and
 * calls onAfterPrint. Image exports and the clipboard copy all go through renderToImage(), which
 * renders one display page at a requested pixel width and then restores the output kind and zoom.
 */
#include "core/render/DocumentWriter.h"

#include "core/render/DevicePixels.h"
#include "core/render/PageResult.h"

#include "core/io/WholeFileWriter.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace gw {

namespace {
int roundi(double v) { return devicePixels(v); }
} // namespace

// A DPI of zero or less falls back to 96. The working DPI starts at the screen's.
DocumentWriter::DocumentWriter(double screenDpiX, double screenDpiY)
    : m_screenDpiX(screenDpiX > 0 ? screenDpiX : 96)
    , m_screenDpiY(screenDpiY > 0 ? screenDpiY : 96)
    , m_dpiX(m_screenDpiX)
    , m_dpiY(m_screenDpiY)
{
    refreshFont();
}

DocumentWriter::~DocumentWriter()
{
    // Ends a painter that is still active when the writer is destroyed.
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

// Drops the painter, the bitmap and the device flag, so that the next setUpDevice() rebuilds them.
// The printer's resolution and offsets are used only when the output is a printer that exists.
// Otherwise the screen DPI applies and the offsets are zero.
void DocumentWriter::resetDevice()
{
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
    m_ownPainter.reset();
    m_painter = nullptr;
    m_bitmap = QImage();
    m_hasDevice = false;
    if (m_output == Output::Printer && m_printer) {
        m_dpiX = m_printer->dpiX();
        m_dpiY = m_printer->dpiY();
        m_offsetX = m_printer->physicalOffsetX();
        m_offsetY = m_printer->physicalOffsetY();
    } else {
        m_dpiX = m_screenDpiX;
        m_dpiY = m_screenDpiY;
        m_offsetX = m_offsetY = 0;
    }
}

double DocumentWriter::usablePaper(double inches)
{
    // NaN fails the first test too.
    if (!(inches >= MinPaperInches))
        return MinPaperInches;
    return std::min(inches, MaxPaperInches);
}

void DocumentWriter::setUpDevice()
{
    // Does nothing until resetDevice() has cleared m_hasDevice, so repeated calls are cheap.
    if (m_hasDevice)
        return;
    const double paperWidth = usablePaper(m_paperWidth);
    const double paperHeight = usablePaper(m_paperHeight);
    if (m_output == Output::Printer && m_printer) {
        m_printer->setUp(m_paperCode, paperWidth, paperHeight, m_landscape);
        const QSize size = m_printer->printableSize();
        m_pageWidth = size.width();
        m_pageHeight = size.height();
        m_deviceName = m_printer->deviceName();
    } else {
        // A landscape page's width comes from the paper's height. It is paired with m_dpiY, so
        // that zoomToWidth() can invert the same formula.
        const double dpi = m_landscape ? m_dpiY : m_dpiX;
        const double widthInches = m_landscape ? paperHeight : paperWidth;
        if (m_exportWidth > 0) {
            // A picture of a given width: the zoom follows the page as it
            // lies, whatever paper and orientation the job chose.
            m_zoom = m_exportWidth * 10000.0 / (m_scaleX * widthInches * dpi);
        }
        double width = std::round(dpi * widthInches);
        double height = std::round(m_dpiY * (m_landscape ? paperWidth : paperHeight));
        // At zoom 100 and scale 100, 8.5 inches at 96 DPI gives round(816 * 100 * 100 / 10000) =
        // 816 pixels. An export width replaces the computed width, and the height follows from the
        // zoom set just above.
        width = m_exportWidth > 0 ? m_exportWidth : std::round(width * m_zoom * m_scaleX / 10000);
        height = std::round(height * m_zoom * m_scaleY / 10000);
        // Each side has its bound, and so has the area: a page is never
        // more than a few hundred megabytes, whatever the paper, the zoom
        // or the width asked for. A page too large keeps its proportions.
        width = std::max(width, 1.0);
        height = std::max(height, 1.0);
        // The smallest of the side and area ratios is applied to both sides, which keeps the
        // aspect ratio.
        const double shrink
            = std::min({1.0, MaxPageSide / width, MaxPageSide / height, std::sqrt(MaxPageArea / (width * height))});
        if (shrink < 1) {
            width = std::clamp(std::floor(width * shrink), 1.0, double(MaxPageSide));
            height = std::clamp(std::floor(height * shrink), 1.0, double(MaxPageSide));
        }
        m_pageWidth = roundi(width);
        m_pageHeight = roundi(height);
        m_bitmap = QImage(m_pageWidth, m_pageHeight, QImage::Format_RGB32);
        m_bitmap.fill(Qt::white);
        // The bitmap records the working DPI as dots per meter (1 inch = 0.0254 m).
        m_bitmap.setDotsPerMeterX(roundi(m_dpiX / 0.0254));
        m_bitmap.setDotsPerMeterY(roundi(m_dpiY / 0.0254));
        m_deviceName = QStringLiteral("DISPLAY");
    }
    m_hasDevice = true;
    refreshFont();
}

void DocumentWriter::setOutputKind(Output kind)
{
    if (kind == m_output)
        return;
    m_output = kind;
    // Only drops the device. It is set up again by the next setUpDevice() or execute().
    resetDevice();
}

void DocumentWriter::setLandscape(bool landscape)
{
    if (landscape == m_landscape)
        return;
    m_landscape = landscape;
    resetDevice();
    // The device is rebuilt at once, so the page size reflects the new orientation without waiting
    // for execute().
    setUpDevice();
}

void DocumentWriter::setPaperCode(int code)
{
    if (code == m_paperCode)
        return;
    m_paperCode = code;
    resetDevice();
    setUpDevice();
}

void DocumentWriter::setPaperWidth(double inches)
{
    // Setting a width moves the paper code to 256, the code that setPaper() handles by taking the
    // given width and height. The call returns early only if that code is already set and the
    // width is unchanged.
    if (m_paperCode == 256 && inches == m_paperWidth)
        return;
    m_paperWidth = inches;
    m_paperCode = 256;
    resetDevice();
    setUpDevice();
}

void DocumentWriter::setPaperHeight(double inches)
{
    if (m_paperCode == 256 && inches == m_paperHeight)
        return;
    m_paperHeight = inches;
    m_paperCode = 256;
    resetDevice();
    setUpDevice();
}

// Zoom steps are 10 percentage points, held to MinZoom..MaxZoom.
void DocumentWriter::zoomIn() { setZoom(std::min(m_zoom + 10, MaxZoom)); }

void DocumentWriter::zoomOut() { setZoom(std::max(m_zoom - 10, MinZoom)); }

// Both fittings take the page as it lies: a landscape page is as wide as
// its paper is high.
void DocumentWriter::zoomToWidth(double availableWidth)
{
    const double widthInches = usablePaper(m_landscape ? m_paperHeight : m_paperWidth);
    const double dpi = m_landscape ? m_dpiY : m_dpiX;
    // This inverts the width formula in setUpDevice(), so the redrawn page is availableWidth
    // pixels wide, within the zoom limits.
    m_zoom = std::clamp(availableWidth * 10000 / (m_scaleX * widthInches * dpi), MinZoom, MaxZoom);
    resetDevice();
    execute();
}

void DocumentWriter::zoomToHeight(double availableHeight)
{
    const double heightInches = usablePaper(m_landscape ? m_paperWidth : m_paperHeight);
    // The height always uses m_dpiY, as the height formula in setUpDevice() does.
    m_zoom = std::clamp(availableHeight * 10000 / (m_dpiY * m_scaleY * heightInches), MinZoom, MaxZoom);
    resetDevice();
    execute();
}

void DocumentWriter::setZoom(double percent)
{
    const double z = std::clamp(percent, MinZoom, MaxZoom);
    // An unchanged zoom causes no redraw.
    if (z == m_zoom)
        return;
    m_zoom = z;
    resetDevice();
    execute();
}

void DocumentWriter::execute()
{
    resetDevice();
    setUpDevice();
    if (onBeforePrint)
        onBeforePrint(*this);
    // Builds the device again in case onBeforePrint changed a setting that reset it. If nothing
    // was reset, the call does nothing.
    setUpDevice();
    m_currentPage = 1;
    QPaintDevice *device = &m_bitmap;
    // A null device from beginDocument() means no painter is made, and the page callbacks run with
    // m_painter null.
    if (m_output == Output::Printer && m_printer)
        device = m_printer->beginDocument();
    if (device) {
        m_ownPainter = std::make_unique<QPainter>(device);
        m_painter = m_ownPainter.get();
        m_ownPainter->setRenderHint(QPainter::Antialiasing, false);
        m_ownPainter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    // Called again now that a painter exists.
    refreshFont();
    if (onPrintPage)
        onPrintPage(*this, m_currentPage);
    // The display picture holds one page, the first.
    const int pages = m_output == Output::Printer && m_printer ? m_pageCount : 1;
    // Pages 2 onward occur only with a printer, since the display count is 1. newPage() is
    // therefore only called when m_printer is set.
    for (int page = 2; page <= pages; ++page) {
        m_printer->newPage();
        m_currentPage = page;
        if (onPrintPage)
            onPrintPage(*this, m_currentPage);
    }
    // The painter is ended and released before the printer's endDocument(), so it is finished with
    // the device before the document closes.
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
    m_ownPainter.reset();
    m_painter = nullptr;
    if (m_output == Output::Printer && m_printer)
        m_printer->endDocument();
    if (onAfterPrint)
        onAfterPrint(*this);
}

void DocumentWriter::abort()
{
    if (m_output == Output::Printer && m_printer)
        m_printer->abort();
}

bool DocumentWriter::aborted() const { return m_output == Output::Printer && m_printer && m_printer->aborted(); }

QImage DocumentWriter::renderToImage(int width)
{
    // m_zoom is saved because setUpDevice() overwrites it when an export width is set.
    const Output output = m_output;
    const double zoom = m_zoom;
    setOutputKind(Output::Display);
    resetDevice();
    // A width below 1 is raised to 1 pixel.
    m_exportWidth = std::max(width, 1);
    execute();
    QImage image = m_bitmap;
    m_exportWidth = 0;
    m_zoom = zoom;
    setOutputKind(output);
    // The device is dropped so that later drawing is set up for the restored output and zoom, not
    // the export width.
    resetDevice();
    return image;
}

FileResult<QByteArray> DocumentWriter::encodeExport(int width, const char *format, int quality)
{
    const QImage image = renderToImage(width);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's default in place.
    if (quality >= 0)
        writer.setQuality(quality);
    // The writer's error message becomes the file error, and no bytes are returned.
    if (!writer.write(image))
        return fileError(writer.errorString());
    return data;
}

FileStatus DocumentWriter::saveExport(int width, const char *format, int quality, const QString &file)
{
    const auto data = encodeExport(width, format, quality);
    if (!data)
        return tl::unexpected(data.error());
    return WholeFileWriter::write(file, *data);
}

void DocumentWriter::copyToClipboard(int width)
{
    const QImage image = renderToImage(width);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

FileStatus DocumentWriter::saveBitmap(int width, const QString &file) { return saveExport(width, "bmp", -1, file); }

FileStatus DocumentWriter::savePng(int width, const QString &file) { return saveExport(width, "png", -1, file); }

FileStatus DocumentWriter::saveJpeg(int width, int quality, const QString &file)
{
    // JPEG quality is held to 1..100 before encoding.
    return saveExport(width, "jpeg", std::clamp(quality, 1, 100), file);
}

FileResult<QByteArray> DocumentWriter::jpegBytes(int width, int quality)
{
    return encodeExport(width, "jpeg", std::clamp(quality, 1, 100));
}

QString DocumentWriter::expandStatus(const QString &format, const QStringList &lines, int page, int pageCount,
    const QString &device, const QString &driver, const QString &port)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Characters other than '%' are copied as they are, and so is a '%' at the very end of the
        // format.
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        // Codes are read without regard to case. For example, "Page %p of %L" at page 2 of 5 gives
        // "Page 2 of 5". A digit picks that entry of lines, and gives an empty string if there is
        // no such entry.
        const QChar m = format.at(++i).toUpper();
        if (m == u'%')
            out += u'%';
        else if (m.isDigit())
            out += lines.value(m.digitValue());
        else if (m == u'P')
            out += QString::number(page);
        else if (m == u'F')
            out += u'1';
        else if (m == u'L')
            out += QString::number(pageCount);
        else if (m == u'D')
            out += device;
        else if (m == u'R')
            out += driver;
        else if (m == u'T')
            out += port;
        else
            out += QStringLiteral("<ERROR-%") + m + u'>';
    }
    return out;
}

QString DocumentWriter::statusText() const
{
    // Driver and port stay empty unless the output is a printer that exists.
    const QString driver = m_output == Output::Printer && m_printer ? m_printer->driverName() : QString();
    const QString port = m_output == Output::Printer && m_printer ? m_printer->portName() : QString();
    return expandStatus(statusFormat, statusLines, m_currentPage, m_pageCount, m_deviceName, driver, port);
}

void DocumentWriter::setPaper(int paperCode, double widthInches, double heightInches, bool landscape)
{
    if (paperCode == 256) {
        setPaperWidth(widthInches);
        setPaperHeight(heightInches);
    } else {
        // The display page takes the paper's size too.
        double width = 0;
        double height = 0;
        // If the standard size is unknown, the stored dimensions are kept. Resetting the code to 0
        // makes setPaperCode() see a change even when the code is the same as before.
        if (PaperSpec::standardSize(paperCode, width, height) && (m_paperWidth != width || m_paperHeight != height)) {
            m_paperWidth = width;
            m_paperHeight = height;
            m_paperCode = 0; // set again below, setting the device up
        }
        setPaperCode(paperCode);
    }
    // Only changes anything if the orientation differs.
    setLandscape(landscape);
}

double DocumentWriter::lineScale() const
{
    const double scale = m_dpiX / 96;
    // Printed lines scale with DPI alone. Display lines also follow the zoom; for example, at 96
    // DPI, zoom 200 and scale 100 the factor is 1 * 200 * 100 / 10000 = 2.
    return m_output == Output::Printer ? scale : scale * m_zoom * m_scaleX / 10000;
}

int DocumentWriter::pixelHeightFor(double points) const
{
    // The zoom is the display picture's: a printed page has the layout's
    // point sizes whatever the preview showed, as the SVG and PDF exports
    // do.
    const double zoom = m_output == Output::Printer ? 100 : m_zoom;
    // For example, 12 points at 96 DPI with a scale of 100 and zoom 100 gives 12 * 96 / 72 * 100 *
    // 100 / 10000 = 16 pixels.
    return roundi(points * m_dpiY / 72 * m_scaleY * zoom / 10000);
}

} // namespace gw
