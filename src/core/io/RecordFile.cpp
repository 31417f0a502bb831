#include "core/io/RecordFile.h"

#include "core/io/FileWriteHook.h"
#include "core/io/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw {

namespace {

QString readPastEnd() { return QStringLiteral("Read beyond end of file"); }

FileStatus syncFile(QFile &file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return fileError(QString::fromLocal8Bit(std::strerror(errno)));
#else
    (void)file;
#endif
    return {};
}

// Makes a journal's creation or removal itself durable.
void syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
#else
    (void)path;
#endif
}

// Writes `size` bytes at the file's position. A short write carries no error
// of its own; writing the rest then fails with the system's reason (a full
// disk, a size limit).
FileStatus checkedWrite(QFile &file, const void *data, qint64 size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        qint64 allowed = size;
        if (FileWriteHook *hook = FileWriteHook::installed()) {
            int systemError = 0;
            allowed = std::min(hook->allowWrite(size, systemError), size);
            if (allowed <= 0)
                return fileError(FileWriteHook::systemMessage(systemError));
        }
        errno = 0;
        const qint64 written = file.write(p, allowed);
        if (written <= 0) {
            const int systemError = errno;
            if (systemError != 0)
                return fileError(QString::fromLocal8Bit(std::strerror(systemError)));
            const bool known = file.error() != QFileDevice::NoError;
            return fileError(known ? file.errorString() : QStringLiteral("No space left on device"));
        }
        p += written;
        size -= written;
    }
    return {};
}

// Writes a few bytes that must land whole or not at all (a journal's
// progress mark): a single small write within one block either happens or
// does not, so a part is never written.
FileStatus wholeSmallWrite(QFile &file, const void *data, qint64 size)
{
    if (FileWriteHook *hook = FileWriteHook::installed()) {
        for (;;) {
            int systemError = 0;
            const qint64 allowed = hook->allowWrite(size, systemError);
            if (allowed <= 0)
                return fileError(FileWriteHook::systemMessage(systemError));
            if (allowed >= size)
                break;
        }
    }
    errno = 0;
    if (file.write(static_cast<const char *>(data), size) != size)
        return fileError(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString());
    return {};
}

FileStatus checkedRead(QFile &file, void *data, qint64 size)
{
    const qint64 got = file.read(static_cast<char *>(data), size);
    if (got < 0)
        return fileError(file.errorString());
    if (got != size)
        return fileError(readPastEnd());
    return {};
}

// A path that exists but is a pipe, a device or a folder is never opened:
// opening a pipe waits for a writer, and truncating a device is harmful.
FileStatus openFile(QFile &file, QIODevice::OpenMode mode) { return openRegularFile(file, mode); }

FileStatus resizeFile(QFile &file, qint64 size)
{
    if (!file.resize(size))
        return fileError(file.errorString());
    return {};
}

QIODevice::OpenMode writeMode(RecordFile::Create create)
{
    // Unbuffered, so that a full disk is reported by the write that met it.
    QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (create == RecordFile::Create::No)
        mode |= QIODevice::ExistingOnly;
    return mode;
}

// ---- The journal ---------------------------------------------------------
//
// A 64-byte head, little-endian, then for an undo journal the bytes to put
// back:
//   0 magic "GWJOURN1"      8 kind (1 undo, 2 delete)   12 reserved
//  16 the file's size before the change                 24 record size
//  32 undo: where the saved bytes go; delete: the record deleted
//  40 undo: how many bytes are saved; delete: the records there were
//  48 check of bytes 0..47, 64..79 and the saved bytes (FNV-1a, 64 bits)
//  56 delete: the first record not yet moved down (written as it goes)
//  64 the file's identity on its device, and the device: a journal is only
//     ever applied to the very file it was written for, never to a copy or
//     to another file given its name
namespace J {
constexpr char Magic[8] = {'G', 'W', 'J', 'O', 'U', 'R', 'N', '1'};
constexpr qint64 Kind = 8;
constexpr qint64 OriginalSize = 16;
constexpr qint64 RecordSize = 24;
constexpr qint64 Where = 32;
constexpr qint64 Length = 40;
constexpr qint64 Check = 48;
constexpr qint64 Progress = 56;
constexpr qint64 Identity = 64;
constexpr qint64 Device = 72;
constexpr qint64 Head = 80;
constexpr quint32 Undo = 1;
constexpr quint32 Delete = 2;
} // namespace J

void put64(QByteArray &bytes, qint64 at, quint64 value)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

