#include "app/InstanceListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace gw {

namespace {

const QByteArray kReload = QByteArrayLiteral("0x0600");
const QByteArray kOpen = QByteArrayLiteral("open ");
// A path longer than this is no path; the connection is dropped.
constexpr qsizetype kMaxMessage = 64 * 1024;
constexpr int kHandOverMs = 2000;

// The lock counts as held while the process that took it runs, however
// long that is.
std::unique_ptr<QLockFile> makeLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

InstanceListener::InstanceListener(const QString &lockPath, QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    QLocalServer::removeServer(serverName());
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName()))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (buffer->contains(kReload)) {
                    buffer->clear();
                    Q_EMIT reloadRequested();
                    return;
                }
                qsizetype end;
                while ((end = buffer->indexOf('\n')) >= 0) {
                    const QByteArray line = buffer->left(end);
                    buffer->remove(0, end + 1);
                    if (line.startsWith(kOpen) && line.size() > kOpen.size())
                        Q_EMIT openRequested(QString::fromUtf8(line.mid(kOpen.size())));
                }
                if (buffer->size() > kMaxMessage)
                    socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    if (!lockPath.isEmpty()) {
        QDir().mkpath(QFileInfo(lockPath).absolutePath());
        m_lock = makeLock(lockPath);
        if (!m_lock->tryLock(0))
            m_lock.reset();
    }
}

InstanceListener::~InstanceListener() = default;

QString InstanceListener::serverName(qint64 pid) { return QStringLiteral("gridwright-%1").arg(pid); }

QString InstanceListener::serverName() { return serverName(QCoreApplication::applicationPid()); }

QString InstanceListener::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("gridwright.lock"));
}

bool InstanceListener::isListening() const { return m_server->isListening(); }

bool InstanceListener::holdsInstanceLock() const { return m_lock != nullptr; }

bool InstanceListener::handOver(const QString &file, const QString &lockPath)
{
    // A message is one line.
    if (file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r')))
        return false;
    const auto lock = makeLock(lockPath);
    if (lock->tryLock(0)) {
        // Nobody holds it: no program runs.
        lock->unlock();
        return false;
    }
    qint64 pid = 0;
    if (!lock->getLockInfo(&pid, nullptr, nullptr) || pid <= 0)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName(pid));
    if (!socket.waitForConnected(kHandOverMs))
        return false;
    socket.write(kOpen + file.toUtf8() + '\n');
    const bool sent = socket.waitForBytesWritten(kHandOverMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace gw
