/*
 * Prepares the folders a run relies on: it seeds the data folder with sample files, carries
 * personal word lists over from an earlier data folder, and builds and clears per-run temporary
 * folders. RunIdentity::current works out the user, a cleaned host name, the process id and a
 * random nonce once per process. userTempFolder and runTempFolder turn that identity into paths,
 * and makeRunTempFolder creates both levels privately. removeEndedRuns parses sibling folder names
 * back into host, process and nonce to decide which runs are over, and deletes those folders with
 * removeFolderTree.
 */
#include "core/program/ProgramData.h"

#include "core/spelling/Dictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw::ProgramData {

void copySampleData(const QString &programFolder, const QString &dataFolder)
{
    QDir().mkpath(dataFolder);
    // Joins folder and name with no separator in between. An existing target is never overwritten.
    // After a successful copy the owner gets write permission on top of whatever the copy was
    // given.
    const auto copyMissing = [&](const QString &name) {
        const QString target = dataFolder + name;
        if (!QFileInfo::exists(target) && QFileInfo::exists(programFolder + name)
            && QFile::copy(programFolder + name, target))
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    };
    copyMissing(QStringLiteral("Puzzles.gw3"));
    // Canonical paths make two spellings of one folder compare equal, so the remaining files are
    // copied only when the folders really differ.
    if (QDir(dataFolder).canonicalPath() != QDir(programFolder).canonicalPath()) {
        for (const char *name : {"GWFLAY.DAT", "GWFPAGE.DAT", "Arc de Triumph.jpg", "Bookcase4.jpg"})
            copyMissing(QString::fromLatin1(name));
    }
}

void copyPersonalLists(const QString &previousFolder, const QString &dataFolder, int dictionary)
{
    // An empty previous folder, or one that resolves to the new folder, leaves nothing to carry
    // over.
    if (previousFolder.isEmpty() || QDir(previousFolder).canonicalPath() == QDir(dataFolder).canonicalPath())
        return;
    const Dictionaries::Language &language = Dictionaries::language(dictionary);
    for (const QString &name : {language.acceptedFile, language.refusedFile}) {
        const QString source = QDir(previousFolder).filePath(name);
        const QString target = QDir(dataFolder).filePath(name);
        // A list already present in the new folder is kept as it is; only a missing one is copied.
        if (QFileInfo::exists(source) && !QFileInfo::exists(target) && QFile::copy(source, target))
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    }
}

namespace {

QString systemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString safeHostName()
{
    QString host = QSysInfo::machineHostName();
    // Each character that is not an ASCII letter, an ASCII digit or '.' becomes '_'. For example
    // "my pc/1-a" becomes "my_pc_1_a", so the host part holds no path separator and no dash.
    for (QChar &c : host) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    // The fallback keeps the host part non-empty, which the (.+) in removeEndedRuns' pattern
    // needs.
    return host.isEmpty() ? QStringLiteral("host") : host;
}

#ifdef Q_OS_UNIX
// Makes `path` a folder only the user may enter: created with mode 0700, or
// an existing folder of the user's own, made private again. A file system
// that keeps no modes (FAT on a memory stick) keeps its own.
FileStatus makePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is tolerated; the existing entry is then checked below just like a new one.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return fileError(systemMessage(errno));
    struct stat st = {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test and is refused with ENOTDIR.
    if (::lstat(name.constData(), &st) != 0)
        return fileError(systemMessage(errno));
    if (!S_ISDIR(st.st_mode))
        return fileError(systemMessage(ENOTDIR));
    if (st.st_uid != ::geteuid())
        return fileError(QStringLiteral("The folder belongs to another user."));
    // Any group or other permission bit is removed; a failing chmod does not fail the call.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        (void)::chmod(name.constData(), S_IRWXU);
    return {};
}

// Signal 0 only probes the process. Success, or EPERM (the process exists but is another user's),
// counts as running; any other error counts as ended.
bool processRuns(qint64 process) { return ::kill(pid_t(process), 0) == 0 || errno == EPERM; }
#else
FileStatus makePrivateFolder(const QString &path)
{
    // Here the folder is only created; no owner or mode check is made.
    if (!QDir().mkpath(path))
        return fileError(QStringLiteral("The folder could not be created."));
    return {};
}

// With no probe, every process counts as running. removeEndedRuns then removes only folders with
// this process id and another nonce.
bool processRuns(qint64) { return true; }
#endif

} // namespace

