/*
 * Builds and writes the play file for one puzzle. pictures finds each Image object of the record's
 * layout, with its bare file name and where that file was found. pictureBytes reads one found
 * picture and keeps it only if it passes the caller's check. bytes returns the record with every
 * picture path cut down to its bare name. write runs these steps in order: it creates the folder,
 * refuses a puzzle that cannot be output, asks about each missing picture, copies the pictures
 * beside the target, and then writes the record. The message functions give the texts callers show
 * for each outcome.
 */
#include "core/play/PlayFile.h"

#include "core/io/RegularFile.h"
#include "core/io/WholeFileWriter.h"
#include "core/io/WriteRule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gw::PlayFile {

namespace {

// A picture path as stored may use either separator.
QString baseName(const QString &stored)
{
    // Backslashes become slashes so QFileInfo finds the name on any platform, e.g.
    // "C:\Pics\cat.png" gives "cat.png".
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).fileName();
}

} // namespace

QString fileName(const QString &categoryCaption, const QString &title)
{
    QString name = QStringLiteral("(") + categoryCaption + QStringLiteral(") ") + title + QStringLiteral(".gw3");
    // Only these six characters are removed, e.g. category "Fun" and title "Why?" give "(Fun)
    // Why.gw3".
    static const QString refused = QStringLiteral("/\"<>|?");
    name.removeIf([](QChar c) { return refused.contains(c); });
    return name;
}

QList<Picture> pictures(const PuzzleRecord &record, const QString &dataFolder)
{
    QList<Picture> found;
    const PageLayout layout = record.pageLayout();
    // Layout objects are numbered from 1 through validObjectCount.
    for (int i = 1; i <= layout.validObjectCount(); ++i) {
        const LayoutObject object = layout.object(i);
        if (object.kind() != ObjKind::Image)
            continue;
        Picture picture;
        picture.storedPath = object.imagePath();
        picture.objectName = object.name();
        picture.name = baseName(picture.storedPath);
        // A path with no file name part is skipped, so it is neither asked about nor copied.
        if (picture.name.isEmpty())
            continue;
        // The stored path is tried as given first, then the bare name inside dataFolder; source
        // stays empty when neither is a file.
        if (QFileInfo(picture.storedPath).isFile())
            picture.source = QFileInfo(picture.storedPath).absoluteFilePath();
        else if (const QString inData = QDir(dataFolder).filePath(picture.name); QFileInfo(inData).isFile())
            picture.source = QFileInfo(inData).absoluteFilePath();
        found.append(picture);
    }
    return found;
}

QString notAPictureMessage() { return QStringLiteral("Not a picture"); }

FileResult<QByteArray> pictureBytes(const Picture &picture, const PictureCheck &isPicture)
{
    // A failure from readRegularFile, such as a missing file or one over the cap, is returned
    // unchanged.
    auto bytes = readRegularFile(picture.source, MaxPictureBytes, QStringLiteral("Larger than 64 MB"));
    if (!bytes)
        return bytes;
    // The bytes checked are the bytes copied.
    if (!isPicture || !isPicture(*bytes))
        return fileError(notAPictureMessage());
    return bytes;
}

QByteArray bytes(const PuzzleRecord &record)
{
    // The work is done on a copy, so the caller's record keeps its full paths.
    PuzzleRecord copy = record;
    PageLayout layout = copy.pageLayout();
    for (int i = 1; i <= layout.validObjectCount(); ++i) {
        LayoutObject object = layout.object(i);
        if (object.kind() != ObjKind::Image)
            continue;
        object.setImagePath(baseName(object.imagePath()));
        // object is a value, so the renamed path has to be written back into the layout.
        layout.setObject(i, object);
    }
    copy.setPageLayout(layout);
    return QByteArray(reinterpret_cast<const char *>(copy.bytes().data()), qsizetype(copy.bytes().size()));
}

Outcome write(const PuzzleRecord &record, const QString &path, const QString &dataFolder,
    const MissingPictureQuestion &ask, const PictureCheck &isPicture)
{
    const QFileInfo target(path);
    QDir().mkpath(target.absolutePath());
    // The folder has already been created at this point, but nothing is written for a puzzle that
    // cannot be output.
    if (!record.canBeOutput())
        return {Outcome::Status::NotGenerated, {}};

    const QList<Picture> found = pictures(record, dataFolder);
    // Every missing picture is asked about before any copy is made, so a refusal stops before
    // anything is copied. An empty ask goes on without asking.
    for (const Picture &picture : found) {
        if (picture.source.isEmpty() && ask && !ask({picture.storedPath, picture.objectName}))
            return {Outcome::Status::PictureRefused, {}};
    }
    for (const Picture &picture : found) {
        const QString copied = target.absoluteDir().filePath(picture.name);
        // A picture already at its destination is not written onto itself.
        if (picture.source.isEmpty() || WriteRule::sameFile(picture.source, copied))
            continue;
        // A picture that cannot be copied is left out: the player shows
        // the puzzle without it.
        if (const auto data = pictureBytes(picture, isPicture))
            (void)WholeFileWriter::write(copied, *data);
    }

    if (auto ok = WholeFileWriter::write(path, bytes(record)); !ok)
        return {Outcome::Status::WriteFailed, ok.error().message};
    // A default Outcome has the status Written.
    return {};
}

QString notGeneratedMessage()
{
    return QStringLiteral("You must first create the puzzle before attempting to export it.");
}

QString missingPictureMessage(const MissingPicture &picture)
{
    // The lines are separated with "\r\n".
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
