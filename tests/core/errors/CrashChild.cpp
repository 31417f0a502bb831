// Installs the crash handler and then fails on purpose, for the crash test.
//
//   crash_child FOLDER MODE
//
// The error log goes into FOLDER. MODE: "segv" (the intentionally
// generated crash), "abort", "throw" (an exception nobody catches) or
// "qfatal" (a fatal Qt message). No bug-report program is found, so every
// mode leaves its report for the next start.
#include "core/errors/CrashHandler.h"

#include <QCoreApplication>

#include <cstdlib>
#include <stdexcept>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    static gw::ErrorLog log(gw::StartupFacts::collect(), QStringLiteral("crash_child"), args[1]);
    log.hiddenParameters = {QStringLiteral("qfatal")};
    log.setFolder(args[1]);
    gw::CrashHandler::install(log, args[1] + QStringLiteral("/no-such-reporter"), QStringLiteral("Gridwright"));
    const QString mode = args[2];
    if (mode == QLatin1String("segv"))
        gw::CrashHandler::generateCrash();
    if (mode == QLatin1String("abort"))
        std::abort();
    if (mode == QLatin1String("throw"))
        throw std::runtime_error("thrown on purpose");
    if (mode == QLatin1String("qfatal"))
        qFatal("fatal on purpose");
    return 0;
}