const RunIdentity &RunIdentity::current()
{
    // The lambda runs once, on the first call; C++ makes this initialisation of a local static
    // thread-safe, so every caller gets the same identity.
    static const RunIdentity identity = [] {
        RunIdentity run;
#ifdef Q_OS_UNIX
        run.user = QString::number(::geteuid());
#else
        run.user = qEnvironmentVariable("USERNAME", QStringLiteral("user"));
#endif
        run.host = safeHostName();
        run.process = QCoreApplication::applicationPid();
        // The 32-bit random value is printed in base 16 and zero-padded to eight digits; for
        // example 0x3f gives "0000003f". This matches the [0-9a-f]{8} part of removeEndedRuns'
        // pattern.
        run.nonce = QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        return run;
    }();
    return identity;
}

QString RunIdentity::folderName() const
{
    return host + QLatin1Char('-') + QString::number(process) + QLatin1Char('-') + nonce;
}

QString userTempFolder(const QString &temporaryFolder, const RunIdentity &run)
{
    return QDir(temporaryFolder).filePath(QStringLiteral("gridwright-") + run.user);
}

QString runTempFolder(const QString &temporaryFolder, const RunIdentity &run)
{
    return QDir(userTempFolder(temporaryFolder, run)).filePath(run.folderName()) + QDir::separator();
}

FileStatus makeRunTempFolder(const QString &temporaryFolder, const RunIdentity &run)
{
    // The temporary folder itself is the system's, or the portable
    // program's own.
    QDir().mkpath(temporaryFolder);
    // mkdir makes only one level, so the user's folder must exist before the run's folder. A
    // failure of the mkpath above shows up here.
    if (auto ok = makePrivateFolder(userTempFolder(temporaryFolder, run)); !ok)
        return ok;
    QString folder = runTempFolder(temporaryFolder, run);
    // The trailing separator from runTempFolder is dropped so that mkdir and lstat get the
    // folder's own name.
    folder.chop(1);
    return makePrivateFolder(folder);
}

tl::expected<void, CleanUpError> removeEndedRuns(const QString &temporaryFolder, const RunIdentity &run)
{
    const QString user = userTempFolder(temporaryFolder, run);
    const QFileInfo userInfo(user);
    // Only a folder the user owns is looked into; anything else is reported
    // when the run's folder is made.
    if (!userInfo.isDir() || userInfo.isSymLink())
        return {};
#ifdef Q_OS_UNIX
    if (userInfo.ownerId() != ::geteuid())
        return {};
#endif
    // Host, one to 18 digits, then eight lowercase hex digits. At most 18 digits keeps toLongLong
    // within qint64.
    static const QRegularExpression runName(QStringLiteral("^(.+)-(\\d{1,18})-([0-9a-f]{8})$"));
    tl::expected<void, CleanUpError> result;
    const QFileInfoList entries
        = QDir(user).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const auto m = runName.match(entry.fileName());
        if (!m.hasMatch() || m.captured(1) != run.host)
            continue;
        const qint64 process = m.captured(2).toLongLong();
        // The same process id with another nonce means an earlier process had this number and has
        // ended. Another id counts as ended when processRuns says so. For example, with this run
        // at 4242 and nonce "0000abcd", "pc-4242-0000ffff" is removed and "pc-4242-0000abcd" is
        // kept.
        const bool ended = process == run.process ? m.captured(3) != run.nonce : !processRuns(process);
        if (!ended)
            continue;
        const QString folder = entry.filePath() + QDir::separator();
        // Only the first failure is recorded, since result stays a value until then; the remaining
        // folders are still tried.
        if (auto ok = removeFolderTree(folder); !ok && result)
            result = tl::unexpected(CleanUpError{folder, ok.error().message});
    }
    return result;
}

FileStatus removeFolderTree(const QString &folder)
{
    namespace fs = std::filesystem;
    const fs::path path(folder.toStdString());
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // symlink_status does not follow a link. A path that does not exist counts as already removed.
    if (status.type() == fs::file_type::not_found)
        return {};
    // An error from the status check skips removal and is reported below.
    // std::filesystem::remove_all removes a symbolic link itself, not what it points to.
    if (!ec)
        fs::remove_all(path, ec);
    if (ec)
        return fileError(QString::fromLocal8Bit(ec.message()));
    return {};
}

} // namespace gw::ProgramData
