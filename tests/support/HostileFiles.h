#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace gw::test {

// A file of `bytes` bytes that takes no room on the disk (its bytes are
// zeros nobody wrote): a reader that reads it whole pays for every byte.
inline void makeSparseFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_TRUE(file.resize(bytes)) << path.toStdString();
}

// A named pipe nobody writes to. A reader that opens it the usual way waits
// for a writer for ever; after a second this one lets such a reader go (it
// reads an empty file), so a faulty reader fails its test instead of
// hanging it.
class PipeWithoutWriter
{
public:
    explicit PipeWithoutWriter(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        EXPECT_EQ(::mkfifo(m_path.constData(), 0600), 0) << "mkfifo " << m_path.constData();
        m_guard = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
                    continue;
                // Succeeds only while a reader waits on the pipe.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    m_releasedReader = true;
                }
            }
        });
    }
    ~PipeWithoutWriter()
    {
        m_stop = true;
        m_guard.join();
    }
    PipeWithoutWriter(const PipeWithoutWriter &) = delete;
    PipeWithoutWriter &operator=(const PipeWithoutWriter &) = delete;

    // Whether a reader opened the pipe and waited for a writer.
    bool readerWaited() const { return m_releasedReader; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_releasedReader{false};
    std::thread m_guard;
};

} // namespace gw::test
