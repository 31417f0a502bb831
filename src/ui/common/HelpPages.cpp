#include "ui/common/HelpPages.h"

#include "ui/common/UiServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace gw {

QString HelpPages::pagePath(const QString &programFolder, const QString &keyword)
{
    const QString page = keyword.isEmpty()        ? QStringLiteral("Contents.htm")
        : keyword.contains(QLatin1String(".htm")) ? keyword
                                                  : keyword + QStringLiteral(".htm");
    const QDir help(QDir(programFolder).filePath(QStringLiteral("help")));
    for (const QString &name : help.entryList(QDir::Files)) {
        if (name.compare(page, Qt::CaseInsensitive) == 0)
            return help.filePath(name);
    }
    return help.filePath(page);
}

void HelpPages::show(QWidget *parent, const QString &programFolder, const QString &keyword)
{
    const QString path = pagePath(programFolder, keyword);
    if (!QFileInfo::exists(path)) {
        UiServices::show(parent, QStringLiteral("Help Error"),
            QStringLiteral("Could not locate the file, \"%1(%2).\"\r\nHelp cannot be displayed.")
                .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(path)),
            MessageIcon::Error);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace gw
