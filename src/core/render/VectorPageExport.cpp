#include "core/render/VectorPageExport.h"

#include "core/io/WholeFileWriter.h"
#include "core/render/PainterCanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace gw {

namespace {

// A page of fixed pixel size at 96 dots per inch on any paint device.
class VectorCanvas : public PainterCanvas
{
public:
    VectorCanvas(QPainter &painter, QSize size)
        : m_size(size)
    {
        m_painter = &painter;
        refreshFont();
    }
    double dpiX() const override { return 96; }
    double dpiY() const override { return 96; }
    int devicePageWidth() const override { return m_size.width(); }
    int devicePageHeight() const override { return m_size.height(); }
    void setPaper(int, double, double, bool) override { }

protected:
    int pixelHeightFor(double points) const override { return int(std::lround(points * 96 / 72)); }

private:
    QSize m_size;
};

void drawPage(
    QPainter &painter, QSize size, const PageRenderer &lastRun, const RenderOptions &options, PrintJobState &job)
{
    VectorCanvas canvas(painter, size);
    canvas.setBrush(Qt::white);
    canvas.fillRect(0, 0, size.width(), size.height());
    PageRenderer renderer(lastRun.record(), options, job);
    renderer.setVectorMode(lastRun);
    renderer.drawPage(canvas);
}

} // namespace

bool VectorPageExport::handles(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("pdf");
}

FileStatus VectorPageExport::write(const QString &file, const PageRenderer &lastRun, const RenderOptions &options,
    PrintJobState &job, QSize pagePixels)
{
    const QSize size(std::max(pagePixels.width(), 1), std::max(pagePixels.height(), 1));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (QFileInfo(file).suffix().toLower() == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Gridwright"));
        svg.setDescription(QStringLiteral("Crossword Puzzle"));
        QPainter painter(&svg);
        drawPage(painter, size, lastRun, options, job);
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setCreator(QStringLiteral("Gridwright"));
        pdf.setTitle(lastRun.record().title());
        pdf.setPageSize(QPageSize(QSizeF(size.width() / 96.0, size.height() / 96.0), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        drawPage(painter, size, lastRun, options, job);
    }
    buffer.close();
    return WholeFileWriter::write(file, data);
}

} // namespace gw
