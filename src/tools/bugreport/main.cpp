// gridwright-bugreport: shows the report of an unexpected error and saves it
// for the user to send.
//
//   gridwright-bugreport PRODUCT SETTINGS-KEY LOG-FILE [EXTRA]   a report
//   gridwright-bugreport PRODUCT WEB-ADDRESS                    the set-up window
#include "core/config/PrefStore.h"
#include "core/errors/BugReport.h"
#include "core/io/FileSizeLimit.h"
#include "ui/errors/BugReportWindow.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    gw::letOversizedWritesFail();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gridwright Bug Reporter"));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3) {
        gw::BugReporterSetup setup(args.value(0, QStringLiteral("Gridwright")), args.value(1));
        setup.show();
        return QApplication::exec();
    }
    gw::PrefStore store(gw::ConfigEnvironment::fromSystem());
    store.readLocation();
    gw::BugReport report;
    report.productLabel = args[0];
    report.settingsKey = args[1];
    report.logFile = QDir::toNativeSeparators(args[2]);
    report.extra = args.mid(3).join(QLatin1Char(' '));
    report.logText = gw::BugReport::readLog(args[2]);
    report.programInformation = gw::BugReportWindow::programInformation(store.locationName() + QStringLiteral(" (")
        + store.locationPath(gw::DataScope::PerUserRoam) + QLatin1Char(')'));
    gw::BugReportWindow window(report, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    window.show();
    return QApplication::exec();
}
