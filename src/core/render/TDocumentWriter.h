#pragma once

#include "PainterCanvas.h"
#include "PrintDevice.h"
#include "common/FileError.h"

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
class TDocumentWriter : public PainterCanvas
{
public:
    enum class Output { Display, Printer };

    // Display mode at the given screen resolution.
    explicit TDocumentWriter(double screenDpiX = 96, double screenDpiY = 96);
    ~TDocumentWriter() override;

    // Printer mode draws on this device (owned by the caller).
    void setPrintDevice(PrintDevice *device) { m_printer = device; }

    void SetOutputKind(Output kind);
    Output outputKind() const { return m_output; }
    void SetLandscape(bool landscape);
    bool landscape() const { return m_landscape; }
    void SetPaperCode(int code);
    int paperCode() const { return m_paperCode; }
    void SetPaperWidth(double inches);
    void SetPaperHeight(double inches);
    double paperWidthInches() const { return m_paperWidth; }
    double paperHeightInches() const { return m_paperHeight; }

    double DpiX() const override { return m_dpiX; }
    double DpiY() const override { return m_dpiY; }
    int DevicePageWidth() const override { return m_pageWidth; }
    int DevicePageHeight() const override { return m_pageHeight; }
    QString deviceName() const { return m_deviceName; }
    double physicalOffsetX() const override { return m_offsetX; }
    double physicalOffsetY() const override { return m_offsetY; }

    // Zoom of the display picture, 10..200 percent.
    double ZoomPercent() const { return m_zoom; }
    void ZoomIn();
    void ZoomOut();
    void ZoomToWidth(double availableWidth);
    void ZoomToHeight(double availableHeight);
    void SetZoom(double percent);

    // The job's handlers: page set-up, drawing a page, the end.
    std::function<void(TDocumentWriter &)> OnBeforePrint;
    std::function<void(TDocumentWriter &, int page)> OnPrintPage;
    std::function<void(TDocumentWriter &)> OnAfterPrint;
    void Execute();
    int CurrentPage() const { return m_currentPage; }
    int PageCount() const { return m_pageCount; }
    void setPageCount(int pages) { m_pageCount = std::max(pages, 1); }
    void Abort();
    bool Aborted() const;

    // The display picture of the last job.
    const QImage &bitmap() const { return m_bitmap; }

    // Exports: render in display mode so the page is `width` pixels wide and
    // write the picture; the output kind and the preview's zoom are kept.
    FileStatus SaveBitmap(int width, const QString &file);
    FileStatus SavePng(int width, const QString &file);
    FileStatus SaveJpeg(int width, int quality, const QString &file);
    QImage renderToImage(int width);
    // The page at that width on the clipboard, as a picture.
    void CopyToClipboard(int width);

    // Status text: "%p" page, "%0".."%9" status lines, and the rest.
    QString StatusFormat = QStringLiteral("Printing page %p");
    QStringList StatusLines;
    QString statusText() const;

    void SetPaper(int paperCode, double widthInches, double heightInches, bool landscape) override;

    // The expansion of a status format (see StatusFormat).
    static QString ExpandStatus(const QString &format, const QStringList &lines, int page, int pageCount,
        const QString &device, const QString &driver, const QString &port);

private:
    void resetDevice();
    void setUpDevice();
    int pixelHeightFor(double points) const override;
    FileStatus saveExport(int width, const char *format, int quality, const QString &file);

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
