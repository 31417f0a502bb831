/*
 * Runs a print job's page through the document writer in a small modal window, starting only after
 * the window has been restored on screen, and updates a bold status label as each page begins.
 * runJob wraps the writer's onPrintPage callback for the run and puts it back afterwards. The
 * single button aborts the writer while the job runs and rejects the window once it has finished.
 * A completed run shows the job's warnings if the job had not warned before, then accepts, so
 * run() returns true.
 */
#include "ui/render/PrintStatusWindow.h"

#include "core/config/AppSettings.h"
#include "core/render/DocumentWriter.h"
#include "core/render/LayoutImage.h"
#include "core/render/PrintJob.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace gw {

namespace {
const QString kProgram = QStringLiteral("Gridwright");

// The writer's status text separates lines with '\r', but QLabel breaks lines only on '\n', so
// each '\r' is turned into one.
QString shown(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }
} // namespace

PrintStatusWindow::PrintStatusWindow(AppSettings &settings, DocumentWriter &writer, PrintJob &job, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_writer(writer)
    , m_job(job)
{
    setObjectName(QStringLiteral("frmReportForm"));
    HelpPages::setTopic(this, HelpTopic::Printing);
    setWindowTitle(tr("Report Status Screen"));
    m_status = new QLabel(tr("Printing Status"), this);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumWidth(260);
    m_button = new QPushButton(tr("Cancel"), this);
    connect(m_button, &QPushButton::clicked, this, &PrintStatusWindow::pressButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status, 1);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    WindowStateKeeper::keep(m_settings, this)
        .beforeRestoring([this] { AppearanceFonts::apply(this, m_settings.settings.appearance); })
        // The job runs once the window is on the screen.
        .afterRestoring([this] { QTimer::singleShot(0, this, &PrintStatusWindow::runJob); });
}

bool PrintStatusWindow::run(AppSettings &settings, DocumentWriter &writer, PrintJob &job, QWidget *parent)
{
    PrintStatusWindow window(settings, writer, job, parent);
    return window.exec() == QDialog::Accepted;
}

QString PrintStatusWindow::statusText() const { return m_status->text(); }

void PrintStatusWindow::runJob()
{
    // Read before the run, because setWarnedOnce(true) follows every completed run; only a job's
    // first completed run shows its warnings.
    const bool warn = !m_job.warnedOnce();
    // The status names each page before it is drawn.
    m_writer.statusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    m_writer.statusLines.clear();
    // The previous callback is kept so it is still called for each page and is restored after
    // execute(), leaving the writer as it was.
    const auto drawPage = m_writer.onPrintPage;
    m_writer.onPrintPage = [this, drawPage](DocumentWriter &writer, int page) {
        m_status->setText(shown(writer.statusText()).trimmed());
        // Forces the label to paint at once, since the event loop gets no chance to paint while
        // execute() is still running here.
        m_status->repaint();
        if (drawPage)
            drawPage(writer, page);
    };
    m_writer.execute();
    m_writer.onPrintPage = drawPage;
    m_finished = true;
    m_button->setText(tr("OK"));
    // An aborted run leaves m_finished true and the button reading OK. The window stays open, and
    // the next press rejects it, so run() returns false.
    if (m_writer.aborted()) {
        m_status->setText(shown(tr("\rPuzzle Generation Canceled!")));
        return;
    }
    m_status->setText(shown(tr("\rPuzzle Generated!")));
    if (warn) {
        const PageResult &page = m_job.result();
        for (const QString &message : page.messages) {
            // Only the missing-images message gets the print caption; every other message is shown
            // as a page creator warning.
            const QString caption = message == LayoutImage::missingImagesWarning()
                ? tr("%1 Print Warning").arg(kProgram)
                : tr("%1 Page Creator Warning").arg(kProgram);
            UiServices::show(this, caption, message, MessageIcon::Warning);
        }
        for (const QString &warning : page.overflowWarnings())
            UiServices::show(this, tr("Warning"), warning, MessageIcon::Warning);
    }
    m_job.setWarnedOnce(true);
    accept();
}

void PrintStatusWindow::pressButton()
{
    if (m_finished)
        reject();
    else
        m_writer.abort();
}

} // namespace gw
