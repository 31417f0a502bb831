#include "app/TMainWin.h"
#include "common/UiServices.h"
#include "config/TConfigManager.h"

#include <QApplication>
#include <QPrinterInfo>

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
    gw::TConfigManager config(gw::ConfigEnvironment::fromSystem());
    config.setMessageSink(
        [](const gw::ConfigMessage &m) { gw::UiServices::show(nullptr, m.caption, m.text, gw::MessageIcon::Error); });
    config.ReadSettings(0);

    int code = 0;
    {
        gw::TMainWin window(config);
        window.PrinterCount = int(QPrinterInfo::availablePrinters().size());
        window.show();
        window.OpenQuickStartIfWanted();
        code = QApplication::exec();
    }
    return code;
}
