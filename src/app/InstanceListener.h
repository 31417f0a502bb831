#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace gw {

struct InstanceMessage;

// The running program's local socket, "gridwright-" + its process id. Two
// kinds of message (framed, see core/io/InstanceMessage) arrive there: the
// defaults tool, started with this process's id, reset the settings (read
// them again: reloadRequested), and a second start was given a collection
// file (open it here instead of starting twice: openRequested). A
// connection that sends anything else is dropped. The signals are emitted
// after the socket's handler has returned, so a slot may open a modal
// window while the sender goes away.
// The first program a user starts also holds a lock file in the user's
// runtime folder naming its process id, so a second start finds the socket.
class InstanceListener : public QObject
{
    Q_OBJECT

public:
    // Listens, and takes the instance lock at `lockPath` when no other
    // running program holds it.
    explicit InstanceListener(const QString &lockPath = defaultLockPath(), QObject *parent = nullptr);
    ~InstanceListener() override;

    // The socket name of the program with the given process id.
    static QString serverName(qint64 pid);
    static QString serverName();
    // "gridwright.lock" in the user's runtime folder.
    static QString defaultLockPath();

    bool isListening() const;
    // Whether this program is the one a second start hands its file to.
    bool holdsInstanceLock() const;

    // Gives `file` to the program holding the lock at `lockPath`; false when
    // none runs or it could not be reached, and then the caller starts as
    // usual.
    static bool handOver(const QString &file, const QString &lockPath = defaultLockPath());

Q_SIGNALS:
    void reloadRequested();
    void openRequested(const QString &file);

private:
    void deliver(const InstanceMessage &message);

    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace gw