quint64 get64(const QByteArray &bytes, qint64 at)
{
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value |= quint64(quint8(bytes[at + i])) << (8 * i);
    return value;
}

quint64 fnv1a(quint64 hash, const char *data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        hash ^= quint8(data[i]);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

quint64 journalCheck(const QByteArray &head, const QByteArray &saved)
{
    quint64 hash = fnv1a(0xcbf29ce484222325ULL, head.constData(), J::Check);
    hash = fnv1a(hash, head.constData() + J::Identity, J::Head - J::Identity);
    return fnv1a(hash, saved.constData(), saved.size());
}

struct FileIdentity
{
    quint64 identity = 0;
    quint64 device = 0;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity identityOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return {quint64(info.st_ino), quint64(info.st_dev)};
#else
    (void)path;
#endif
    return {};
}

struct Journal
{
    quint32 kind = 0;
    qint64 originalSize = 0;
    qint64 recordSize = 0;
    qint64 where = 0;
    qint64 length = 0;
    qint64 progress = 0;
    FileIdentity file;
    QByteArray saved;
};

QByteArray journalHead(const Journal &j)
{
    QByteArray head(J::Head, '\0');
    std::memcpy(head.data(), J::Magic, sizeof J::Magic);
    put64(head, J::Kind, j.kind);
    put64(head, J::OriginalSize, quint64(j.originalSize));
    put64(head, J::RecordSize, quint64(j.recordSize));
    put64(head, J::Where, quint64(j.where));
    put64(head, J::Length, quint64(j.length));
    put64(head, J::Identity, j.file.identity);
    put64(head, J::Device, j.file.device);
    put64(head, J::Check, journalCheck(head, j.saved));
    put64(head, J::Progress, quint64(j.progress));
    return head;
}

// Reads a journal; nothing when it is torn or not one of ours. A torn
// journal means the change it was for never began: the file is written only
// after its journal is whole on the disk.
std::optional<Journal> readJournal(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An undo journal holds one record, or the records of one append: never
    // more than a few hundred megabytes even for the largest append.
    const qint64 size = file.size();
    if (size < J::Head || size > J::Head + (qint64(1) << 31))
        return std::nullopt;
    const QByteArray head = file.read(J::Head);
    if (head.size() != J::Head || std::memcmp(head.constData(), J::Magic, sizeof J::Magic) != 0)
        return std::nullopt;
    Journal j;
    j.kind = quint32(get64(head, J::Kind));
    j.originalSize = qint64(get64(head, J::OriginalSize));
    j.recordSize = qint64(get64(head, J::RecordSize));
    j.where = qint64(get64(head, J::Where));
    j.length = qint64(get64(head, J::Length));
    j.progress = qint64(get64(head, J::Progress));
    j.file = {get64(head, J::Identity), get64(head, J::Device)};
    if (j.originalSize < 0 || j.recordSize <= 0 || j.where < 0 || j.length < 0)
        return std::nullopt;
    if (j.kind == J::Undo) {
        if (size != J::Head + j.length)
            return std::nullopt;
        j.saved = file.read(j.length);
        if (j.saved.size() != j.length)
            return std::nullopt;
    } else if (j.kind != J::Delete || size != J::Head) {
        return std::nullopt;
    }
    if (get64(head, J::Check) != journalCheck(head, j.saved))
        return std::nullopt;
    return j;
}

// ---- Locks ---------------------------------------------------------------

// Serialises this program's writers (and lets a thread take a file's lock
// again while it holds it); the lock files serialise programs.
std::recursive_timed_mutex &writerMutex()
{
    static std::recursive_timed_mutex mutex;
    return mutex;
}

struct HeldLock
{
    std::unique_ptr<QLockFile> file;
    int depth = 0;
};

// Guarded by writerMutex().
std::map<QString, HeldLock> &heldLocks()
{
    static std::map<QString, HeldLock> held;
    return held;
}

int &lockWait()
{
    static int milliseconds = 10000;
    return milliseconds;
}

// Why the lock file could not be made (a missing or read-only folder), in
// the system's words.
QString lockFailure(const QString &lockFile)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(lockFile);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    ::unlink(name.constData());
#else
    (void)lockFile;
#endif
    return QStringLiteral("The file could not be locked for writing");
}

FileStatus removeJournal(const QString &path)
{
    if (!QFile::remove(path) && QFileInfo::exists(path))
        return fileError(QStringLiteral("The journal %1 could not be removed").arg(QDir::toNativeSeparators(path)));
    syncFolderOf(path);
    return {};
}

