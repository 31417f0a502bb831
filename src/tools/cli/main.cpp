// gridwright-cli: makes and inspects puzzles from the command line.
#include "core/io/FileSizeLimit.h"
#include "tools/cli/CliCommands.h"

#include <QGuiApplication>

#include <cstdio>

namespace {
// The tool reports its own errors; Qt's warnings (a missing runtime folder
// and the like) would only clutter its one-line messages.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char *argv[])
{
    gw::letOversizedWritesFail();
    qInstallMessageHandler(quietQtMessages);
    // Rendering needs fonts, which need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    gw::CliCommands commands(out, err);
    const int code = commands.run(QGuiApplication::arguments().mid(1));
    out.flush();
    err.flush();
    return code;
}
