#pragma once

#include <QString>

namespace gw {

// The encodings of the configuration file: element names built from setting
// names, and the text of string values.
class ConfigXmlNames
{
public:
    // "[" -> "_0x5B_", "]" -> "_0x5D_", "$" -> "_0x24_", blank -> "_".
    static QString encodeName(const QString &name);
    static QString decodeName(const QString &name);
    // Whether the encoded name is a valid XML element name.
    static bool isValidElementName(const QString &name);

    // The string encoding of value texts, each step applied to the result of
    // the one before: '"' -> "&#34;", "'" -> "&pos;", "&" -> "&amp;",
    // "<" -> "$lt;", ">" -> "$gt;", "$" -> "&#36;". Characters that the
    // file's code page cannot hold, and carriage returns, are then written as
    // character references.
    static QString encodeText(const QString &text);
    // The inverse, applied to text the XML reader has already resolved.
    static QString decodeText(const QString &text);
};

} // namespace gw
