#include "core/program/ProgramData.h"

#include "core/spelling/Dictionaries.h"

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

void copyPersonalLists(const QString &previousFolder, const QString &dataFolder, int dictionary)
{
    if (previousFolder.isEmpty() || QDir(previousFolder).canonicalPath() == QDir(dataFolder).canonicalPath())
        return;
    const Dictionaries::Language &language = Dictionaries::language(dictionary);
    for (const QString &name : {language.acceptedFile, language.refusedFile}) {
        const QString source = QDir(previousFolder).filePath(name);
        const QString target = QDir(dataFolder).filePath(name);
        if (QFileInfo::exists(source) && !QFileInfo::exists(target) && QFile::copy(source, target))
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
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
