#include "core/program/ProgramData.h"
#include "core/program/InstallLayout.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace gw {
namespace {

TEST(ProgramData, SampleDataIsCopiedOnlyWhenMissing)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program/"));
    const QString data = dir.filePath(QStringLiteral("data/"));
    QDir().mkpath(program);
    for (const char *name : {"Puzzles.gw3", "GWFLAY.DAT", "GWFPAGE.DAT", "Bookcase4.jpg"})
        test::writeFile(program + QLatin1String(name), "shipped");
    QDir().mkpath(data);
    test::writeFile(data + QStringLiteral("GWFLAY.DAT"), "mine");
    ProgramData::copySampleData(program, data);
    EXPECT_EQ(test::readFile(data + QStringLiteral("Puzzles.gw3")), "shipped");
    EXPECT_EQ(test::readFile(data + QStringLiteral("GWFLAY.DAT")), "mine") << "an existing file stays";
    EXPECT_EQ(test::readFile(data + QStringLiteral("Bookcase4.jpg")), "shipped");
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Arc de Triumph.jpg"))) << "not shipped, not copied";
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("Puzzles.gw3")).isWritable());
}

TEST(ProgramData, TheShippedFilesAreBesideTheProgramOrInTheSharedFolder)
{
    struct Case
    {
        const char *name;
        bool besideExecutable; // the shape library beside the executable
        bool sharedFolder; // <prefix>/share/gridwright exists
        const char *expected; // relative to the prefix
    };
    const Case cases[] = {
        {"build tree or portable copy", true, false, "bin"},
        {"installed", false, true, "share/gridwright"},
        {"a portable copy inside an installation", true, true, "bin"},
        {"nothing found: beside the executable", false, false, "bin"},
    };
    for (const Case &c : cases) {
        QTemporaryDir prefix;
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        if (c.besideExecutable)
            test::writeFile(bin + QStringLiteral("/GWFLAY.DAT"), "shapes");
        if (c.sharedFolder)
            QDir().mkpath(prefix.filePath(QLatin1String(InstallLayout::SharedFolder)));
        EXPECT_EQ(InstallLayout::programFolderFor(bin + QStringLiteral("/")),
            QDir::cleanPath(prefix.filePath(QLatin1String(c.expected))))
            << c.name;
    }
}

TEST(ProgramData, RemovingAFolderTreeReportsTheSystemsReason)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("run/"));
    QDir().mkpath(tree + QStringLiteral("a/b"));
    test::writeFile(tree + QStringLiteral("a/b/play.gw3"), "x");
    EXPECT_TRUE(ProgramData::removeFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(ProgramData::removeFolderTree(tree)) << "a missing folder is no error";

    const auto failed = ProgramData::removeFolderTree(dir.filePath(QString(300, QLatin1Char('x'))));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, QStringLiteral("File name too long"));
}

// The permission bits of a file or folder, not following a link.
int modeOf(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

ProgramData::RunIdentity otherRun(const QString &user, qint64 process, const char *nonce)
{
    ProgramData::RunIdentity run = ProgramData::RunIdentity::current();
    run.user = user;
    run.process = process;
    run.nonce = QString::fromLatin1(nonce);
    return run;
}

// Each user has a folder of their own and each run one inside it, both
// closed to everyone else, whatever the umask and whatever mode a folder
// the user left before had.
TEST(ProgramData, TheRunsTemporaryFolderIsPrivateToTheUserAndTheRun)
{
    QTemporaryDir temp;
    const ProgramData::RunIdentity &me = ProgramData::RunIdentity::current();
    EXPECT_EQ(ProgramData::RunIdentity::current().nonce, me.nonce) << "one identity for the whole process";
    EXPECT_EQ(me.user, QString::number(::geteuid()));
    EXPECT_EQ(me.process, qint64(::getpid()));
    const QString user = ProgramData::userTempFolder(temp.path());
    const QString run = ProgramData::runTempFolder(temp.path());
    EXPECT_EQ(user, temp.filePath(QStringLiteral("gridwright-") + me.user));
    EXPECT_EQ(run, user + QLatin1Char('/') + me.folderName() + QLatin1Char('/'));
    EXPECT_EQ(run, ProgramData::runTempFolder(temp.path())) << "the same folder each time it is asked for";

    const mode_t oldMask = ::umask(0);
    QDir().mkpath(user);
    ::chmod(QFile::encodeName(user).constData(), 0777); // left open by an older program
    const auto made = ProgramData::makeRunTempFolder(temp.path());
    ::umask(oldMask);
    ASSERT_TRUE(made) << made.error().message.toStdString();
    EXPECT_EQ(modeOf(user), 0700);
    EXPECT_EQ(modeOf(run), 0700);
    EXPECT_TRUE(ProgramData::makeRunTempFolder(temp.path())) << "made again when it exists";

    // Another user and another run of this user get folders of their own.
    const auto bob = otherRun(QStringLiteral("4242"), me.process, "0badcafe");
    const auto again = otherRun(me.user, me.process + 1, "12345678");
    EXPECT_NE(ProgramData::userTempFolder(temp.path(), bob), user);
    EXPECT_FALSE(ProgramData::runTempFolder(temp.path(), bob).startsWith(user + QLatin1Char('/')));
    EXPECT_NE(ProgramData::runTempFolder(temp.path(), again), run);
    EXPECT_TRUE(ProgramData::runTempFolder(temp.path(), again).startsWith(user + QLatin1Char('/')));

    // The portable program's temporary folder is made when missing.
    const QString stick = temp.filePath(QStringLiteral("program/Data/Temp"));
    ASSERT_TRUE(ProgramData::makeRunTempFolder(stick));
    EXPECT_EQ(modeOf(ProgramData::runTempFolder(stick)), 0700);
}

// A user's folder that is not a folder of the user's own is not used:
// another user could read or replace what is written there.
TEST(ProgramData, AForeignOrFalseUserFolderIsRefusedWithTheReason)
{
    QTemporaryDir temp;
    const QString user = ProgramData::userTempFolder(temp.path());
    const QString run = ProgramData::runTempFolder(temp.path());
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);

    ASSERT_TRUE(QFile::link(elsewhere, user));
    auto made = ProgramData::makeRunTempFolder(temp.path());
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().message, QStringLiteral("Not a directory"));
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing made through the link";
    QFile::remove(user);

    test::writeFile(user, "a file");
    made = ProgramData::makeRunTempFolder(temp.path());
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().message, QStringLiteral("Not a directory"));
    QFile::remove(user);

    made = ProgramData::makeRunTempFolder(temp.filePath(QString(300, QLatin1Char('x'))));
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().message, QStringLiteral("File name too long"));

    if (::geteuid() == 0) {
        // Only root can give a folder away: the folder another user made
        // under this user's name.
        QDir().mkpath(user);
        ASSERT_EQ(::chown(QFile::encodeName(user).constData(), 4242, 4242), 0);
        made = ProgramData::makeRunTempFolder(temp.path());
        ASSERT_FALSE(made);
        EXPECT_EQ(made.error().message, QStringLiteral("The folder belongs to another user."));
        EXPECT_FALSE(QFileInfo::exists(run));
    }
}

