#include "core/program/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

namespace gw::InstallLayout {

QString programFolderFor(const QString &executableFolder)
{
    const QDir beside(executableFolder);
    // The shape library is there wherever the shipped files are; a copy that
    // carries its files along wins over an installation it may sit in.
    if (QFileInfo::exists(beside.filePath(QStringLiteral("GWFLAY.DAT"))))
        return QDir::cleanPath(executableFolder);
    const QString shared = QDir::cleanPath(beside.filePath(QStringLiteral("../") + QLatin1String(SharedFolder)));
    if (QFileInfo(shared).isDir())
        return shared;
    return QDir::cleanPath(executableFolder);
}

} // namespace gw::InstallLayout
