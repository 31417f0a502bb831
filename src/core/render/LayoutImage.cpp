/*
 * Resolves and loads the picture of a layout's Image object. A path that names no file is retried
 * by its bare name in the data folder. A warning text is built only when asked for. The result
 * always carries a non-null image, a 1 x 1 transparent one when nothing loads. isPicture checks
 * raw bytes with the same content-based reader.
 */
#include "core/render/LayoutImage.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace gw {

LayoutImage LayoutImage::load(const QString &path, const QString &dataFolder, bool showWarnings)
{
    LayoutImage result;
    result.path = path;
    // PNG pictures are placed by their own rule (see PainterCanvas); any
    // kind Qt reads is loaded, by its contents.
    result.isPng = QFileInfo(path).suffix().toLower() == QLatin1String("png");
    // Only a non-empty path that names no file is retried. Backslashes are turned into slashes
    // first, so a path stored with Windows separators still yields its bare file name on any
    // platform; e.g. a stored "C:\pics\logo.png" is looked for as "logo.png" in the data folder.
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        const QString name
            = QFileInfo(QDir::fromNativeSeparators(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        result.path = QDir(dataFolder).filePath(name);
    }
    if (!result.path.isEmpty() && QFileInfo(result.path).isFile()) {
        QImageReader reader(result.path);
        reader.setDecideFormatFromContent(true);
        result.image = reader.read();
        if (result.image.isNull()) {
            // A picture that loaded empty counts as not found, silently.
            result.notFound = true;
        }
    } else {
        result.notFound = true;
        if (showWarnings) {
            result.warned = true;
            // The message shows result.path, which is the data-folder path when the stored one was
            // rewritten.
            const QString first = path.isEmpty()
                ? QStringLiteral("An image object on this layout has not been assigned an image file.")
                : QStringLiteral("The image file:\r\n    ") + result.path
                    + QStringLiteral("\r\n\r\nassigned to an image object was not found. The puzzle will work but "
                                     "the image will not be displayed.");
            result.warning = first
                + QStringLiteral("\r\n\r\nTo correct, return to the Page Creator to edit the layout, right-click on "
                                 "the image object and select Load Image.");
        }
    }
    // This covers both a missing file and one that read empty, so callers never receive a null
    // image.
    if (result.notFound || result.image.isNull()) {
        result.image = QImage(1, 1, QImage::Format_ARGB32);
        result.image.fill(Qt::transparent);
    }
    return result;
}

bool LayoutImage::isPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    // An empty format means no reader recognised the contents. SVG is refused, and the others must
    // still decode fully to count.
    if (format.isEmpty() || format.startsWith("svg"))
        return false;
    return !reader.read().isNull();
}

QString LayoutImage::missingImagesWarning()
{
    return QStringLiteral("One or more image objects in the layout design do not have images assigned.\r\n\r\nTo "
                          "correct, return to the Page Creator to edit the layout, right-click on the image object "
                          "and select Load Image.");
}

} // namespace gw