// A save or an append that did not finish: puts back what was overwritten
// and cuts off what was added.
FileStatus undoChange(QFile &file, const Journal &j)
{
    if (!j.saved.isEmpty()) {
        if (!file.seek(j.where))
            return fileError(file.errorString());
        if (auto ok = checkedWrite(file, j.saved.constData(), j.saved.size()); !ok)
            return ok;
    }
    return resizeFile(file, j.originalSize);
}

// A delete that did not finish: moves the later records down from the
// progress mark on (those before it already are), marking each, then cuts
// off the last record. A file already cut is done.
FileStatus finishDelete(QFile &file, const QString &journalPath, const Journal &j)
{
    const qint64 size = file.size();
    if (size >= j.originalSize) {
        QFile journal(journalPath);
        if (auto ok = openRegularFile(journal, QIODevice::ReadWrite | QIODevice::Unbuffered); !ok)
            return ok;
        std::vector<char> buffer(static_cast<std::size_t>(j.recordSize));
        QByteArray mark(8, '\0');
        for (qint64 k = j.progress; k + 1 < j.length; ++k) {
            if (!file.seek((k + 1) * j.recordSize))
                return fileError(file.errorString());
            if (auto ok = checkedRead(file, buffer.data(), j.recordSize); !ok)
                return ok;
            if (!file.seek(k * j.recordSize))
                return fileError(file.errorString());
            if (auto ok = checkedWrite(file, buffer.data(), j.recordSize); !ok)
                return ok;
            put64(mark, 0, quint64(k + 1));
            if (!journal.seek(J::Progress))
                return fileError(journal.errorString());
            if (auto ok = wholeSmallWrite(journal, mark.constData(), 8); !ok)
                return ok;
        }
    }
    const qint64 cut = (j.length - 1) * j.recordSize;
    return size > cut ? resizeFile(file, cut) : FileStatus{};
}

} // namespace

RecordFile::RecordFile(QString path, qint64 recordSize)
    : m_path(std::move(path))
    , m_recordSize(recordSize > 0 ? recordSize : 1)
{
}

bool RecordFile::exists() const { return QFileInfo(m_path).isFile(); }

QString RecordFile::journalPath() const { return m_path + QStringLiteral(".journal"); }

QString RecordFile::lockPath() const { return m_path + QStringLiteral(".lock"); }

void RecordFile::setLockWait(int milliseconds) { lockWait() = std::max(0, milliseconds); }

QString RecordFile::busyMessage()
{
    return QStringLiteral("Another program is changing this file. Try again when it has finished.");
}

RecordFile::WriteLock::WriteLock(QString key)
    : m_key(std::move(key))
{
}

RecordFile::WriteLock::~WriteLock()
{
    auto &held = heldLocks();
    auto it = held.find(m_key);
    if (it != held.end() && --it->second.depth <= 0) {
        it->second.file->unlock();
        held.erase(it);
    }
    writerMutex().unlock();
}

FileResult<std::unique_ptr<RecordFile::WriteLock>> RecordFile::lockForWriting() const
{
    if (!writerMutex().try_lock_for(std::chrono::milliseconds(lockWait())))
        return fileError(busyMessage());
    const QString key = QDir::cleanPath(QFileInfo(lockPath()).absoluteFilePath());
    HeldLock &held = heldLocks()[key];
    if (held.depth == 0) {
        auto lock = std::make_unique<QLockFile>(key);
        if (!lock->tryLock(std::chrono::milliseconds(lockWait()))) {
            const QLockFile::LockError error = lock->error();
            heldLocks().erase(key);
            writerMutex().unlock();
            if (error == QLockFile::LockFailedError)
                return fileError(busyMessage());
            return fileError(lockFailure(key));
        }
        held.file = std::move(lock);
    }
    ++held.depth;
    return std::unique_ptr<WriteLock>(new WriteLock(key));
}

FileStatus RecordFile::recover() const
{
    const QString path = journalPath();
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<Journal> journal = readJournal(path);
    // A journal that is torn, foreign or does not fit the file was never
    // acted on: it only goes.
    if (journal && QFileInfo(m_path).isFile() && journal->file == identityOf(m_path)) {
        QFile file(m_path);
        if (auto ok = openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered); !ok)
            return ok;
        const Journal &j = *journal;
        FileStatus settled;
        if (j.kind == J::Undo && j.where + j.length <= j.originalSize && j.originalSize <= file.size())
            settled = undoChange(file, j);
        else if (j.kind == J::Delete && j.recordSize == m_recordSize && j.where < j.length
            && j.length <= j.originalSize / m_recordSize && j.progress >= j.where && j.progress < j.length)
            settled = finishDelete(file, path, j);
        if (settled)
            settled = syncFile(file);
        if (!settled)
            return settled;
    }
    return removeJournal(path);
}

