#include "app/InstanceListener.h"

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

TEST_F(InstanceListenerTest, TheDefaultsToolsMessageAsksForAReload)
{
    InstanceListener running(lockPath());
    QSignalSpy reload(&running, &InstanceListener::reloadRequested);
    QSignalSpy opened(&running, &InstanceListener::openRequested);
    QLocalSocket socket;
    socket.connectToServer(InstanceListener::serverName());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("0x0600");
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    ASSERT_TRUE(reload.wait(5000));
    EXPECT_EQ(opened.count(), 0);
}

} // namespace
} // namespace gw
