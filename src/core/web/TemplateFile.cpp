/*
 * Reads and writes web page template files, remembering how their bytes were decoded so saving can
 * reproduce that encoding. Decoding tries strict UTF-8 after an optional byte order mark and
 * otherwise falls back to Windows-1252. Encoding writes UTF-8 as is, or Windows-1252 with HTML
 * character references for what the code page cannot hold. Reading accepts only regular files up
 * to MaxTemplateFileBytes, and writing goes through WholeFileWriter.
 */
#include "core/web/TemplateFile.h"

#include "core/io/RegularFile.h"
#include "core/io/WholeFileWriter.h"
#include "core/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <QStringDecoder>

namespace gw {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

TemplateText decodeTemplate(QByteArrayView bytes)
{
    const bool bom = bytes.startsWith(kBom);
    const QByteArrayView body = bom ? bytes.sliced(kBom.size()) : bytes;
    // Stateless: the decoder keeps nothing between calls, so any invalid sequence in this one call
    // shows in hasError().
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return {text, bom ? TemplateEncoding::Utf8WithBom : TemplateEncoding::Utf8};
    // The fallback decodes the original bytes, so a byte order mark in front of invalid UTF-8
    // becomes three ordinary characters.
    return {Cp1252::decode(bytes), TemplateEncoding::Windows1252};
}

QByteArray encodeTemplate(const QString &text, TemplateEncoding encoding)
{
    switch (encoding) {
    case TemplateEncoding::Utf8:
        return text.toUtf8();
    case TemplateEncoding::Utf8WithBom:
        return kBom + text.toUtf8();
    case TemplateEncoding::Windows1252:
        break;
    }
    // Text the code page holds whole is encoded in one pass.
    if (Cp1252::canEncode(text))
        return Cp1252::encode(text);
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the basic plane becomes one reference
    // such as "&#128512;" rather than two.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (Cp1252::canEncode(one))
            bytes += Cp1252::encode(one);
        else
            bytes += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return bytes;
}

FileResult<TemplateText> readTemplateFile(const QString &path)
{
    // A missing file is a new, empty template in UTF-8 with no byte order mark.
    if (!QFileInfo::exists(path))
        return TemplateText{};
    // Only a regular file: a FIFO named like a template would never end.
    const auto bytes = readRegularFile(path, MaxTemplateFileBytes, QStringLiteral("Larger than 16 MB"));
    if (!bytes)
        return tl::unexpected(bytes.error());
    return decodeTemplate(*bytes);
}

FileStatus writeTemplateFile(const QString &path, const TemplateText &text)
{
    return WholeFileWriter::write(path, encodeTemplate(text.text, text.encoding));
}

} // namespace gw
