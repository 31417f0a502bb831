/*
 * Renders a print job's page as SVG or PDF in memory, then writes the bytes to the file in one
 * call. write sizes the page from the job's paper inches times the resolution and picks the
 * generator by the file's suffix. It hands a painter to drawPage, which wraps it in a VectorCanvas
 * and runs the job's begin, draw and end steps in that order. VectorCanvas gives the renderer that
 * fixed size and resolution, so layout positions are whole device pixels at that resolution.
 */
#include "core/render/VectorPageExport.h"

#include "core/io/WholeFileWriter.h"
#include "core/render/PainterCanvas.h"
#include "core/render/PrintJob.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// A vector page of a fixed size in device pixels at 96 dots per inch (or
// the resolution asked for), the layout's pictures on it as the printer has
// them.
class VectorCanvas : public PainterCanvas
{
public:
    VectorCanvas(QPainter &painter, QSize size, double dpi)
        : m_size(size)
        , m_dpi(dpi)
    {
        m_painter = &painter;
        refreshFont();
    }
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }
    int devicePageWidth() const override { return m_size.width(); }
    int devicePageHeight() const override { return m_size.height(); }
    // Line widths scale against 96 dpi: at 192 dpi a line is twice as many pixels thick, so its
    // printed thickness stays the same.
    double lineScale() const override { return m_dpi / 96; }
    // The page was made at the paper's size before the painter began.
    void setPaper(int, double, double, bool) override { }

protected:
    // Point sizes become pixel heights at the page's resolution: 12 points at 96 dpi is 16 pixels.
    int pixelHeightFor(double points) const override { return int(std::lround(points * m_dpi / 72)); }

private:
    QSize m_size;
    double m_dpi;
};

void drawPage(QPainter &painter, QSize size, double dpi, PrintJob &job)
{
    VectorCanvas canvas(painter, size, dpi);
    // The whole page area is covered in white before the job draws anything on it.
    canvas.setBrush(Qt::white);
    canvas.fillRect(0, 0, size.width(), size.height());
    // The job's three steps must run in this order on the same canvas.
    job.beginJob(canvas);
    job.drawPage(canvas);
    job.endJob();
}

} // namespace

bool VectorPageExport::handles(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("pdf");
}

QSizeF VectorPageExport::pageInches(const PrintJob &job)
{
    return PaperSpec::of(job.record().pageLayout()).pageInches();
}

FileStatus VectorPageExport::write(const QString &file, PrintJob &job, double dpi)
{
    // Clamping to 1..9600 keeps the page size positive and bounded; a requested 0 becomes 1.
    dpi = std::clamp(dpi, 1.0, 9600.0);
    const QSizeF inches = pageInches(job);
    // Inches times dpi, rounded and at least 1: a Letter page of 8.5 x 11 inches at 96 dpi is 816
    // x 1056.
    const QSize size(
        std::max(int(std::lround(inches.width() * dpi)), 1), std::max(int(std::lround(inches.height() * dpi)), 1));
    // Both formats are painted into this buffer, so the file gets all of its bytes in a single
    // write.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (QFileInfo(file).suffix().toLower() == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(int(std::lround(dpi)));
        svg.setTitle(QStringLiteral("Gridwright"));
        svg.setDescription(QStringLiteral("Crossword Puzzle"));
        // The painter ends when this block closes, which finishes the SVG before the buffer is
        // closed.
        QPainter painter(&svg);
        drawPage(painter, size, dpi, job);
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(int(std::lround(dpi)));
        pdf.setCreator(QStringLiteral("Gridwright"));
        pdf.setTitle(job.record().title());
        // The PDF page is given in points, 72 per inch, with no margins, so its area matches the
        // pixel size at the set resolution.
        pdf.setPageSize(QPageSize(QSizeF(inches.width() * 72, inches.height() * 72), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        drawPage(painter, size, dpi, job);
    }
    buffer.close();
    return WholeFileWriter::write(file, data);
}

} // namespace gw
