#include "app/ReloadListener.h"
#include "core/config/AppSettings.h"
#include "print/QPrinterDevice.h"
#include "ui/app/MainWindow.h"
#include "ui/common/UiServices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gridwright"));
    QApplication::setOrganizationName(QStringLiteral("Quillborne Software Solutions"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                                            .arg(GW_VERSION_MAJOR)
                                            .arg(GW_VERSION_MINOR)
                                            .arg(GW_VERSION_RELEASE)
                                            .arg(GW_VERSION_BUILD));

    // The settings object comes first and goes last.
    gw::AppSettings config(gw::ConfigEnvironment::fromSystem());
    config.setMessageSink(
        [](const gw::ConfigMessage &m) { gw::UiServices::show(nullptr, m.caption, m.text, gw::MessageIcon::Error); });
    config.loadAll();

    int code = 0;
    {
        gw::MainWindow window(config);
        // Printing to a PDF file counts as a printer: a machine without any
        // printer queue still prints.
        window.printerCount = gw::QPrinterDevice::outputCount();
        // The defaults tool asks for a reload after it reset the settings.
        gw::ReloadListener reload;
        QObject::connect(&reload, &gw::ReloadListener::reloadRequested, &window, &gw::MainWindow::reloadSettings);
        window.show();
        window.openQuickStartIfWanted();
        code = QApplication::exec();
    }
    return code;
}