// At start the folders of ended runs go; those of the user's programs still
// running (this one's included) and anything the program did not make stay.
TEST(ProgramData, OnlyTheFoldersOfEndedRunsAreRemoved)
{
    QTemporaryDir temp;
    const ProgramData::RunIdentity &me = ProgramData::RunIdentity::current();
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedProcess = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    const auto runOf = [&](qint64 process, const char *nonce) {
        return ProgramData::runTempFolder(temp.path(), otherRun(me.user, process, nonce));
    };
    const QString mine = ProgramData::runTempFolder(temp.path());
    const QString stillRunning = runOf(running.processId(), "00000001");
    const QString endedRun = runOf(endedProcess, "00000002");
    const QString earlierWithMyNumber = runOf(me.process, "00000003");
    ProgramData::RunIdentity onOtherHost = otherRun(me.user, endedProcess, "00000004");
    onOtherHost.host = QStringLiteral("stick.elsewhere");
    const QString otherHost = ProgramData::runTempFolder(temp.path(), onOtherHost);
    const QString notOurs = ProgramData::userTempFolder(temp.path()) + QStringLiteral("/notes/");
    for (const QString &folder : {mine, stillRunning, endedRun, earlierWithMyNumber, otherHost, notOurs}) {
        QDir().mkpath(folder + QStringLiteral("pictures"));
        test::writeFile(folder + QStringLiteral("(A) Play.gw3"), "play");
    }
    // A link named like an ended run is not followed.
    const QString target = temp.filePath(QStringLiteral("target/"));
    QDir().mkpath(target);
    test::writeFile(target + QStringLiteral("keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(target, runOf(endedProcess, "00000005").chopped(1)));

    const auto removed = ProgramData::removeEndedRuns(temp.path());
    EXPECT_TRUE(removed) << removed.error().message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(mine + QStringLiteral("(A) Play.gw3")));
    EXPECT_TRUE(QFileInfo::exists(stillRunning + QStringLiteral("(A) Play.gw3")));
    EXPECT_FALSE(QFileInfo::exists(endedRun));
    EXPECT_FALSE(QFileInfo::exists(earlierWithMyNumber));
    EXPECT_TRUE(QFileInfo::exists(otherHost)) << "whether that run ended is not known here";
    EXPECT_TRUE(QFileInfo::exists(notOurs));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("keep.txt")));
    EXPECT_TRUE(ProgramData::removeEndedRuns(temp.filePath(QStringLiteral("none")))) << "nothing to remove";
    running.kill();
    running.waitForFinished();

    if (::geteuid() != 0) {
        // A folder that cannot be emptied is named with the system's reason.
        const QString stuck = runOf(endedProcess, "00000006");
        QDir().mkpath(stuck + QStringLiteral("locked"));
        test::writeFile(stuck + QStringLiteral("locked/file"), "x");
        ::chmod(QFile::encodeName(stuck + QStringLiteral("locked")).constData(), 0500);
        const auto failed = ProgramData::removeEndedRuns(temp.path());
        ::chmod(QFile::encodeName(stuck + QStringLiteral("locked")).constData(), 0700);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().folder, stuck);
        EXPECT_EQ(failed.error().message, QStringLiteral("Permission denied"));
    }
}

} // namespace
} // namespace gw
