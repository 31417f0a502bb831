/*
 * Writes a file whole through QSaveFile and checks, after each write and flush, how many bytes
 * reached the disk. open checks the target against WriteRule and opens the save file. append cuts
 * the data into the pieces an installed FileWriteHook allows and hands each to put. commit asks
 * the hook, then lets QSaveFile put the new file in place. A failure cancels the save file so the
 * old file stays, and its message prefers the system's errno text.
 */
#include "core/io/WholeFileWriter.h"

#include "core/io/FileWriteHook.h"
#include "core/io/WriteRule.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gw {

namespace {

QString noSpace() { return QStringLiteral("No space left on device"); }

} // namespace

FileStatus WholeFileWriter::write(const QString &path, QByteArrayView data)
{
    WholeFileWriter writer(path);
    if (auto ok = writer.open(); !ok)
        return ok;
    if (auto ok = writer.append(data); !ok)
        return ok;
    return writer.commit();
}

WholeFileWriter::WholeFileWriter(const QString &path)
    : m_file(path)
{
}

FileStatus WholeFileWriter::open()
{
    // Resets the count of bytes on disk so put's offsets start from zero again when a writer is
    // reopened.
    m_done = 0;
    // Files written whole are exports, pages, libraries and settings; the
    // open collection is only ever changed record by record.
    if (auto ok = WriteRule::checkTarget(m_file.fileName()); !ok)
        return ok;
    if (!m_file.open(QIODevice::WriteOnly))
        return fileError(m_file.errorString());
    return {};
}

FileStatus WholeFileWriter::fail(int systemError, const QString &fallback)
{
    // Qt does not always keep the system's text of a failed flush; the
    // error number right after the call has it.
    QString message = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : QString();
    if (message.isEmpty())
        message = m_file.error() != QFileDevice::NoError ? m_file.errorString() : fallback;
    m_file.cancelWriting();
    return fileError(message);
}

FileStatus WholeFileWriter::append(QByteArrayView data)
{
    if (!m_file.isOpen())
        return fileError(QStringLiteral("File not open"));
    const char *p = data.data();
    qint64 left = data.size();
    while (left > 0) {
        qint64 allowed = left;
        if (FileWriteHook *hook = FileWriteHook::installed()) {
            int systemError = 0;
            // The hook may allow fewer bytes than asked, never more than are left; zero or less
            // abandons the save file with the hook's error.
            allowed = std::min(hook->allowWrite(left, systemError), left);
            if (allowed <= 0) {
                m_file.cancelWriting();
                return fileError(FileWriteHook::systemMessage(systemError));
            }
        }
        if (auto ok = put(p, allowed); !ok)
            return ok;
        p += allowed;
        left -= allowed;
    }
    return {};
}

FileStatus WholeFileWriter::put(const char *data, qint64 size)
{
    const qint64 start = m_done;
    const qint64 end = start + size;
    while (m_done < end) {
        // errno is cleared first so the value read after the write and flush belongs to this call.
        errno = 0;
        const bool ok = m_file.write(data + (m_done - start), end - m_done) >= 0 && m_file.flush();
        const int systemError = errno;
        if (!ok)
            return fail(systemError, noSpace());
        const qint64 onDisk = m_file.size();
        // After a flush the file's size is the count of bytes on disk; if it did not grow, nothing
        // was written and the write fails with the system's reason or no space.
        if (onDisk <= m_done)
            return fail(systemError, noSpace());
        // A short write: writing the rest again either goes on or fails
        // with the system's reason.
        m_done = std::min(onDisk, end);
        // For example, writing 10 bytes from 0 that leaves a size of 6 sets m_done to 6, seeks to
        // 6 and writes the last 4 again.
        if (m_done < end && !m_file.seek(m_done))
            return fail(systemError, noSpace());
    }
    return {};
}

FileStatus WholeFileWriter::commit()
{
    if (!m_file.isOpen())
        return fileError(QStringLiteral("File not open"));
    if (FileWriteHook *hook = FileWriteHook::installed()) {
        int systemError = 0;
        if (!hook->allowCommit(systemError)) {
            m_file.cancelWriting();
            return fileError(FileWriteHook::systemMessage(systemError));
        }
    }
    if (!m_file.commit())
        return fileError(m_file.errorString());
    return {};
}

} // namespace gw
