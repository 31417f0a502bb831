#include "ConfigXmlNames.h"

#include "common/Cp1252.h"

namespace gw {

QString ConfigXmlNames::encodeName(const QString &name)
{
    QString s = name;
    s.replace(QLatin1String("["), QLatin1String("_0x5B_"));
    s.replace(QLatin1String("]"), QLatin1String("_0x5D_"));
    s.replace(QLatin1String("$"), QLatin1String("_0x24_"));
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return s;
}

QString ConfigXmlNames::decodeName(const QString &name)
{
    QString s = name;
    s.replace(QLatin1String("_0x5B_"), QLatin1String("["));
    s.replace(QLatin1String("_0x5D_"), QLatin1String("]"));
    s.replace(QLatin1String("_0x24_"), QLatin1String("$"));
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    return s;
}

bool ConfigXmlNames::isValidElementName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const auto startChar = [](QChar c) { return c.isLetter() || c == u'_'; };
    const auto nameChar = [&](QChar c) { return startChar(c) || c.isDigit() || c == u'-' || c == u'.'; };
    if (!startChar(name.front()))
        return false;
    for (const QChar c : name) {
        if (!nameChar(c))
            return false;
    }
    // Names starting with "xml" in any case are reserved.
    return !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

QString ConfigXmlNames::encodeText(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\""), QLatin1String("&#34;"));
    s.replace(QLatin1String("'"), QLatin1String("&pos;"));
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("$lt;"));
    s.replace(QLatin1String(">"), QLatin1String("$gt;"));
    s.replace(QLatin1String("$"), QLatin1String("&#36;"));
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\r') {
            out += QLatin1String("&#13;");
        } else if (c.unicode() < 0x20 && c != u'\n' && c != u'\t') {
            // Not allowed in XML 1.0 at all: dropped.
        } else if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, s.at(i + 1)));
            ++i;
        } else if (Cp1252::encodeChar(c) == '?' && c != u'?') {
            out += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

QString ConfigXmlNames::decodeText(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("&#34;"), QLatin1String("\""));
    s.replace(QLatin1String("&pos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.replace(QLatin1String("$lt;"), QLatin1String("<"));
    s.replace(QLatin1String("$gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&#36;"), QLatin1String("$"));
    return s;
}

} // namespace gw
