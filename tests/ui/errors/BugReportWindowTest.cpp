/*
 * Tests for the bug report window, the reporter's set-up window, the main window's commands that
 * start the external reporter, and the program information window. Each test builds a window
 * directly and drives it through a test::ScriptedUiServices object: file dialogs take their
 * answers from its queued chosenFiles, questions take theirs from answers, and every dialog
 * request and message box is recorded in dialogs and messages for checking. Files are written to
 * and read from a QTemporaryDir, so every saved report or information file can be opened again and
 * compared with what the window showed.
 */
#include "ui/errors/BugReportWindow.h"
#include "ui/app/MainWindow.h"
#include "ui/errors/ProgramInformationWindow.h"

#include "support/ConfigSandbox.h"
#include "support/ScriptedUiServices.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Builds a report whose logText is read from logFile with readLog's default length limit; the two
// programInformation pairs give the report text values that the tests can look for.
BugReport sampleReport(const QString &logFile)
{
    BugReport r;
    r.productLabel = QStringLiteral("Gridwright");
    r.settingsKey = QStringLiteral("Software\\Quillborne Software Solutions\\Gridwright 5");
    r.logFile = logFile;
    r.logText = BugReport::readLog(logFile);
    r.programInformation = {{QStringLiteral("Qt version"), QStringLiteral("6.4.2")},
        {QStringLiteral("Settings location"), QStringLiteral("/home/u/.config/x.ini")}};
    return r;
}

TEST(BugReportWindowTest, SavesWhatItShowsWithTheDescription)
{
    // Created first so that the window's save dialog and message box below go through it: the
    // queued path answers the dialog, and the message is recorded.
    test::ScriptedUiServices ui;
    QTemporaryDir temp;
    const QString log = temp.filePath(QStringLiteral("Error - gridwright.txt"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The log is written with CRLF line breaks so that the check on the report text can show
        // they are turned into plain newlines.
        f.write("/opt/gridwright\r\n\r\nSIGSEGV\r\nAccess violation\r\n");
    }
    BugReportWindow window(sampleReport(log), temp.path());
    window.setDescription(QStringLiteral("I pressed Create twice."));
    const QString shown = window.reportText();
    // The report text must hold the description, the log body (its CRLF pairs now single
    // newlines), the log's own path and both programInformation values.
    for (const QString &part : {QStringLiteral("I pressed Create twice."), QStringLiteral("SIGSEGV\nAccess violation"),
             log, QStringLiteral("/home/u/.config/x.ini"), QStringLiteral("6.4.2")})
        EXPECT_TRUE(shown.contains(part)) << part.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('\r')));

    // The chosen name has no extension; the saved file is expected to end in ".txt".
    ui.chosenFiles.push_back(temp.filePath(QStringLiteral("report")));
    ASSERT_TRUE(window.saveReport());
    EXPECT_EQ(ui.dialogs.back().mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(window.savedFile(), temp.filePath(QStringLiteral("report.txt")));
    QFile saved(window.savedFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file holds the displayed text exactly, read back as UTF-8.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), shown);
    // The user is told where the report is and what to do with it; the
    // reporter knows no address to send it to and names none.
    ASSERT_FALSE(ui.messages.empty());
    // The message gives the saved path, indented, with CRLF line breaks between its lines.
    EXPECT_EQ(ui.messages.back().text,
        QStringLiteral("The report was saved as:\r\n    %1\r\n\r\nTo send it, attach this file to your message to the "
                       "makers of Gridwright.")
            .arg(window.savedFile()));
}

