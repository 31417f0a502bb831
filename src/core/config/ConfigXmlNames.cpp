/*
 * Turns setting names and value texts into the forms written in the configuration file and back,
 * by running the step tables through applySteps. encodeText adds character references for carriage
 * returns, pairs of surrogates and characters outside the code page, and drops other control
 * characters. isValidElementName tests an encoded name against the XML name rules.
 */
#include "core/config/ConfigXmlNames.h"

#include "core/text/Cp1252.h"

namespace gw {

namespace {

using Step = std::pair<const char *, const char *>;

// The replacements of an encoding, applied one after the other; decoding
// applies them the other way round, in the same order.
template <std::size_t N> QString applySteps(QString s, const Step (&steps)[N], bool forward)
{
    for (const auto &[plain, encoded] : steps) {
        if (forward)
            s.replace(QLatin1String(plain), QLatin1String(encoded));
        else
            s.replace(QLatin1String(encoded), QLatin1String(plain));
    }
    return s;
}

// With these steps, "a [b]" encodes to "a__0x5B_b_0x5D_", and decoding turns "_0x5B_" and "_0x5D_"
// back before any "_" becomes a blank, giving "a [b]" again.
const Step kNameSteps[] = {{"[", "_0x5B_"}, {"]", "_0x5D_"}, {"$", "_0x24_"}, {" ", "_"}};
const Step kTextSteps[]
    = {{"\"", "&#34;"}, {"'", "&pos;"}, {"&", "&amp;"}, {"<", "$lt;"}, {">", "$gt;"}, {"$", "&#36;"}};

} // namespace

QString ConfigXmlNames::encodeName(const QString &name) { return applySteps(name, kNameSteps, true); }

QString ConfigXmlNames::decodeName(const QString &name) { return applySteps(name, kNameSteps, false); }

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
    const QString s = applySteps(text, kTextSteps, true);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A reference keeps the carriage return, which the XML reader would otherwise fold into a
        // line end.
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

QString ConfigXmlNames::decodeText(const QString &text) { return applySteps(text, kTextSteps, false); }

} // namespace gw
