#include "core/io/WholeFileWriter.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace gw {

FileStatus WholeFileWriter::write(const QString &path, QByteArrayView data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileError(file.errorString());
    int systemError = 0;
    const auto fail = [&](const QString &fallback) {
        // Qt does not always keep the system's text of a failed flush; the
        // error number right after the call has it.
        QString message = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : QString();
        if (message.isEmpty())
            message = file.error() != QFileDevice::NoError ? file.errorString() : fallback;
        file.cancelWriting();
        return fileError(message);
    };
    qint64 done = 0;
    while (done < data.size()) {
        errno = 0;
        const bool ok = file.write(data.data() + done, data.size() - done) >= 0 && file.flush();
        systemError = errno;
        if (!ok)
            return fail(QStringLiteral("No space left on device"));
        const qint64 onDisk = file.size();
        if (onDisk <= done)
            return fail(QStringLiteral("No space left on device"));
        // A short write: writing the rest again either goes on or fails
        // with the system's reason.
        done = onDisk;
        if (done < data.size() && !file.seek(done))
            return fail(QStringLiteral("No space left on device"));
    }
    if (!file.commit())
        return fileError(file.errorString());
    return {};
}

} // namespace gw