// The set-up window shows the product's web address, but an address
// reserved for examples as an empty field that says no address is set.
TEST(BugReportWindowTest, SetupShowsNoPlaceholderAsTheProductsAddress)
{
    // Each pair is the address given and the text expected in the field. Reserved example domains,
    // an empty address and text that is no address all leave the field empty; a host that only
    // contains the word "example", as in counterexample.com, is shown as given.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("https://www.gridwright.example/"), QString()},
        {QStringLiteral("http://example.com/support"), QString()},
        {QStringLiteral("https://bugs.example.org"), QString()},
        {QStringLiteral("https://crosswords.test/"), QString()},
        {QString(), QString()},
        {QStringLiteral("not an address"), QString()},
        {QStringLiteral("https://gridwright.org/"), QStringLiteral("https://gridwright.org/")},
        {QStringLiteral("https://www.counterexample.com/"), QStringLiteral("https://www.counterexample.com/")},
    };
    for (const auto &[given, shown] : cases) {
        BugReporterSetup setup(QStringLiteral("Gridwright"), given);
        const auto *field = setup.findChild<QLineEdit *>(QStringLiteral("edtWebAddress"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), shown) << qPrintable(given);
        // Even with an empty field the placeholder text is never empty, and the field is read-only
        // in every case.
        EXPECT_FALSE(field->placeholderText().isEmpty());
        EXPECT_TRUE(field->isReadOnly());
    }
}

TEST(BugReportWindowTest, ReportsWhatCouldNotBeReadOrSaved)
{
    test::ScriptedUiServices ui;
    QTemporaryDir temp;
    // The log file does not exist, so the report text carries a note in place of the log.
    BugReportWindow window(sampleReport(temp.filePath(QStringLiteral("gone.txt"))), temp.path());
    EXPECT_TRUE(window.reportText().contains(QLatin1String("(The error log could not be read: ")));

    // The folder does not exist, so the save fails and exactly one error message is shown.
    ui.chosenFiles.push_back(temp.filePath(QStringLiteral("no/such/folder/report.txt")));
    EXPECT_FALSE(window.saveReport());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Save Report Error"));
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(QLatin1String("Could not save the report due to the following error:\r\n")));
    // The fixed opening with its CRLF is 55 characters, so this requires at least two further
    // characters of error text after it.
    EXPECT_GT(ui.messages[0].text.size(), 56);
}

