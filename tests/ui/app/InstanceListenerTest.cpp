#include "app/InstanceListener.h"
#include "core/io/InstanceMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

class InstanceListenerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString lockPath() const { return dir.filePath(QStringLiteral("run/gridwright.lock")); }
};

TEST_F(InstanceListenerTest, ASecondStartHandsItsFileToTheRunningProgram)
{
    // No program runs: the second start goes on by itself.
    EXPECT_FALSE(InstanceListener::handOver(QStringLiteral("/tmp/a.gw3"), lockPath()));

    InstanceListener running(lockPath());
    ASSERT_TRUE(running.isListening());
    EXPECT_TRUE(running.holdsInstanceLock());
    QSignalSpy opened(&running, &InstanceListener::openRequested);

    const QString file = QStringLiteral("/home/ann/Puzzles \u00e9t\u00e9/Birds.gw3");
    EXPECT_TRUE(InstanceListener::handOver(file, lockPath()));
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.takeFirst().at(0).toString(), file);

    // A path that would not fit in one message line is not handed over.
    EXPECT_FALSE(InstanceListener::handOver(QStringLiteral("/tmp/a\nopen /etc/passwd"), lockPath()));

    // A program started while the first runs does not take the lock.
    InstanceListener second(lockPath());
    EXPECT_FALSE(second.holdsInstanceLock());
}

// What a connection that sends `bytes` makes the running program do.
struct Heard
{
    int reloads = 0;
    QStringList opened;
    bool dropped = false;
};

Heard send(InstanceListener &running, const QByteArray &bytes)
{
    Heard heard;
    QObject::connect(&running, &InstanceListener::reloadRequested, [&heard] { ++heard.reloads; });
    QObject::connect(&running, &InstanceListener::openRequested, [&heard](const QString &f) { heard.opened << f; });
    QLocalSocket socket;
    socket.connectToServer(InstanceListener::serverName());
    if (!socket.waitForConnected(5000))
        return heard;
    socket.write(bytes);
    socket.waitForBytesWritten(5000);
    // Whatever the bytes asked for is done within half a second, and a
    // stream breaking the rules is dropped by then.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    heard.dropped = socket.state() != QLocalSocket::ConnectedState;
    QObject::disconnect(&running, nullptr, nullptr, nullptr);
    return heard;
}

TEST_F(InstanceListenerTest, TheDefaultsToolsMessageAsksForAReload)
{
    InstanceListener running(lockPath());
    const Heard heard = send(running, InstanceMessage::reload().encode());
    EXPECT_EQ(heard.reloads, 1);
    EXPECT_TRUE(heard.opened.isEmpty());
    EXPECT_FALSE(heard.dropped);
}

TEST_F(InstanceListenerTest, EveryMessageIsFramedSoNoPathIsTakenForAnother)
{
    InstanceListener running(lockPath());
    // The reload message's old text inside a path opens that path.
    const QString lookalike = QStringLiteral("/home/ann/0x0600/0x0600.gw3");
    EXPECT_TRUE(InstanceListener::handOver(lookalike, lockPath()));
    Heard heard = send(running, QByteArray());
    EXPECT_EQ(heard.reloads, 0);
    EXPECT_EQ(heard.opened, QStringList{lookalike});

    const struct
    {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"the unframed reload", "0x0600"},
        {"an unframed open", "open /tmp/a.gw3\n"},
        {"a frame announcing a gigabyte", QByteArray("GWMSG1\x02\x40\x00\x00\x00", 11)},
    };
    for (const auto &r : refused) {
        heard = send(running, r.bytes);
        EXPECT_EQ(heard.reloads, 0) << r.name;
        EXPECT_TRUE(heard.opened.isEmpty()) << r.name;
        EXPECT_TRUE(heard.dropped) << r.name;
    }
}

} // namespace
} // namespace gw
