// gridwright-defaults: puts every preference back to its default (keeping
// what is no preference, such as the recent files) and tells the running
// program (whose process id is the one argument) to read them again.
#include "core/config/AppSettings.h"
#include "core/io/FileSizeLimit.h"
#include "core/io/InstanceMessage.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <cstdio>

int main(int argc, char *argv[])
{
    gw::letOversizedWritesFail();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const qint64 pid = args.value(1).toLongLong(&ok);
    if (args.size() != 2 || !ok || pid <= 0) {
        std::fprintf(stderr, "usage: gridwright-defaults PROCESS-ID\n");
        return 2;
    }
    // The program's settings, located as the program locates them.
    gw::ConfigEnvironment env = gw::ConfigEnvironment::fromSystem();
    env.exeName = QStringLiteral("gridwright");
    gw::AppSettings config(env);
    config.setMessageSink([](const gw::ConfigMessage &m) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
    });
    config.loadAll();
    config.restoreDefaults();

    QLocalSocket socket;
    socket.connectToServer(QStringLiteral("gridwright-%1").arg(pid));
    if (!socket.waitForConnected(3000)) {
        std::fprintf(stderr, "gridwright-defaults: the program did not answer: %s\n", qPrintable(socket.errorString()));
        return 1;
    }
    socket.write(gw::InstanceMessage::reload().encode());
    socket.waitForBytesWritten(3000);
    socket.disconnectFromServer();
    return 0;
}
