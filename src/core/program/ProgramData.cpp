#include "core/program/ProgramData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace gw::ProgramData {

void copySampleData(const QString &programFolder, const QString &dataFolder)
{
    QDir().mkpath(dataFolder);
    const auto copyMissing = [&](const QString &name) {
        const QString target = dataFolder + name;
        if (!QFileInfo::exists(target) && QFileInfo::exists(programFolder + name)
            && QFile::copy(programFolder + name, target))
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    };
    copyMissing(QStringLiteral("Puzzles.gw3"));
    if (QDir(dataFolder).canonicalPath() != QDir(programFolder).canonicalPath()) {
        for (const char *name : {"GWFLAY.DAT", "GWFPAGE.DAT", "Arc de Triumph.jpg", "Bookcase4.jpg"})
            copyMissing(QString::fromLatin1(name));
    }
}

QString runTempFolder(const QString &temporaryFolder)
{
    return QDir(temporaryFolder).filePath(QStringLiteral("Quillborne Software/Crossword")) + QDir::separator();
}

FileStatus removeFolderTree(const QString &folder)
{
    namespace fs = std::filesystem;
    const fs::path path(folder.toStdString());
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return {};
    if (!ec)
        fs::remove_all(path, ec);
    if (ec)
        return fileError(QString::fromLocal8Bit(ec.message()));
    return {};
}

} // namespace gw::ProgramData