namespace {

// Before reading, a change another program left half done (it crashed) is
// finished or undone; a change under way in another program is waited for.
FileStatus settleBeforeReading(const RecordFile &records)
{
    if (!QFileInfo::exists(records.journalPath()))
        return {};
    auto lock = records.lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    return records.recover();
}

FileStatus writeJournal(const QString &path, const Journal &j)
{
    QFile journal(path);
    if (auto ok = openFile(journal, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered); !ok)
        return ok;
    const QByteArray head = journalHead(j);
    FileStatus ok = checkedWrite(journal, head.constData(), head.size());
    if (ok && !j.saved.isEmpty())
        ok = checkedWrite(journal, j.saved.constData(), j.saved.size());
    if (ok)
        ok = syncFile(journal);
    journal.close();
    if (!ok) {
        QFile::remove(path);
        return ok;
    }
    syncFolderOf(path);
    return {};
}

} // namespace

FileResult<qint64> RecordFile::count() const
{
    if (auto ok = settleBeforeReading(*this); !ok)
        return tl::unexpected(ok.error());
    QFile file(m_path);
    if (auto ok = openFile(file, QIODevice::ReadOnly); !ok)
        return tl::unexpected(ok.error());
    return file.size() / m_recordSize;
}

FileStatus RecordFile::read(qint64 n, std::span<std::uint8_t> out) const
{
    if (qint64(out.size()) != m_recordSize)
        return fileError(QStringLiteral("Invalid record buffer"));
    if (auto ok = settleBeforeReading(*this); !ok)
        return ok;
    QFile file(m_path);
    if (auto ok = openFile(file, QIODevice::ReadOnly); !ok)
        return ok;
    if (n < 0 || n >= file.size() / m_recordSize)
        return fileError(readPastEnd());
    if (!file.seek(n * m_recordSize))
        return fileError(file.errorString());
    return checkedRead(file, out.data(), m_recordSize);
}

FileStatus RecordFile::forEach(const Visitor &visit, qint64 prefix) const
{
    return forEachPart(visit, 0, (prefix > 0 && prefix < m_recordSize) ? prefix : m_recordSize);
}

FileStatus RecordFile::forEachPart(const Visitor &visit, qint64 offset, qint64 length) const
{
    if (auto ok = settleBeforeReading(*this); !ok)
        return ok;
    QFile file(m_path);
    if (auto ok = openFile(file, QIODevice::ReadOnly); !ok)
        return ok;
    offset = std::clamp<qint64>(offset, 0, m_recordSize - 1);
    const qint64 size = std::clamp<qint64>(length, 1, m_recordSize - offset);
    const qint64 records = file.size() / m_recordSize;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    for (qint64 n = 0; n < records; ++n) {
        if (!file.seek(n * m_recordSize + offset))
            return fileError(file.errorString());
        if (auto ok = checkedRead(file, buffer.data(), size); !ok)
            return ok;
        if (!visit(n, buffer))
            break;
    }
    return {};
}

FileResult<qint64> RecordFile::write(qint64 n, std::span<const std::uint8_t> bytes, Create create) const
{
    if (qint64(bytes.size()) != m_recordSize || n < 0)
        return fileError(QStringLiteral("Invalid record"));
    auto lock = lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    if (auto ok = recover(); !ok)
        return tl::unexpected(ok.error());
    QFile file(m_path);
    if (auto ok = openFile(file, writeMode(create)); !ok)
        return tl::unexpected(ok.error());
    // Never write past the records there are: a record number beyond the
    // end would leave a gap of garbage records behind it.
    const qint64 size = file.size();
    const qint64 records = size / m_recordSize;
    if (n >= records) {
        file.close();
        return append(bytes, create);
    }
    Journal j;
    j.kind = J::Undo;
    j.originalSize = size;
    j.recordSize = m_recordSize;
    j.where = n * m_recordSize;
    j.length = m_recordSize;
    j.file = identityOf(m_path);
    j.saved.resize(qsizetype(m_recordSize));
    if (!file.seek(j.where))
        return fileError(file.errorString());
    if (auto ok = checkedRead(file, j.saved.data(), m_recordSize); !ok)
        return tl::unexpected(ok.error());
    if (auto ok = writeJournal(journalPath(), j); !ok)
        return tl::unexpected(ok.error());
    FileStatus ok = file.seek(j.where) ? FileStatus{} : fileError(file.errorString());
    if (ok)
        ok = checkedWrite(file, bytes.data(), m_recordSize);
    if (ok)
        ok = syncFile(file);
    if (!ok) {
        // Put the old record back now; if even that fails, the journal
        // stays and the next use of the file puts it back.
        file.close();
        (void)recover();
        return tl::unexpected(ok.error());
    }
    file.close();
    if (auto removed = removeJournal(journalPath()); !removed)
        return tl::unexpected(removed.error());
    return n;
}

