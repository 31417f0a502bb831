#pragma once

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

namespace gw::test {

// The bytes of a small picture file in a format Qt writes ("PNG", "JPEG",
// "BMP").
inline QByteArray pictureBytes(const char *format, QColor colour = Qt::red)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// The record with a picture object added to its layout for each path.
inline PuzzleRecord withPictures(PuzzleRecord record, const QStringList &paths)
{
    PageLayout layout = record.pageLayout();
    int n = 0;
    for (const QString &path : paths) {
        LayoutObject picture;
        picture.setKind(ObjKind::Image);
        picture.setName(QStringLiteral("Image%1").arg(++n));
        picture.setImagePath(path);
        EXPECT_TRUE(layout.appendObject(picture));
    }
    record.setPageLayout(layout);
    return record;
}

} // namespace gw::test
