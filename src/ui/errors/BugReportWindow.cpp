/*
 * Shows a bug report before it is saved or copied, and provides a small set-up dialog for the
 * reporter. The window never changes the report it was given. Each time the text is needed it
 * rebuilds it from that report and the typed description, so the read-only preview, the saved file
 * and the clipboard carry the same text. Saving goes through the shared file dialog and records
 * the written path for savedFile. programInformation is a static list of name and value pairs
 * describing the program, Qt, the system and the primary screen.
 */
#include "ui/errors/BugReportWindow.h"

#include "core/errors/BugReporter.h"
#include "core/program/ProgramVersion.h"
#include "ui/common/UiServices.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

namespace gw {

BugReportWindow::BugReportWindow(BugReport report, QString saveFolder, QWidget *parent)
    : QDialog(parent)
    , m_report(std::move(report))
    , m_saveFolder(std::move(saveFolder))
{
    setObjectName(QStringLiteral("BugReportWindow"));
    setWindowTitle(tr("%1 Bug Report").arg(m_report.productLabel));
    resize(640, 560);

    auto *intro = new QLabel(tr("%1 ran into an unexpected error. You can help its makers fix it: describe what "
                                "you were doing, then save this report as a file and send that file to them, "
                                "attached to your message. Nothing is sent by this program; the whole report is "
                                "shown below.")
                                 .arg(m_report.productLabel.trimmed()));
    intro->setWordWrap(true);
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("edtDescription"));
    m_description->setPlaceholderText(tr("What were you doing when the error happened?"));
    m_description->setMaximumHeight(110);
    m_preview = new QPlainTextEdit;
    m_preview->setObjectName(QStringLiteral("edtReport"));
    m_preview->setReadOnly(true);
    // No wrapping and a monospace face keep each report line on one row with its characters in
    // columns.
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    m_preview->setFont(mono);
    // Every change to the description rebuilds the whole preview, so the preview always matches
    // the typed text.
    connect(m_description, &QPlainTextEdit::textChanged, this, &BugReportWindow::updatePreview);

    auto *buttons = new QDialogButtonBox;
    QPushButton *save = buttons->addButton(tr("&Save Report..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("btnSave"));
    QPushButton *copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("btnCopy"));
    QPushButton *close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, [this] { saveReport(); });
    connect(copy, &QPushButton::clicked, this, &BugReportWindow::copyReport);
    // Close rejects the dialog; saving or copying leaves it open.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    auto *descriptionLabel = new QLabel(tr("&Description:"));
    descriptionLabel->setBuddy(m_description);
    layout->addWidget(descriptionLabel);
    layout->addWidget(m_description);
    layout->addWidget(new QLabel(tr("Report:")));
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);
    // Fills the preview once now, because textChanged has not fired yet for the empty description.
    updatePreview();
}

QString BugReportWindow::reportText() const
{
    // Works on a copy so that m_report keeps the description it came with, and every call starts
    // from the same report.
    BugReport r = m_report;
    r.description = m_description->toPlainText();
    return r.text();
}

void BugReportWindow::setDescription(const QString &text) { m_description->setPlainText(text); }

void BugReportWindow::updatePreview() { m_preview->setPlainText(reportText()); }

bool BugReportWindow::saveReport()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Save Bug Report");
    request.filter = tr("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("txt");
    // The dialog starts in the save folder with a file named after the trimmed product label. For
    // example, folder "C:/Reports" and label "Gridwright " give "C:/Reports/Gridwright bug
    // report.txt".
    request.initialFile = QDir(m_saveFolder).filePath(tr("%1 bug report.txt").arg(m_report.productLabel.trimmed()));
    request.promptOverwrite = true;
    const auto chosen = UiServices::instance().fileDialog(this, request);
    // A cancelled dialog saves nothing and returns false.
    if (!chosen)
        return false;
    // The name returned by withDefaultExtension is both the file written and the name savedFile
    // later reports.
    const QString file = UiServices::withDefaultExtension(*chosen, request.defaultExtension);
    // The text is rebuilt here so the file holds the latest description. On failure the error's
    // message is shown and savedFile keeps its earlier value.
    if (const auto saved = BugReport::save(file, reportText()); !saved) {
        UiServices::show(this, tr("%1 Save Report Error").arg(m_report.productLabel.trimmed()),
            tr("Could not save the report due to the following error:\r\n") + saved.error().message,
            MessageIcon::Error);
        return false;
    }
    // Set only after a successful save.
    m_savedFile = file;
    UiServices::show(this, windowTitle(),
        tr("The report was saved as:\r\n    %1\r\n\r\nTo send it, attach this file to your message to the makers "
           "of %2.")
            .arg(QDir::toNativeSeparators(file), m_report.productLabel.trimmed()),
        MessageIcon::Information);
    return true;
}

void BugReportWindow::copyReport()
{
    // Copies only when a clipboard object is available.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(reportText());
}

QList<QPair<QString, QString>> BugReportWindow::programInformation(const QString &settingsLocation)
{
    const ProgramVersion v = currentProgramVersion();
    QList<QPair<QString, QString>> info;
    info << qMakePair(tr("Program"), QStringLiteral("Gridwright") + versionLabel(v));
    info << qMakePair(
        tr("Version"), QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build));
    info << qMakePair(tr("Qt version"), QString::fromLatin1(qVersion()));
    info << qMakePair(tr("Operating system"),
        QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ')
            + QSysInfo::kernelVersion() + QLatin1Char(')'));
    // The screen line is left out when there is no primary screen. Otherwise it gives the size,
    // the rounded logical dpi and the device pixel ratio.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        info << qMakePair(tr("Screen"),
            QStringLiteral("%1 x %2, %3 dpi, scale %4")
                .arg(screen->size().width())
                .arg(screen->size().height())
                .arg(qRound(screen->logicalDotsPerInch()))
                .arg(screen->devicePixelRatio()));
    info << qMakePair(tr("Settings location"), settingsLocation);
    return info;
}

// Shows the product label and the configured web address, both read-only, with a note on what the
// reporter does. The only button is Close, which rejects the dialog.
BugReporterSetup::BugReporterSetup(const QString &productLabel, const QString &webAddress, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BugReporterSetup"));
    setWindowTitle(tr("Bug Reporter Set-up"));
    auto *form = new QFormLayout;
    auto *product = new QLabel(productLabel);
    product->setObjectName(QStringLiteral("lblProduct"));
    // An address reserved for examples is no address of the product's: the
    // field stays empty and says so.
    auto *address = new QLineEdit(BugReporter::isPlaceholderAddress(webAddress) ? QString() : webAddress.trimmed());
    address->setObjectName(QStringLiteral("edtWebAddress"));
    address->setReadOnly(true);
    address->setPlaceholderText(tr("No web address is configured"));
    form->addRow(tr("Product:"), product);
    form->addRow(tr("Web address:"), address);
    auto *note = new QLabel(tr("When %1 meets an unexpected error it writes an error log and opens the bug "
                               "reporter on it. The bug reporter shows the whole report and saves it as a file "
                               "for you to send to the makers of %1, attached to your message; it sends nothing "
                               "by itself.")
                                .arg(productLabel));
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(460, 200);
}

} // namespace gw