FileResult<qint64> RecordFile::append(std::span<const std::uint8_t> bytes, Create create) const
{
    if (qint64(bytes.size()) != m_recordSize)
        return fileError(QStringLiteral("Invalid record"));
    return appendRecords(
        1,
        [&](qint64, std::span<std::uint8_t> out) -> FileStatus {
            std::copy(bytes.begin(), bytes.end(), out.begin());
            return {};
        },
        create);
}

FileResult<qint64> RecordFile::appendAll(qint64 count, const RecordSource &next) const
{
    return appendRecords(count, next, Create::Yes);
}

FileResult<qint64> RecordFile::appendRecords(qint64 count, const RecordSource &next, Create create) const
{
    auto lock = lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    if (auto ok = recover(); !ok)
        return tl::unexpected(ok.error());
    QFile file(m_path);
    if (auto ok = openFile(file, writeMode(create)); !ok)
        return tl::unexpected(ok.error());
    const qint64 size = file.size();
    const qint64 first = size / m_recordSize;
    Journal j;
    j.kind = J::Undo;
    j.originalSize = size;
    j.recordSize = m_recordSize;
    // A partial trailing record is overwritten by the first new record
    // rather than shifting every record after it; the journal keeps it.
    j.where = first * m_recordSize;
    j.length = size - j.where;
    j.file = identityOf(m_path);
    if (j.length > 0) {
        j.saved.resize(qsizetype(j.length));
        if (!file.seek(j.where))
            return fileError(file.errorString());
        if (auto ok = checkedRead(file, j.saved.data(), j.length); !ok)
            return tl::unexpected(ok.error());
    }
    if (auto ok = writeJournal(journalPath(), j); !ok)
        return tl::unexpected(ok.error());
    FileStatus ok = file.seek(j.where) ? FileStatus{} : fileError(file.errorString());
    QByteArray buffer(qsizetype(m_recordSize), '\0');
    for (qint64 i = 0; ok && i < count; ++i) {
        auto *data = reinterpret_cast<std::uint8_t *>(buffer.data());
        ok = next(i, std::span<std::uint8_t>(data, std::size_t(m_recordSize)));
        if (ok)
            ok = checkedWrite(file, buffer.constData(), m_recordSize);
    }
    if (ok)
        ok = syncFile(file);
    file.close();
    if (!ok) {
        // Take back whatever part was added (a full disk, a size limit):
        // the file ends where it ended before.
        (void)recover();
        return tl::unexpected(ok.error());
    }
    if (auto removed = removeJournal(journalPath()); !removed)
        return tl::unexpected(removed.error());
    return first;
}

FileStatus RecordFile::remove(qint64 n) const
{
    auto lock = lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    if (auto ok = recover(); !ok)
        return ok;
    // Opening the file for writing first gives the system's reason when it
    // may not be changed, and creates a missing file (which then holds
    // nothing to delete).
    QFile file(m_path);
    if (auto ok = openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered); !ok)
        return ok;
    const qint64 size = file.size();
    const qint64 records = size / m_recordSize;
    if (n < 0 || n >= records)
        return {};
    file.close();
    // The journal says which record goes and, as the later records move
    // down one by one, how far the move got: a crash part-way is finished
    // by the next use of the file, which carries on from the mark (moving a
    // record again is harmless, since its source is not yet overwritten).
    Journal j;
    j.kind = J::Delete;
    j.originalSize = size;
    j.recordSize = m_recordSize;
    j.where = n;
    j.length = records;
    j.progress = n;
    j.file = identityOf(m_path);
    if (auto ok = writeJournal(journalPath(), j); !ok)
        return ok;
    return recover();
}

FileStatus RecordFile::createEmpty() const
{
    auto lock = lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    QFile file(m_path);
    if (auto ok = openFile(file, QIODevice::WriteOnly | QIODevice::Truncate); !ok)
        return ok;
    file.close();
    // Whatever a crash left half done belonged to the old contents.
    return removeJournal(journalPath());
}

} // namespace gw
