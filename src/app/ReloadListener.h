#pragma once

#include <QObject>

class QLocalServer;

namespace gw {

// Listens for the defaults tool's reload message: the tool, started with
// this process's id, connects to the local server "gridwright-" + that id
// and sends "0x0600" after it reset the settings.
class ReloadListener : public QObject
{
    Q_OBJECT

public:
    explicit ReloadListener(QObject *parent = nullptr);
    // The server's name for this process.
    static QString serverName();
    bool isListening() const;

Q_SIGNALS:
    void reloadRequested();

private:
    QLocalServer *m_server = nullptr;
};

} // namespace gw
