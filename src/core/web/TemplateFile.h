#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace gw {

// How a web page template's bytes became text, so that saving writes them
// back the same way.
enum class TemplateEncoding {
    Utf8, // valid UTF-8 (plain ASCII included)
    Utf8WithBom, // valid UTF-8 after a byte order mark, which is kept
    Windows1252, // anything else
};

struct TemplateText
{
    QString text;
    TemplateEncoding encoding = TemplateEncoding::Utf8;
};

// A template's text: UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252 (which takes any byte).
TemplateText decodeTemplate(QByteArrayView bytes);

// The bytes of a template in the encoding it was read in. A character that
// Windows-1252 cannot hold is written as an HTML character reference
// ("&#8594;"), so nothing typed is lost and the page shows it.
QByteArray encodeTemplate(const QString &text, TemplateEncoding encoding);

// The largest template file the editor opens, in bytes.
inline constexpr qint64 MaxTemplateFileBytes = 16 * 1024 * 1024;

// A template file's text; a file that does not exist gives an empty text
// (a new template, UTF-8). Anything but a regular file is refused.
FileResult<TemplateText> readTemplateFile(const QString &path);
// Writes the text whole (the old file stays when anything fails).
FileStatus writeTemplateFile(const QString &path, const TemplateText &text);

} // namespace gw
