/*
 * Turns an encoding name into one of three kinds and converts words between QString and that
 * encoding's bytes. UTF-8 and ISO-8859-1 use QString's own conversions; any other name Qt can
 * convert both ways goes through QStringEncoder and QStringDecoder.
 */
#include "core/spelling/DictionaryEncoding.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace gw {

DictionaryEncoding::DictionaryEncoding(const QByteArray &name)
    : m_name(name.trimmed().toUpper())
{
    // Dropping '-' and '_' lets "utf-8", "UTF_8" and "UTF8" all match.
    QByteArray squeezed = m_name;
    squeezed.replace('-', "").replace('_', "");
    const bool latin1 = squeezed == "ISO88591" || squeezed == "LATIN1" || squeezed.isEmpty();
    if (squeezed == "UTF8")
        m_kind = Kind::Utf8;
    else if (!latin1 && QStringDecoder(m_name.constData()).isValid() && QStringEncoder(m_name.constData()).isValid())
        m_kind = Kind::Other;
    // Anything else is read as ISO-8859-1 (m_kind's default).
}

std::optional<QByteArray> DictionaryEncoding::encode(const QString &text) const
{
    switch (m_kind) {
    case Kind::Utf8:
        return text.toUtf8();
    case Kind::Latin1:
        // Characters above 0xFF are refused before toLatin1 could replace them.
        for (const QChar c : text)
            if (c.unicode() > 0xFF)
                return std::nullopt;
        return text.toLatin1();
    case Kind::Other: {
        QStringEncoder encoder(m_name.constData(), QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        // A character without a byte form comes back as '?'.
        if (encoder.hasError() || decode(bytes) != text)
            return std::nullopt;
        return bytes;
    }
    }
    return std::nullopt;
}

QString DictionaryEncoding::decode(const QByteArray &bytes) const
{
    switch (m_kind) {
    case Kind::Utf8:
        return QString::fromUtf8(bytes);
    case Kind::Latin1:
        return QString::fromLatin1(bytes);
    case Kind::Other: {
        QStringDecoder decoder(m_name.constData(), QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    }
    return QString();
}

QByteArray DictionaryEncoding::firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Returns empty when the file cannot be opened; the constructor reads an empty name as
    // ISO-8859-1.
    return file.readLine(200).trimmed();
}

} // namespace gw
