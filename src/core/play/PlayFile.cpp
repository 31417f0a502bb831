#include "core/play/PlayFile.h"

#include "core/io/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gw::PlayFile {

namespace {

// A picture path as stored may use either separator.
QString baseName(const QString &stored)
{
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).fileName();
}

} // namespace

QString fileName(const QString &categoryCaption, const QString &title)
{
    QString name = QStringLiteral("(") + categoryCaption + QStringLiteral(") ") + title + QStringLiteral(".gw3");
    static const QString refused = QStringLiteral("/\"<>|?");
    name.removeIf([](QChar c) { return refused.contains(c); });
    return name;
}

Outcome write(
    const PuzzleRecord &record, const QString &path, const QString &dataFolder, const MissingPictureQuestion &ask)
{
    const QFileInfo target(path);
    QDir().mkpath(target.absolutePath());
    if (!record.canBeOutput())
        return {Outcome::Status::NotGenerated, {}};

    PuzzleRecord copy = record;
    PageLayout layout = copy.pageLayout();
    for (int i = 1; i <= layout.validObjectCount(); ++i) {
        LayoutObject object = layout.object(i);
        if (object.kind() != ObjKind::Image)
            continue;
        const QString stored = object.imagePath();
        QString source = stored;
        if (!QFileInfo::exists(source)) {
            source = QDir(dataFolder).filePath(baseName(stored));
            if (!QFileInfo::exists(source) && ask && !ask({stored, object.name()}))
                return {Outcome::Status::PictureRefused, {}};
        }
        const QString name = baseName(stored);
        const QString copied = target.absoluteDir().filePath(name);
        if (!name.isEmpty() && QFileInfo(source).absoluteFilePath() != QFileInfo(copied).absoluteFilePath()) {
            QFile::remove(copied);
            QFile::copy(source, copied);
        }
        object.setImagePath(name);
        layout.setObject(i, object);
    }
    copy.setPageLayout(layout);

    if (auto ok = WholeFileWriter::write(path, QByteArrayView(copy.bytes().data(), qsizetype(copy.bytes().size())));
        !ok)
        return {Outcome::Status::WriteFailed, ok.error().message};
    return {};
}

QString notGeneratedMessage()
{
    return QStringLiteral("You must first create the puzzle before attempting to export it.");
}

QString missingPictureMessage(const MissingPicture &picture)
{
    return QStringLiteral("The image file:\r\n    ") + picture.storedPath + QStringLiteral("\r\n\r\nassigned to '")
        + picture.objectName
        + QStringLiteral("' was not found. The puzzle will work but the image will not be displayed. \r\n\r\n"
                         "Do you want to continue?");
}

QString writeErrorMessage(const QString &error)
{
    return QStringLiteral("The following error occurred while attempting to export the puzzle:\r\n\r\n") + error;
}

} // namespace gw::PlayFile
