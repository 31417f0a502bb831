/*
 * Shows the page a print job renders as a zoomable picture, and from it prints, saves the page as
 * a picture or the clues or words as text, copies it to the clipboard, or builds a web page. The
 * DocumentWriter holds the zoom and the rendered bitmap. Each zoom command sets the writer's
 * output to Display, changes the zoom, then calls showPage, which refreshes the picture and the
 * status fields from the writer. Printing points the writer at a printer device for one run, then
 * renders for the screen again. The settings keep the last exported file names and the pixel
 * width, and are saved as each is chosen.
 */
#include "ui/render/PrintPreview.h"

#include "core/config/AppSettings.h"
#include "core/layout/PageLayout.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "core/render/VectorPageExport.h"
#include "print/QPrinterDevice.h"
#include "ui/app/ToolbarIcons.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/render/ImageSizeDialog.h"
#include "ui/web/WebPageBuilder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace gw {

namespace {
// The prefix of every error box title in this file.
const QString kProgram = QStringLiteral("Gridwright");

} // namespace

// The settings, writer, job and printer are held as references, so they must outlive the dialog.
// The first showPage displays whatever bitmap the writer already holds.
PrintPreview::PrintPreview(
    AppSettings &settings, DocumentWriter &writer, PrintJob &job, QPrinter &printer, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_writer(writer)
    , m_job(job)
    , m_printer(printer)
{
    setObjectName(QStringLiteral("frmPuzzlePreview"));
    HelpPages::setTopic(this, HelpTopic::PuzzlePreview);
    setWindowTitle(tr("Puzzle Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_toolbar = new QToolBar(tr("Main Toolbar"), this);
    m_toolbar->setObjectName(QStringLiteral("MainToolbar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Ctrl+P prints from anywhere in the window, because the action lives on the dialog's toolbar.
    QAction *printAction
        = m_toolbar->addAction(ToolbarIcons::printPuzzle(), tr("Print Puzzle"), this, &PrintPreview::print);
    printAction->setShortcut(QKeySequence(tr("Ctrl+P")));
    printAction->setToolTip(tr("Print Puzzle"));
    QAction *save = m_toolbar->addAction(
        style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Save Image"), this, &PrintPreview::saveImage);
    save->setToolTip(tr("Save Image"));
    QAction *copy = m_toolbar->addAction(
        QIcon::fromTheme(QStringLiteral("edit-copy")), tr("Copy Image"), this, &PrintPreview::copyImage);
    copy->setShortcut(QKeySequence(tr("Ctrl+C")));
    copy->setToolTip(tr("Copy Image"));
    // Each entry calls exportText with its column, so both share one file dialog and one error
    // path.
    auto *textMenu = new QMenu(this);
    textMenu->addAction(tr("&Clues"), this, [this] { exportText(ClueTextExport::Column::Clues); });
    textMenu->addAction(tr("&Words"), this, [this] { exportText(ClueTextExport::Column::Words); });
    auto *textButton = new QToolButton(m_toolbar);
    textButton->setText(tr("Save Text"));
    textButton->setToolTip(tr("Save Text"));
    textButton->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    textButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With InstantPopup a click opens the menu at once; the button has no action of its own.
    textButton->setPopupMode(QToolButton::InstantPopup);
    textButton->setMenu(textMenu);
    m_toolbar->addWidget(textButton);
    m_saveWeb = m_toolbar->addAction(
        QIcon::fromTheme(QStringLiteral("text-html")), tr("Save Web"), this, &PrintPreview::saveWeb);
    m_saveWeb->setToolTip(tr("Save Web"));
    // Stays disabled until setSession is given a session, since saveWeb needs one.
    m_saveWeb->setEnabled(false);
    m_toolbar->addSeparator();
    QAction *exit = m_toolbar->addAction(tr("E&xit"), this, &PrintPreview::reject);
    exit->setShortcut(QKeySequence(tr("Ctrl+X")));
    KeyboardAccess::tabToToolButtons(m_toolbar);
    // A print that holds the solution says so where the print button is.
    const QString contents = job.contentsName();
    // An empty contents name leaves the title plain and adds no label.
    if (!contents.isEmpty()) {
        setWindowTitle(tr("Puzzle Preview") + QStringLiteral(" - ") + contents);
        m_toolbar->addSeparator();
        auto *label = new QLabel(contents, m_toolbar);
        label->setObjectName(QStringLiteral("PrintContents"));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: #b00000; padding: 0 8px;"));
        m_toolbar->addWidget(label);
    }

    // The label takes the bitmap's size in showPage, so the scroll area scrolls over the whole
    // page instead of squeezing it.
    m_page = new QLabel;
    m_page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_page);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // StrongFocus lets the scroll area take keyboard focus, so the arrow and page keys scroll it.
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    // Ctrl with the wheel zooms, as in other viewers; the wheel alone scrolls.
    m_scroll->viewport()->installEventFilter(this);
    // The usual zoom keys: Ctrl+plus (also Ctrl+= without Shift) and Ctrl+minus.
    for (const auto &[keys, slot] :
        {std::pair{QList<QKeySequence>{QKeySequence::ZoomIn, QKeySequence(tr("Ctrl+="))}, &PrintPreview::zoomIn},
            std::pair{QList<QKeySequence>{QKeySequence::ZoomOut}, &PrintPreview::zoomOut}}) {
        // Each action is added to the dialog without a button, so its shortcuts work anywhere in
        // the window.
        auto *zoomKey = new QAction(this);
        zoomKey->setShortcuts(keys);
        connect(zoomKey, &QAction::triggered, this, slot);
        addAction(zoomKey);
    }

    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    auto *bottom = new QHBoxLayout(status);
    bottom->setContentsMargins(4, 2, 4, 2);
    // Creates an auto-raised button whose tooltip is its text, connects it to the slot and adds it
    // in call order. It returns the button so a caller can swap in a symbol while the tooltip
    // keeps the full name.
    const auto zoomButton = [&](const QString &text, void (PrintPreview::*slot)()) {
        auto *b = new QToolButton(status);
        b->setText(text);
        b->setToolTip(text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bottom->addWidget(b);
        return b;
    };
    zoomButton(tr("Zoom Page Width"), &PrintPreview::zoomToWidth);
    zoomButton(tr("Zoom Whole Page"), &PrintPreview::zoomToHeight);
    // The text becomes a minus sign, U+2212, to match the "+" of Zoom In.
    zoomButton(tr("Zoom Out"), &PrintPreview::zoomOut)->setText(QStringLiteral("\u2212"));
    m_slider = new QSlider(Qt::Horizontal, status);
    // The slider works in whole percent between the writer's limits. A fractional zoom typed in
    // the edit is shown rounded on the slider.
    m_slider->setRange(int(DocumentWriter::MinZoom), int(DocumentWriter::MaxZoom));
    m_slider->setToolTip(tr("Zoom"));
    m_slider->setMinimumWidth(160);
    bottom->addWidget(m_slider);
    zoomButton(tr("Zoom In"), &PrintPreview::zoomIn)->setText(QStringLiteral("+"));
    m_zoomEdit = new QLineEdit(status);
    m_zoomEdit->setToolTip(tr("Zoom % Value"));
    // Wide enough for "000.000" plus a margin for the frame.
    m_zoomEdit->setFixedWidth(m_zoomEdit->fontMetrics().horizontalAdvance(QStringLiteral("000.000")) + 12);
    bottom->addWidget(m_zoomEdit);
    bottom->addWidget(new QLabel(QStringLiteral("%"), status));
    bottom->addSpacing(16);
    m_pixelWidth = new QLabel(status);
    bottom->addWidget(m_pixelWidth);
    bottom->addStretch();

    // Moving the slider calls setZoom. showZoom blocks the slider's signals while it sets the
    // value, so that update never comes back here.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { setZoom(value); });
    // Enter or leaving the field applies the typed zoom.
    connect(m_zoomEdit, &QLineEdit::editingFinished, this, [this] { setZoomText(m_zoomEdit->text()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(status);

    // The picture is set before the window is sized and its saved state restored.
    showPage();
    resize(900, 760);
    WindowStateKeeper::keep(m_settings, this)
        .placedBy(FormPlacement::Mode::CentreOnOwner)
        .beforeRestoring([this] { AppearanceFonts::apply(this, m_settings.settings.appearance); })
        // The arrow and page keys scroll the page.
        .afterRestoring([this] { m_scroll->setFocus(); });
}

// The zoom is the writer's; the dialog keeps no copy.
double PrintPreview::zoomPercent() const { return m_writer.zoomPercent(); }

void PrintPreview::showPage()
{
    // QPixmap::fromImage converts the writer's image, and resizing the label keeps the scrollable
    // area the same size as the page.
    m_page->setPixmap(QPixmap::fromImage(m_writer.bitmap()));
    m_page->resize(m_writer.bitmap().size());
    showZoom();
}

void PrintPreview::showZoom()
{
    // Two decimals, e.g. a zoom of 87.5 shows "87.50".
    m_zoomEdit->setText(QString::asprintf("%.2f", m_writer.zoomPercent()));
    m_pixelWidth->setText(tr("Pixel Width: ") + QString::number(m_writer.bitmap().width()));
    // Without the blocker, setting the slider would call setZoom with the rounded value and snap a
    // fractional zoom: at 87.5 the slider moves to 88 (lround rounds halves away from zero), yet
    // the writer stays at 87.5.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(int(std::lround(m_writer.zoomPercent())));
}

void PrintPreview::zoomIn()
{
    // Zooming renders for the screen, so the output kind is set to Display before the writer
    // changes the zoom.
    m_writer.setOutputKind(DocumentWriter::Output::Display);
    m_writer.zoomIn();
    showPage();
}

void PrintPreview::zoomOut()
{
    m_writer.setOutputKind(DocumentWriter::Output::Display);
    m_writer.zoomOut();
    showPage();
}

void PrintPreview::zoomToWidth()
{
    m_writer.setOutputKind(DocumentWriter::Output::Display);
    // The viewport's width leaves out the scroll bars and frame, so the page fits the visible
    // area.
    m_writer.zoomToWidth(m_scroll->viewport()->width());
    showPage();
}

void PrintPreview::zoomToHeight()
{
    m_writer.setOutputKind(DocumentWriter::Output::Display);
    // The viewport's height, so the whole page fits without vertical scrolling.
    m_writer.zoomToHeight(m_scroll->viewport()->height());
    showPage();
}

void PrintPreview::setZoom(double percent)
{
    m_writer.setOutputKind(DocumentWriter::Output::Display);
    m_writer.setZoom(percent);
    showPage();
}

void PrintPreview::setZoomText(const QString &text)
{
    bool ok = false;
    const double percent = text.trimmed().toDouble(&ok);
    // Text that does not parse, or that gives the current zoom, is not rendered again: showZoom
    // writes the writer's value back into the field, so "abc" turns back into e.g. "87.50".
    if (ok && percent != m_writer.zoomPercent())
        setZoom(percent);
    else
        showZoom();
}

QString PrintPreview::proposedPdfFile(const QString &title)
{
    // Characters not allowed in Windows file names become underscores, e.g. "A/B: C?" gives "A_B_
    // C_". A blank title gives "Puzzle.pdf". Without a documents folder the file goes in the home
    // folder.
    QString name = title.trimmed();
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|"))
        name.replace(bad, QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("Puzzle");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void PrintPreview::print()
{
    // The document's name is the puzzle's: the title of a PDF, and the name
    // of the file the print dialog proposes. Without a printer the file is
    // the only output: it is proposed in the documents folder.
    m_printer.setDocName(m_job.record().title());
    // The PDF name is proposed only when no file name is set and no printer is installed, so a
    // file chosen earlier in the session is kept.
    if (m_printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        m_printer.setOutputFileName(proposedPdfFile(m_job.record().title()));
    // A cancelled print dialog prints nothing and leaves the writer as it was.
    if (!UiServices::instance().printDialog(this, m_printer))
        return;
    // The device lives on the stack only for this call. The writer's pointer to it is cleared
    // before it goes out of scope.
    QPrinterDevice device(m_printer);
    m_writer.setPrintDevice(&device);
    m_writer.setOutputKind(DocumentWriter::Output::Printer);
    m_writer.execute();
    // Failure is read right after the printer run, before the display run. Either the writer
    // stopping or the printer reporting an error counts.
    const bool failed = m_writer.aborted() || m_printer.printerState() == QPrinter::Error;
    // Back to the preview's picture, at its zoom.
    m_writer.setOutputKind(DocumentWriter::Output::Display);
    m_writer.setPrintDevice(nullptr);
    // Renders again for the screen, so the preview shows the page at its zoom and not as sized for
    // the printer.
    m_writer.execute();
    showPage();
    if (failed) {
        // No output file name means the job went to a printer, so the message names the printer;
        // otherwise it names the file.
        const QString reason = m_printer.outputFileName().isEmpty()
            ? tr("The printer %1 did not take the page.").arg(m_printer.printerName())
            : tr("The file %1 could not be written.").arg(QDir::toNativeSeparators(m_printer.outputFileName()));
        UiServices::show(this, tr("%1 Print Error").arg(kProgram), tr("The following error occurred:\r\n") + reason,
            MessageIcon::Error);
    }
}

QString PrintPreview::proposedImageFile() const
{
    // The puzzle's title in the folder and of the kind saved last (a PNG
    // the first time).
    const QString last = m_settings.settings.misc.lastExportBitmapFile;
    // A last file of an unknown kind, or no last file at all, gives "png".
    QString kind = QFileInfo(last).suffix().toLower();
    if (!QStringList{"bmp", "jpg", "png", "svg", "pdf"}.contains(kind))
        kind = QStringLiteral("png");
    // Reuses proposedPdfFile's cleaning of the title, then drops its ".pdf", e.g. title "My
    // Puzzle" with last file "C:/x/old.jpg" gives "C:/x/My Puzzle.jpg".
    const QString name = QFileInfo(proposedPdfFile(m_job.record().title())).completeBaseName();
    return lastFolder(last) + name + QLatin1Char('.') + kind;
}

QString PrintPreview::lastFolder(const QString &lastFile) const
{
    const QFileInfo info(lastFile);
    // A last file whose folder still exists gives that folder with a trailing slash, ready for a
    // file name to be appended.
    if (!lastFile.isEmpty() && info.dir().exists())
        return info.absolutePath() + QLatin1Char('/');
    // Nothing exported yet: the data folder rather than wherever the
    // program was started from.
    return m_settings.dataFolder();
}

void PrintPreview::saveImage()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Save Puzzle Image");
    request.filter = tr("Bitmap|*.bmp|JPG|*.jpg|PNG|*.png|SVG|*.svg|PDF|*.pdf");
    request.promptOverwrite = true;
    request.extensionFromFilter = true;
    request.initialFile = proposedImageFile();
    const auto file = UiServices::instance().fileDialog(this, request);
    if (!file)
        return;
    // The name is remembered before anything is written, so a later failure or a cancelled size
    // dialog still keeps it.
    m_settings.settings.misc.lastExportBitmapFile = *file;
    m_settings.save(SettingsGroup::Misc);

    const QString extension = QFileInfo(*file).suffix().toLower();
    FileStatus saved;
    // Bitmap kinds need a pixel width. "jpeg" is taken as well as the filter's "jpg".
    if (extension == QLatin1String("bmp") || extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")
        || extension == QLatin1String("png")) {
        // Cancelling the size dialog saves nothing; an accepted width becomes the new default for
        // pictures and copies.
        const auto width = ImageSizeDialog::ask(m_settings, m_settings.settings.reports.pixelWidth, this);
        if (!width)
            return;
        m_settings.settings.reports.pixelWidth = *width;
        m_settings.save(SettingsGroup::Reports);
        if (extension == QLatin1String("bmp"))
            saved = m_writer.saveBitmap(*width, *file);
        else if (extension == QLatin1String("png"))
            saved = m_writer.savePng(*width, *file);
        else
            saved = m_writer.saveJpeg(*width, m_settings.settings.graphics.jpegQuality, *file);
    } else if (VectorPageExport::handles(*file)) {
        // Vector kinds are drawn from the job itself, not from the writer's bitmap, so no width is
        // asked.
        saved = VectorPageExport::write(*file, m_job);
    } else {
        // A name of another kind of picture would save nothing: say so.
        UiServices::show(this, tr("%1 Image Error").arg(kProgram),
            tr("Pictures of the kind \"%1\" cannot be saved. Choose a name ending in .bmp, .jpg, .png, .svg or "
               ".pdf.")
                .arg(extension),
            MessageIcon::Error);
        return;
    }
    // A failed FileStatus carries the message that is shown.
    if (!saved)
        UiServices::show(this, tr("%1 Image Error").arg(kProgram),
            tr("Could not save the image due to the following error:\r\n\r\n") + saved.error().message,
            MessageIcon::Error);
}

void PrintPreview::setSession(PuzzleSession *session)
{
    m_session = session;
    // A null session disables Save Web again.
    m_saveWeb->setEnabled(session != nullptr);
}

void PrintPreview::saveWeb()
{
    // Guards a call that arrives while no session is set.
    if (!m_session)
        return;
    WebPageBuilder builder(*m_session, m_job, m_writer, this);
    builder.exec();
}

void PrintPreview::copyImage()
{
    // Shares the remembered pixel width with saveImage; cancelling copies nothing.
    const auto width = ImageSizeDialog::ask(m_settings, m_settings.settings.reports.pixelWidth, this);
    if (!width)
        return;
    m_settings.settings.reports.pixelWidth = *width;
    m_settings.save(SettingsGroup::Reports);
    m_writer.copyToClipboard(*width);
}

void PrintPreview::exportText(ClueTextExport::Column column)
{
    // The column selects the dialog title, what is written and the error wording.
    const bool clues = column == ClueTextExport::Column::Clues;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = clues ? tr("Export Clues") : tr("Export Words");
    request.filter = tr("Text Files|*.txt|All Files|*.*");
    request.defaultExtension = QStringLiteral(".txt");
    request.promptOverwrite = true;
    // The proposal is only a folder, the last text export's or the data folder, with no file name
    // in it.
    request.initialFile = lastFolder(m_settings.settings.misc.lastExportTextFile);
    const auto file = UiServices::instance().fileDialog(this, request);
    if (!file)
        return;
    m_settings.settings.misc.lastExportTextFile = *file;
    m_settings.save(SettingsGroup::Misc);
    // Writes from the job's record, not from the rendered page.
    const FileStatus written = ClueTextExport::writeFile(*file, m_job.record(), column);
    if (written)
        return;
    if (clues)
        UiServices::show(this, tr("%1 Print Clues Error").arg(kProgram),
            tr("Could not create the export file due to the following error:\r\n\r\n") + written.error().message,
            MessageIcon::Error);
    else
        UiServices::show(this, tr("%1 Print Words Error").arg(kProgram),
            tr("Unable to create the export file due to the following error:\r\n\r\n") + written.error().message,
            MessageIcon::Error);
}

bool PrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only wheel events on the viewport are handled; everything else goes on as usual.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // With Ctrl the sign of the vertical step picks the direction. A purely horizontal step
        // zooms neither way, but the event is still consumed so the page does not scroll. Without
        // Ctrl the wheel scrolls.
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gw
