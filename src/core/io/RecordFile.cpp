#include "core/io/RecordFile.h"

#include "core/io/FileWriteHook.h"
#include "core/io/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <vector>

namespace gw {

namespace {

QString readPastEnd() { return QStringLiteral("Read beyond end of file"); }

FileStatus checkedWrite(QFile &file, const void *data, qint64 size)
{
    // A short write carries no error of its own; writing the rest then
    // fails with the system's reason (a full disk, a size limit).
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        qint64 allowed = size;
        if (FileWriteHook *hook = FileWriteHook::installed()) {
            int systemError = 0;
            allowed = std::min(hook->allowWrite(size, systemError), size);
            if (allowed <= 0)
                return fileError(FileWriteHook::systemMessage(systemError));
        }
        const qint64 written = file.write(p, allowed);
        if (written <= 0) {
            const bool known = file.error() != QFileDevice::NoError;
            return fileError(known ? file.errorString() : QStringLiteral("No space left on device"));
        }
        p += written;
        size -= written;
    }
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

// Copies bytes from..to of `file` to `out`, a megabyte at a time.
FileStatus copyBytes(QFile &file, WholeFileWriter &out, qint64 from, qint64 to)
{
    constexpr qint64 Chunk = qint64(1) << 20;
    if (from >= to)
        return {};
    if (!file.seek(from))
        return fileError(file.errorString());
    QByteArray buffer;
    for (qint64 at = from; at < to;) {
        const qint64 size = std::min(Chunk, to - at);
        buffer.resize(qsizetype(size));
        if (auto ok = checkedRead(file, buffer.data(), size); !ok)
            return ok;
        if (auto ok = out.append(buffer); !ok)
            return ok;
        at += size;
    }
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

} // namespace

RecordFile::RecordFile(QString path, qint64 recordSize)
    : m_path(std::move(path))
    , m_recordSize(recordSize > 0 ? recordSize : 1)
{
}

bool RecordFile::exists() const { return QFileInfo(m_path).isFile(); }

FileResult<qint64> RecordFile::count() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.errorString());
    return file.size() / m_recordSize;
}

FileStatus RecordFile::read(qint64 n, std::span<std::uint8_t> out) const
{
    if (qint64(out.size()) != m_recordSize)
        return fileError(QStringLiteral("Invalid record buffer"));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.errorString());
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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.errorString());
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
    QFile file(m_path);
    if (!file.open(writeMode(create)))
        return fileError(file.errorString());
    // Never write past the records there are: a record number beyond the
    // end would leave a gap of garbage records behind it.
    n = std::min(n, file.size() / m_recordSize);
    if (!file.seek(n * m_recordSize))
        return fileError(file.errorString());
    if (auto ok = checkedWrite(file, bytes.data(), m_recordSize); !ok)
        return tl::unexpected(ok.error());
    return n;
}

FileStatus RecordFile::append(std::span<const std::uint8_t> bytes, Create create) const
{
    const std::span<const std::uint8_t> one[] = {bytes};
    return appendMany(one, create);
}

FileStatus RecordFile::appendMany(std::span<const std::span<const std::uint8_t>> records, Create create) const
{
    QFile file(m_path);
    if (!file.open(writeMode(create)))
        return fileError(file.errorString());
    // New records start after the last whole record; a partial trailing
    // record is overwritten rather than shifting every record after it.
    if (!file.seek((file.size() / m_recordSize) * m_recordSize))
        return fileError(file.errorString());
    for (const auto &bytes : records) {
        if (qint64(bytes.size()) != m_recordSize)
            return fileError(QStringLiteral("Invalid record"));
        if (auto ok = checkedWrite(file, bytes.data(), m_recordSize); !ok)
            return ok;
    }
    return {};
}

FileStatus RecordFile::remove(qint64 n) const
{
    // Opening the file for writing first gives the system's reason when it
    // may not be changed, and creates a missing file (which then holds
    // nothing to delete).
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        return fileError(file.errorString());
    const qint64 records = file.size() / m_recordSize;
    if (n < 0 || n >= records)
        return {};
    // Moving the later records down in place would leave a duplicated or a
    // lost record after a crash halfway. The records but n go to a new file
    // beside the old one instead, which takes the old one's place only when
    // it is whole: whatever happens, the file holds the old records or the
    // new ones.
    WholeFileWriter out(m_path);
    if (auto ok = out.open(); !ok)
        return ok;
    if (auto ok = copyBytes(file, out, 0, n * m_recordSize); !ok)
        return ok;
    if (auto ok = copyBytes(file, out, (n + 1) * m_recordSize, records * m_recordSize); !ok)
        return ok;
    file.close();
    return out.commit();
}

FileStatus RecordFile::appendAll(qint64 count, const RecordSource &next) const
{
    // Opening the file for writing first gives the system's reason when it
    // may not be changed, and creates a missing file.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        return fileError(file.errorString());
    WholeFileWriter out(m_path);
    if (auto ok = out.open(); !ok)
        return ok;
    if (auto ok = copyBytes(file, out, 0, (file.size() / m_recordSize) * m_recordSize); !ok)
        return ok;
    QByteArray buffer(qsizetype(m_recordSize), '\0');
    for (qint64 i = 0; i < count; ++i) {
        auto *data = reinterpret_cast<std::uint8_t *>(buffer.data());
        if (auto ok = next(i, std::span<std::uint8_t>(data, std::size_t(m_recordSize))); !ok)
            return ok;
        if (auto ok = out.append(buffer); !ok)
            return ok;
    }
    file.close();
    return out.commit();
}

FileStatus RecordFile::createEmpty() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fileError(file.errorString());
    return {};
}

} // namespace gw
