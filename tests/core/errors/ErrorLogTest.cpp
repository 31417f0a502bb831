/*
 * Checks the error log written when the program fails, and the search for the bug-report program.
 * format builds a log with a fixed line layout from startup facts and error details. setFolder
 * chooses where the log goes, falls back when a folder cannot be made, and notes such failures in
 * trace. The crash tests start a separate child program in each failure mode, check that its log
 * has the same layout, and check that PendingReport::take hands that log over only once.
 * BugReporter's tests cover the order in which candidate folders are searched and the arguments
 * passed to the reporter.
 */
#include "core/errors/ErrorLog.h"
#include "core/errors/BugReporter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace gw;

namespace {

// Fixed startup facts, so every formatted line is known in advance. The second argument carries
// the token parameter that one test hides.
StartupFacts sampleFacts()
{
    StartupFacts f;
    f.programPath = QStringLiteral("/opt/gw/gridwright");
    // Only "--token=secret" is meant to disappear from the argument line. The file name and "-x"
    // must stay.
    f.arguments = {QStringLiteral("Puzzles.gw3"), QStringLiteral("--token=secret"), QStringLiteral("-x")};
    f.versionText = QStringLiteral("5.0.0.1 [v 5.0]");
    f.systemVersion = QStringLiteral("Linux 6.1.0");
    f.systemName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    f.totalMemoryKb = 8000000;
    f.availableMemoryKb = 4000000;
    return f;
}

// The form in which the log reports a folder: native separators plus one trailing separator.
QString withSep(const QString &folder) { return QDir::toNativeSeparators(folder) + QDir::separator(); }

// Checks that the log ends with CR LF, chops that pair so that split gives no empty last entry,
// and returns the lines.
QStringList logLines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

TEST(ErrorLogTest, FormatsEveryLineInOrderWithoutHiddenParameters)
{
    QTemporaryDir temp;
    ErrorLog log(sampleFacts(), QStringLiteral("gridwright"), temp.path());
    // An argument that begins with a hidden text is left out of the argument line, so
    // "--token=secret" does not appear.
    log.hiddenParameters = {QStringLiteral("--token=")};
    // The error's class name, message, code and stack frames. The code 0xBEEF is printed as eight
    // hex digits, 0x0000BEEF.
    ErrorDetails error{QStringLiteral("std::runtime_error"), QStringLiteral("boom"), 0xBEEF,
        {QStringLiteral("frame one"), QStringLiteral("frame two")}};
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QStringList lines = logLines(log.format(error, when, 1234));
    // Sixteen lines: nine of facts, a blank line, three describing the error, another blank line,
    // then one line per stack frame.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], QStringLiteral("/opt/gw/gridwright"));
    // Each argument is followed by one blank, so the line ends with a space after "-x".
    EXPECT_EQ(lines[1], QStringLiteral("Puzzles.gw3 -x "));
    // This line holds the time of the error, and only its content, not its layout, is checked.
    EXPECT_TRUE(lines[2].contains(QLatin1String("5"))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("5.0.0.1 [v 5.0]"));
    EXPECT_EQ(lines[4], QStringLiteral("Linux 6.1.0"));
    EXPECT_EQ(lines[5], QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // Total and available memory in kilobytes, then 1234, the third argument passed to format.
    EXPECT_EQ(lines.mid(6, 3), (QStringList{"8000000", "4000000", "1234"}));
    EXPECT_EQ(lines[9], QString());
    EXPECT_EQ(lines[10], QStringLiteral("std::runtime_error"));
    EXPECT_EQ(lines[11], QStringLiteral("boom"));
    EXPECT_EQ(lines[12], QStringLiteral("0x0000BEEF"));
    EXPECT_EQ(lines[13], QString());
    EXPECT_EQ(lines.mid(14), (QStringList{"frame one", "frame two"}));
}

TEST(ErrorLogTest, LogIsNamedAfterTheProgramFile)
{
    // The log name wraps the whole program file name, extension included.
    EXPECT_EQ(ErrorLog::fileNameFor(QStringLiteral("Puzzle.exe")), QStringLiteral("Error - Puzzle.exe.txt"));
    QTemporaryDir temp;
    ErrorLog log(sampleFacts(), QStringLiteral("gridwright"), temp.path());
    EXPECT_EQ(log.logFile(), withSep(temp.path()) + QStringLiteral("Error - gridwright.txt"));
}

TEST(ErrorLogTest, FolderThatCannotBeCreatedFallsBackToTheTemporaryFolder)
{
    QTemporaryDir temp;
    // A plain file is created here so that a folder below it can never be made.
    QFile blocker(temp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString tempFolder = temp.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tempFolder));
    // The third constructor argument is the folder used when the requested one cannot be made.
    ErrorLog log(sampleFacts(), QStringLiteral("gridwright"), tempFolder);

    // A folder below a file can never be created.
    log.setFolder(temp.filePath(QStringLiteral("file/Crashes")));
    // The failed setFolder leaves the fallback folder in place.
    EXPECT_EQ(log.folder(), withSep(tempFolder));

    // A folder that can be made is made with its parents and used.
    const QString deep = temp.filePath(QStringLiteral("a/b/Crashes"));
    // The missing parent folders a and b are created together with Crashes.
    log.setFolder(deep);
    EXPECT_EQ(log.folder(), withSep(deep));
    EXPECT_TRUE(QDir(deep).exists());

    // After a successful setFolder, write puts the log into the new folder under the program's log
    // name.
    ASSERT_TRUE(log.write({QStringLiteral("E"), QStringLiteral("m"), 1, {}}));
    EXPECT_TRUE(QFile::exists(deep + QStringLiteral("/Error - gridwright.txt")));
}

// The trace travels with crash reports and shows in the program
// information: a folder that was made or was there already leaves nothing in
// it however often the settings name it; one that cannot be used is noted
// once, with the system's reason.
TEST(ErrorLogTest, TheTraceNotesOnlyAFolderThatCouldNotBeUsed)
{
    QTemporaryDir temp;
    ErrorLog log(sampleFacts(), QStringLiteral("gridwright"), temp.path());
    const QString crashes = temp.filePath(QStringLiteral("Crashes"));
    // Setting the same usable folder three times adds nothing to the trace.
    for (int i = 0; i < 3; ++i)
        log.setFolder(crashes);
    EXPECT_EQ(log.folder(), withSep(crashes));
    EXPECT_EQ(log.trace(), QString());

    ASSERT_TRUE(QFile(temp.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    const QString blocked = temp.filePath(QStringLiteral("file/Crashes"));
    // Two failed attempts on the same folder still leave a single trace line.
    for (int i = 0; i < 2; ++i)
        log.setFolder(blocked);
    // The trace line holds the call, the folder with native and trailing separators, and the
    // system's reason.
    EXPECT_EQ(log.trace(), QStringLiteral("ErrorLog.setFolder(%1): Not a directory").arg(withSep(blocked)));
}

TEST(ErrorLogTest, UnwritableStartFoldersFallBackToDocumentsThenRoot)
{
    QTemporaryDir temp;
    const QString missing = temp.filePath(QStringLiteral("missing"));
    // The fourth constructor argument is a second fallback, used when the start folder does not
    // exist.
    EXPECT_EQ(ErrorLog(sampleFacts(), QStringLiteral("g"), missing, temp.path()).folder(), withSep(temp.path()));
    // When both are missing, the log goes to the root, a lone separator.
    EXPECT_EQ(ErrorLog(sampleFacts(), QStringLiteral("g"), missing, missing).folder(), QString(QDir::separator()));
}

TEST(ErrorLogTest, WriteFailureIsOnlyTraced)
{
    QTemporaryDir temp;
    ErrorLog log(sampleFacts(), QStringLiteral("gridwright"), temp.path());
    // The log's name is taken by a folder: the write fails quietly.
    ASSERT_TRUE(QDir().mkpath(log.logFile()));
    // write returns false without throwing, and the reason goes into the trace under
    // ErrorLog.write.
    EXPECT_FALSE(log.write({}));
    EXPECT_TRUE(log.trace().contains(QLatin1String("ErrorLog.write"))) << log.trace().toStdString();
}

TEST(BugReporterTest, CandidateOrderAndFallback)
{
    QTemporaryDir temp;
    const QString program = temp.filePath(QStringLiteral("bin"));
    const QString shared = temp.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(program));
    const QString inShared = withSep(shared + QStringLiteral("/Quillborne Software Solutions"));
    const QString inProgram = withSep(program);
    const QString besideProgram = withSep(temp.filePath(QStringLiteral("Common Files")));
    // By default the order is a subfolder of the shared folder, then the program folder, then a
    // Common Files folder beside the program's parent. Passing true reverses this order.
    EXPECT_EQ(BugReporter::candidateFolders(program, shared, false), (QStringList{inShared, inProgram, besideProgram}));
    EXPECT_EQ(BugReporter::candidateFolders(program, shared, true), (QStringList{besideProgram, inProgram, inShared}));

    // None present: the last candidate.
    EXPECT_EQ(BugReporter::locate(program, shared, false), besideProgram + BugReporter::ProgramFile);
    // One beside the program wins over the one after it.
    QFile own(inProgram + BugReporter::ProgramFile);
    // An empty file is enough here, since locate only needs the file to exist.
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // In both orders the program folder wins, because it is the first candidate that exists: the
    // shared subfolder and the Common Files folder hold nothing.
    EXPECT_EQ(BugReporter::locate(program, shared, false), inProgram + BugReporter::ProgramFile);
    EXPECT_EQ(BugReporter::locate(program, shared, true), inProgram + BugReporter::ProgramFile);
}

TEST(BugReporterTest, Arguments)
{
    // A version of only blanks leaves the product label bare, so the first argument is just the
    // product name. The log path comes last.
    EXPECT_EQ(
        BugReporter::reportArguments(QStringLiteral("Gridwright"), QStringLiteral("/e/log.txt"), QStringLiteral(" ")),
        (QStringList{"Gridwright", "Software\\Quillborne Software Solutions\\Gridwright 5", "/e/log.txt"}));
    // A non-blank version changes the number of arguments to four.
    EXPECT_EQ(
        BugReporter::reportArguments(QStringLiteral("Gridwright x"), QStringLiteral("/l"), QStringLiteral("x")).size(),
        4);
    EXPECT_EQ(
        BugReporter::productLabel(QStringLiteral("Gridwright"), QStringLiteral("  ")), QStringLiteral("Gridwright"));
    // A non-blank version is added after the product name with one blank between.
    EXPECT_EQ(BugReporter::productLabel(QStringLiteral("Gridwright"), QStringLiteral("a.b")),
        QStringLiteral("Gridwright a.b"));
    EXPECT_EQ(BugReporter::configureArguments(QStringLiteral("Gridwright"), QStringLiteral("https://x/")),
        (QStringList{"Gridwright", "https://x/"}));
}

namespace {

// One failure mode of the crash child: the class name and message start expected in the log's
// error lines, and whether the process ends by a signal.
struct CrashCase
{
    const char *mode;
    const char *className;
    const char *message; // the start of the message line
    bool endsBySignal;
};

} // namespace

// Parameterized over CrashCase, so one test body checks every mode.
class CrashTest : public ::testing::TestWithParam<CrashCase>
{
};

TEST_P(CrashTest, ChildWritesTheLogAndLeavesTheReportForTheNextStart)
{
    const CrashCase c = GetParam();
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Crashes"));
    QProcess child;
    // GW_CRASH_CHILD_PATH is a macro holding the child program's path. The child gets the log
    // folder and the mode.
    child.start(QStringLiteral(GW_CRASH_CHILD_PATH), {folder, QLatin1String(c.mode)});
    // The wait is limited to thirty seconds, so a child that hangs fails the test instead of
    // stalling it.
    ASSERT_TRUE(child.waitForFinished(30000));
    // Modes that die by a signal end as a crash. throw and qfatal end normally with exit code 3.
    if (c.endsBySignal)
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    else {
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 3);
    }

    const QString logFile = folder + QStringLiteral("/Error - crash_child.txt");
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no log for " << c.mode;
    // The log is split without chopping the final CR LF, so an empty last entry may follow the
    // stack.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Fourteen layout lines plus at least one stack frame. Joining with | keeps a short log on one
    // line in the failure message.
    ASSERT_GE(lines.size(), 15) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("crash_child")));
    // The parameter "qfatal" is hidden from the log; the others are kept.
    EXPECT_EQ(lines[1],
        QString(folder + QLatin1Char(' ')
            + (QLatin1String(c.mode) == "qfatal" ? QString() : QLatin1String(c.mode) + QLatin1Char(' '))));
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(lines[9], QString());
    EXPECT_EQ(lines[10], QLatin1String(c.className));
    EXPECT_TRUE(lines[11].startsWith(QLatin1String(c.message))) << lines[11].toStdString();
    // The code line starts with 0x and is at least ten characters long, which fits eight hex
    // digits.
    EXPECT_TRUE(lines[12].startsWith(QLatin1String("0x")));
    EXPECT_GE(lines[12].size(), 10);
    EXPECT_EQ(lines[13], QString());
    EXPECT_FALSE(lines[14].isEmpty()) << "no stack";

    // The next start finds the report once.
    const QString other = temp.filePath(QStringLiteral("elsewhere/Error - crash_child.txt"));
    // take gets candidate log paths and returns the one that exists. The second call returns
    // nothing, so a report is handed over only once.
    EXPECT_EQ(PendingReport::take({other, QDir::toNativeSeparators(logFile)}), QDir::toNativeSeparators(logFile));
    EXPECT_EQ(PendingReport::take({other, QDir::toNativeSeparators(logFile)}), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrashTest,
    ::testing::Values(CrashCase{"segv", "SIGSEGV", "This is an intentionally generated crash. This is a test.", true},
        CrashCase{"abort", "SIGABRT", "The program was aborted", true},
        CrashCase{"throw", "std::runtime_error", "thrown on purpose", false},
        CrashCase{"qfatal", "QtFatalMsg", "fatal on purpose", false}),
    [](const auto &param) { return std::string(param.param.mode); });
