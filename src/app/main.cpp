#include "app/TMainWin.h"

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
    gw::TMainWin window;
    window.show();
    return app.exec();
}