TEST(BugReportWindowTest, LongLogIsCut)
{
    QTemporaryDir temp;
    const QString log = temp.filePath(QStringLiteral("big.txt"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    // With a limit of 10, the 100-byte log becomes its first 10 characters, a newline and a note
    // that the rest was left out.
    const QString text = BugReport::readLog(log, 10);
    EXPECT_TRUE(text.startsWith(QString(10, QLatin1Char('x')) + QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QLatin1String("left out")));
}

TEST(BugReporterCommandsTest, MainWindowStartsTheReporter)
{
    test::ConfigSandbox sandbox;
    auto config = sandbox.manager();
    config->loadAll();
    test::ScriptedUiServices ui;
    // The starter stub records the program and its arguments in one list and reports success
    // without running anything.
    MainWindow window(*config);
    QStringList started;
    window.setProgramStarter([&](const QString &program, const QStringList &args) {
        started << program << args;
        return true;
    });

    window.action(MainCommand::ConfigureBugReporter)->trigger();
    // Three entries: the program path, the product label and an https address.
    ASSERT_EQ(started.size(), 3);
    EXPECT_TRUE(started[0].endsWith(QLatin1String("gridwright-bugreport")));
    EXPECT_EQ(started[1], QStringLiteral("Gridwright"));
    EXPECT_TRUE(started[2].startsWith(QLatin1String("https://")));

    // The report a crash left: offered, and started only on Yes.
    started.clear();
    // No answer is queued, so the question is not answered Yes and nothing is started.
    window.offerCrashReport(QStringLiteral("/tmp/Error - gridwright.txt"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(ui.messages[0].text.contains(QLatin1String("/tmp/Error - gridwright.txt")));
    EXPECT_TRUE(started.isEmpty());
    ui.answers.push_back(MessageAnswer::Yes);
    window.offerCrashReport(QStringLiteral("/tmp/Error - gridwright.txt"));
    // mid(1) skips the program path; the arguments are the product label, the settings key and the
    // crash log path.
    EXPECT_EQ(started.mid(1),
        (QStringList{
            "Gridwright", "Software\\Quillborne Software Solutions\\Gridwright 5", "/tmp/Error - gridwright.txt"}));
}

TEST(ProgramInformationTest, SavedTextHasItsSectionsAndPaddedNames)
{
    ProgramInformationWindow::Facts f;
    f.programVersion = QStringLiteral("Gridwright v 5.0");
    f.programFolder = QStringLiteral("/opt/gw");
    f.settingsLocation = QStringLiteral("Registry");
    f.systemName = QStringLiteral("Debian");
    f.reportNumber = 4;
    f.crashFolder = QStringLiteral("/c/");
    f.trace = QStringLiteral("step");
    f.otherVariables = {{QStringLiteral("Number of Uses"), QStringLiteral("3")}};
    f.folders = {{QStringLiteral("Desktop"), QStringLiteral("/home/u/Desktop")}};
    f.printers = {QStringLiteral("Office"), QStringLiteral("PDF file")};
    f.currentPrinter = 2;
    // The text uses CRLF line breaks, so splitting on them yields whole lines to look up.
    const QStringList lines = ProgramInformationWindow::text(f).split(QStringLiteral("\r\n"));
    for (const char *section : {"Program Information:", "Computer Information:", "Crash Reports",
             "Global Variables:", "Other Variables:", "Windows Variables:"})
        EXPECT_TRUE(lines.contains(QLatin1String(section))) << section;
    // Names in these sections are indented by two spaces and padded to a fixed column; folder
    // names use a wider column than the variables do, as the next expected line shows.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Number of Uses        3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Desktop                     /home/u/Desktop")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  GlobExtraError        step")));
    // With two printers and currentPrinter 2 the heading reads "2 of 2"; the later test leaves
    // currentPrinter at its default and sees "0 of 1".
    EXPECT_TRUE(lines.contains(QStringLiteral("Printers (2 of 2):")));
    // The report number appears on a line of its own, indented by two spaces.
    EXPECT_TRUE(lines.contains(QStringLiteral("  4")));
}

TEST(ProgramInformationTest, WindowSavesExplainsAndCrashesOnRequest)
{
    test::ScriptedUiServices ui;
    QTemporaryDir temp;
    ProgramInformationWindow::Facts f;
    f.printers = {QStringLiteral("PDF file")};
    ProgramInformationWindow window(f);
    // While the window exists, openWindow returns that same instance.
    EXPECT_EQ(ProgramInformationWindow::openWindow(), &window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gridwright Program Information"));
    int crashes = 0;
    // Replacing generateCrash lets the button be clicked without the process crashing; the counter
    // shows the button called it once.
    window.generateCrash = [&] { ++crashes; };
    window.findChild<QPushButton *>(QStringLiteral("btnGenerateCrash"))->click();
    EXPECT_EQ(crashes, 1);

    // Page 2 of the variables view shows the printers.
    window.showVariables(2);
    EXPECT_TRUE(window.variablesText().startsWith(QLatin1String("Printers (0 of 1):")));

    // As with the bug report, ".txt" is added to the extensionless name.
    ui.chosenFiles.push_back(temp.filePath(QStringLiteral("info")));
    ASSERT_TRUE(window.save());
    EXPECT_EQ(ui.dialogs.back().title, QStringLiteral("Save Memory Information"));
    EXPECT_EQ(ui.dialogs.back().filter, QStringLiteral("Text files (*.txt)|*.TXT|All files (*.*)|*.*"));
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("info.txt"))));

    // F1 sent to the window shows its help text as a message box rather than opening anything
    // else.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&window, &f1);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text,
        QStringLiteral("The Gridwright Program Information window displays operating information and diagnostics "
                       "that may be used \nwhen providing technical support for Gridwright.\n\n"
                       "You should only access these diagnostics when resolving specific problems with Gridwright."));
}

} // namespace
} // namespace gw
