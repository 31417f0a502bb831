#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace gw {

// The character encoding a word list or thesaurus names for itself
// ("SET UTF-8" in a Hunspell .aff file, the first line of a MyThes .dat
// file): words go to the engine in it and come back from it.
class DictionaryEncoding
{
public:
    // UTF-8 and the ISO-8859 family are understood; an unknown name is
    // read as ISO-8859-1 so that every byte still means a character.
    explicit DictionaryEncoding(const QByteArray &name);

    bool isUtf8() const { return m_kind == Kind::Utf8; }
    // Nothing when a character has no byte form in the encoding.
    std::optional<QByteArray> encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;

    // The encoding named on the first line of a file ("UTF-8").
    static QByteArray firstLineOf(const QString &path);

private:
    enum class Kind { Utf8, Latin1, Other };
    Kind m_kind = Kind::Latin1;
    QByteArray m_name;
};

} // namespace gw
