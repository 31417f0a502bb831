#include "app/InstanceListener.h"

#include "core/io/InstanceMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace gw {

namespace {

// What one read takes off a socket: the reader holds at most a frame and
// this much.
constexpr qint64 kReadPiece = 16 * 1024;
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
            auto reader = std::make_shared<InstanceMessageReader>();
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
                // The messages are taken off the socket here and acted on
                // once this handler has returned: acting may open a message
                // box, whose event loop would otherwise run inside the
                // socket's signal while the sender's disconnection deletes
                // the socket.
                while (socket->bytesAvailable() > 0) {
                    if (!reader->append(socket->read(kReadPiece))) {
                        socket->abort();
                        return;
                    }
                    while (auto message = reader->next())
                        QMetaObject::invokeMethod(
                            this, [this, m = *message] { deliver(m); }, Qt::QueuedConnection);
                    if (reader->failed()) {
                        socket->abort();
                        return;
                    }
                }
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

void InstanceListener::deliver(const InstanceMessage &message)
{
    if (message.type == InstanceMessage::Type::ReloadSettings)
        Q_EMIT reloadRequested();
    else
        Q_EMIT openRequested(message.file);
}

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
    // A path with a line break is not handed over: the second start opens
    // it itself.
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
    socket.write(InstanceMessage::open(file).encode());
    const bool sent = socket.waitForBytesWritten(kHandOverMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace gw
