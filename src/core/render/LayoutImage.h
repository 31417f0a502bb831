#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace gw {

// A picture of an Image object, of any kind Qt's image readers know (".png",
// ".jpg", ".jpeg", ".bmp" and the others), by its contents; a ".png" file is
// placed by the PNG rule (see PainterCanvas). A file missing at its path is
// looked for by name in the data folder; a picture that cannot be found or
// read becomes a 1 x 1 placeholder.
struct LayoutImage
{
    QImage image;
    bool isPng = false;
    bool notFound = false;
    bool warned = false;
    QString path; // the path last tried
    QString warning; // the message to show, when warnings are wanted and it was not found

    static LayoutImage load(const QString &path, const QString &dataFolder, bool showWarnings);
    // Whether bytes decode as a raster picture with the same reader (by
    // content, whatever the name): what a layout's picture may be copied
    // as beside a play file or a web page. Drawings (SVG) are documents and
    // do not count.
    static bool isPicture(const QByteArray &bytes);
    static QString missingImagesWarning();
};

} // namespace gw
