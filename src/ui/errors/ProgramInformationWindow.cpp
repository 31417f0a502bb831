/*
 * Builds the diagnostics window and saves its contents. One Facts value, given at construction,
 * feeds the three tabs (program, crash reports, variables) and the static text that save writes,
 * so the window and the file show the same values. A file-level pointer, read by openWindow, names
 * the latest window constructed and is cleared by that window's destructor. The crash button calls
 * the generateCrash member at each click, so a function installed after construction is the one
 * that runs. Plain F1 is answered here with a message box instead of being passed on.
 */
#include "ui/errors/ProgramInformationWindow.h"

#include "core/errors/CrashHandler.h"
#include "ui/common/UiServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw {

namespace {

// Names the latest window constructed; cleared when that window is destroyed.
ProgramInformationWindow *g_open = nullptr;

// A selectable, wrapping label, so values can be marked and copied with the mouse.
QLabel *valueLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// Indents a name by two spaces and pads it to the width so the values line up. For example,
// padded("Scale", 22) is two spaces, "Scale" and 17 spaces. A longer name is not cut, so it pushes
// its value to the right.
QString padded(const QString &name, int width) { return QStringLiteral("  ") + name.leftJustified(width); }

} // namespace

ProgramInformationWindow::ProgramInformationWindow(Facts facts, QWidget *parent)
    : QDialog(parent)
    , generateCrash([] { CrashHandler::generateCrash(); })
    , m_facts(std::move(facts))
{
    // A second window replaces the first one here; the destructor clears the pointer only for the
    // window it still names.
    g_open = this;
    setObjectName(QStringLiteral("MonitorForm"));
    setWindowTitle(tr("%1 Program Information").arg(m_facts.productName));
    // F1 shows this window's own explanation instead of a help page.
    setProperty("ownHelpKey", true);
    resize(520, 400);

    auto *tabs = new QTabWidget(this);
    auto *program = new QWidget;
    auto *programForm = new QFormLayout(program);
    programForm->addRow(tr("Program:"), valueLabel(m_facts.programVersion));
    programForm->addRow(tr("Program folder:"), valueLabel(QDir::toNativeSeparators(m_facts.programFolder)));
    programForm->addRow(tr("Preferences location:"), valueLabel(m_facts.settingsLocation));
    programForm->addRow(tr("Operating system:"), valueLabel(m_facts.systemName));
    tabs->addTab(program, tr("&Program Information"));

    auto *crash = new QWidget;
    auto *crashLayout = new QVBoxLayout(crash);
    auto *crashForm = new QFormLayout;
    crashForm->addRow(tr("Report number:"), valueLabel(QString::number(m_facts.reportNumber)));
    crashForm->addRow(tr("Crash report folder:"), valueLabel(m_facts.crashFolder));
    crashLayout->addLayout(crashForm);
    const QString p = m_facts.productName;
    crashLayout->addWidget(valueLabel(
        tr("When a crash occurs %1 offers to send us information about the crash. ").arg(p)
        + tr("By sending this information you can help us improve the quality of %1. ").arg(p)
        + tr("The crash information is collected and sent using the QSS Bug Reporter program.") + QStringLiteral("\n\n")
        + tr("Click on this button to generate a crash to ensure that the crash reporting feature ")
        + tr("is working properly.")));
    auto *crashButton = new QPushButton(tr("Generate Crash"));
    crashButton->setObjectName(QStringLiteral("btnGenerateCrash"));
    // Calls through the member at click time, so a replacement installed later takes effect.
    connect(crashButton, &QPushButton::clicked, this, [this] { generateCrash(); });
    crashLayout->addWidget(crashButton, 0, Qt::AlignLeft);
    crashLayout->addStretch(1);
    tabs->addTab(crash, tr("&Crash Report"));

    auto *variables = new QWidget;
    auto *variablesLayout = new QVBoxLayout(variables);
    m_variableList = new QComboBox;
    m_variableList->setObjectName(QStringLiteral("cmbxVariables"));
    m_variableList->addItems({tr("Other Flags"), tr("Windows Variables"), tr("Printers")});
    m_variables = new QPlainTextEdit;
    m_variables->setObjectName(QStringLiteral("edtVariables"));
    m_variables->setReadOnly(true);
    m_variables->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The combo's index is passed straight to showVariables as the list number.
    connect(m_variableList, &QComboBox::currentIndexChanged, this, &ProgramInformationWindow::showVariables);
    variablesLayout->addWidget(m_variableList);
    variablesLayout->addWidget(m_variables, 1);
    tabs->addTab(variables, tr("&Variables"));

    auto *saveButton = new QPushButton(tr("&Save"));
    saveButton->setObjectName(QStringLiteral("btnSave"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto *close = new QPushButton(tr("Close"));
    // Close accepts the dialog rather than rejecting it.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    // Fills the text for the combo's initial index 0, because no index change fires for it.
    showVariables(0);
}

ProgramInformationWindow::~ProgramInformationWindow()
{
    // Another window may have replaced this one in g_open; in that case the pointer is left alone.
    if (g_open == this)
        g_open = nullptr;
}

ProgramInformationWindow *ProgramInformationWindow::openWindow() { return g_open; }

void ProgramInformationWindow::showVariables(int list)
{
    QStringList lines;
    if (list == 0) {
        for (const auto &[name, value] : m_facts.otherVariables)
            lines << name + QStringLiteral(": ") + value;
        // The GlobExtraError line, which holds the trace, always comes last in the first list.
        lines << QStringLiteral("GlobExtraError: ") + m_facts.trace;
    } else if (list == 1) {
        for (const auto &[name, value] : m_facts.folders)
            lines << name + QStringLiteral(": ") + QDir::toNativeSeparators(value);
    } else {
        // For example, currentPrinter 2 with three printers gives "Printers (2 of 3):".
        lines << tr("Printers (%1 of %2):").arg(m_facts.currentPrinter).arg(m_facts.printers.size());
        lines << m_facts.printers;
    }
    m_variables->setPlainText(lines.join(QLatin1Char('\n')));
}

QString ProgramInformationWindow::variablesText() const { return m_variables->toPlainText(); }

// Unlike the tab, this lays out every section, each one followed by a blank line. Variable names
// are padded to 22 characters, folder names to 28, and printers are indented by two spaces.
QString ProgramInformationWindow::text(const Facts &f)
{
    QStringList lines;
    lines << tr("Program Information:") << QStringLiteral("  ") + f.programVersion
          << QStringLiteral("  ") + QDir::toNativeSeparators(f.programFolder)
          << QStringLiteral("  ") + f.settingsLocation << QString();
    lines << tr("Computer Information:") << QStringLiteral("  ") + f.systemName << QString();
    lines << tr("Crash Reports") << QStringLiteral("  ") + QString::number(f.reportNumber)
          << QStringLiteral("  ") + f.crashFolder << QString();
    lines << tr("Global Variables:") << padded(QStringLiteral("GlobExtraError"), 22) + f.trace << QString();
    lines << tr("Other Variables:");
    for (const auto &[name, value] : f.otherVariables)
        lines << padded(name, 22) + value;
    lines << QString() << tr("Windows Variables:");
    for (const auto &[name, value] : f.folders)
        lines << padded(name, 28) + QDir::toNativeSeparators(value);
    lines << QString() << tr("Printers (%1 of %2):").arg(f.currentPrinter).arg(f.printers.size());
    for (const QString &printer : f.printers)
        lines << QStringLiteral("  ") + printer;
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

bool ProgramInformationWindow::save()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Save Memory Information");
    request.filter = tr("Text files (*.txt)|*.TXT|All files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("txt");
    request.promptOverwrite = true;
    const auto chosen = UiServices::instance().fileDialog(this, request);
    if (!chosen)
        return false;
    QFile file(UiServices::withDefaultExtension(*chosen, request.defaultExtension));
    // Truncates any existing file and writes the text as UTF-8. A failure at open, write or flush
    // shows QFile's error text and returns false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text(m_facts).toUtf8()) < 0
        || !file.flush()) {
        UiServices::show(this, windowTitle(), file.errorString(), MessageIcon::Error);
        return false;
    }
    return true;
}

void ProgramInformationWindow::keyPressEvent(QKeyEvent *event)
{
    // Only F1 with no modifier is taken here; any other key or combination goes to the base
    // dialog, so Escape still closes it.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        const QString p = m_facts.productName;
        UiServices::show(this, windowTitle(),
            tr("The %1 window displays operating information and diagnostics ").arg(windowTitle())
                + tr("that may be used ") + QStringLiteral("\n") + tr("when providing technical support for %1.").arg(p)
                + QStringLiteral("\n\n")
                + tr("You should only access these diagnostics when resolving specific problems with %1.").arg(p),
            MessageIcon::Information);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace gw
