#pragma once

#include "core/io/FileError.h"
#include "core/render/PainterCanvas.h"
#include "core/render/PrintDevice.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;

namespace gw {

// The program's output device: the page renderer draws on it, whether the
// page goes to a printer or to an off-screen picture (preview, picture
// files, clipboard). Coordinates are device pixels held as doubles and
// rounded to whole pixels at the device.
class DocumentWriter : public PainterCanvas
{
public:
    enum class Output { Display, Printer };

    // Display mode at the given screen resolution.
    explicit DocumentWriter(double screenDpiX = 96, double screenDpiY = 96);
    ~DocumentWriter() override;

    // Printer mode draws on this device (owned by the caller).
    void setPrintDevice(PrintDevice *device) { m_printer = device; }

    void setOutputKind(Output kind);
    Output outputKind() const { return m_output; }
    void setLandscape(bool landscape);
    bool landscape() const { return m_landscape; }
    void setPaperCode(int code);
    int paperCode() const { return m_paperCode; }
    void setPaperWidth(double inches);
    void setPaperHeight(double inches);
    double paperWidthInches() const { return m_paperWidth; }
    double paperHeightInches() const { return m_paperHeight; }

    double dpiX() const override { return m_dpiX; }
    double dpiY() const override { return m_dpiY; }
    int devicePageWidth() const override { return m_pageWidth; }
    int devicePageHeight() const override { return m_pageHeight; }
    // A screen pixel of the page in device pixels: the resolution over 96,
    // and the zoom on the display picture.
    double lineScale() const override;
    QString deviceName() const { return m_deviceName; }
    double physicalOffsetX() const override { return m_offsetX; }
    double physicalOffsetY() const override { return m_offsetY; }

    // Zoom of the display picture, 10..200 percent; the steps of 10 stop at
    // the limits.
    static constexpr double MinZoom = 10;
    static constexpr double MaxZoom = 200;
    // The paper a page is made for: a custom paper is taken as at least 1
    // and at most 19 inches a side (what the layout designer offers, with
    // room to spare). A page picture holds at most 30,000 pixels a side and
    // 48 million pixels in all (Legal paper at 600 dots to the inch).
    static constexpr double MinPaperInches = 1;
    static constexpr double MaxPaperInches = 19;
    static constexpr int MaxPageSide = 30000;
    static constexpr double MaxPageArea = 48e6;
    // A stored paper size as the page uses it.
    static double usablePaper(double inches);
    double zoomPercent() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    void zoomToWidth(double availableWidth);
    void zoomToHeight(double availableHeight);
    void setZoom(double percent);

    // The job's handlers: page set-up, drawing a page, the end.
    std::function<void(DocumentWriter &)> onBeforePrint;
    std::function<void(DocumentWriter &, int page)> onPrintPage;
    std::function<void(DocumentWriter &)> onAfterPrint;
    void execute();
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    void setPageCount(int pages) { m_pageCount = std::max(pages, 1); }
    void abort();
    bool aborted() const;

    // The display picture of the last job.
    const QImage &bitmap() const { return m_bitmap; }

    // Exports: render in display mode so the page is `width` pixels wide and
    // write the picture; the output kind and the preview's zoom are kept.
    FileStatus saveBitmap(int width, const QString &file);
    FileStatus savePng(int width, const QString &file);
    FileStatus saveJpeg(int width, int quality, const QString &file);
    // The JPEG file's bytes, not written anywhere.
    FileResult<QByteArray> jpegBytes(int width, int quality);
    QImage renderToImage(int width);
    // The page at that width on the clipboard, as a picture.
    void copyToClipboard(int width);

    // Status text: "%p" page, "%0".."%9" status lines, and the rest.
    QString statusFormat = QStringLiteral("Printing page %p");
    QStringList statusLines;
    QString statusText() const;

    void setPaper(int paperCode, double widthInches, double heightInches, bool landscape) override;

    // The expansion of a status format (see statusFormat).
    static QString expandStatus(const QString &format, const QStringList &lines, int page, int pageCount,
        const QString &device, const QString &driver, const QString &port);

private:
    void resetDevice();
    void setUpDevice();
    int pixelHeightFor(double points) const override;
    FileStatus saveExport(int width, const char *format, int quality, const QString &file);
    FileResult<QByteArray> encodeExport(int width, const char *format, int quality);

    Output m_output = Output::Display;
    PrintDevice *m_printer = nullptr;
    bool m_landscape = false;
    int m_paperCode = 1;
    double m_paperWidth = 8.5;
    double m_paperHeight = 11;
    double m_screenDpiX;
    double m_screenDpiY;
    double m_dpiX;
    double m_dpiY;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_scaleX = 100;
    double m_scaleY = 100;
    double m_zoom = 100;
    int m_exportWidth = 0; // while a picture export runs: its width in pixels
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_currentPage = 0;
    int m_pageCount = 1;
    QString m_deviceName;
    bool m_hasDevice = false;
    QImage m_bitmap;
    std::unique_ptr<QPainter> m_ownPainter;
};

} // namespace gw
