#pragma once

#include "core/puzzle/ClueTextExport.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSlider;
class QToolBar;
class QToolButton;

namespace gw {

class AppSettings;
class DocumentWriter;
class PrintJob;
class PuzzleSession;

// "Puzzle Preview": the page of a print job as the document writer drew
// it. Zooming redraws the page at the new size; the page is printed,
// saved or copied as a picture and its clues or words exported as text,
// each by running the same job again on that output.
//
//   PrintPreview preview(settings, writer, job, printer, this);
//   preview.exec();
class PrintPreview : public QDialog
{
    Q_OBJECT

public:
    // "<title>.pdf" in the user's documents folder (the home folder when
    // there is none), characters no file name holds replaced.
    static QString proposedPdfFile(const QString &title);

    PrintPreview(
        AppSettings &settings, DocumentWriter &writer, PrintJob &job, QPrinter &printer, QWidget *parent = nullptr);

    // Zoom commands: each redraws the page.
    void zoomIn();
    void zoomOut();
    void zoomToWidth();
    void zoomToHeight();
    void setZoom(double percent);
    // The zoom edit's text; anything but a number is ignored.
    void setZoomText(const QString &text);

    // The session of the puzzle printed: its program folder and the puzzle
    // selected in the main window, which Save Web needs; Save Web is
    // disabled without one.
    void setSession(PuzzleSession *session);

    // Commands.
    void print();
    void saveImage();
    void copyImage();
    void exportText(ClueTextExport::Column column);
    // Opens the web page builder on the page.
    void saveWeb();

    // For tests.
    double zoomPercent() const;
    const PrintJob &job() const { return m_job; }
    QLabel *pageView() const { return m_page; }
    QLineEdit *zoomEdit() const { return m_zoomEdit; }
    QSlider *zoomSlider() const { return m_slider; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    QLabel *pixelWidthLabel() const { return m_pixelWidth; }
    QToolBar *toolBar() const { return m_toolbar; }
    QAction *saveWebAction() const { return m_saveWeb; }

private:
    void showPage();
    void showZoom();
    QString lastFolder(const QString &lastFile) const;
    // Save Image's proposed file: the puzzle's title, in the folder and of
    // the kind of the last picture saved.
    QString proposedImageFile() const;

    AppSettings &m_settings;
    DocumentWriter &m_writer;
    PrintJob &m_job;
    QPrinter &m_printer;
    PuzzleSession *m_session = nullptr;
    QToolBar *m_toolbar = nullptr;
    QAction *m_saveWeb = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_page = nullptr;
    QSlider *m_slider = nullptr;
    QLineEdit *m_zoomEdit = nullptr;
    QLabel *m_pixelWidth = nullptr;
};

} // namespace gw
