#include "core/config/IniFile.h"

#include "core/io/ReceivedFile.h"
#include "core/io/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

// Byte strings (UTF-8) without conversion; the template code is compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <vector>

namespace gw {

struct IniFile::Impl
{
    Impl()
        : ini(/*isUtf8*/ true, /*multiKey*/ false, /*multiLine*/ true)
    {
        ini.SetSpaces(false);
    }
    CSimpleIniA ini;
};

IniFile::IniFile()
    : d(std::make_unique<Impl>())
{
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile &&) noexcept = default;
IniFile &IniFile::operator=(IniFile &&) noexcept = default;

FileStatus IniFile::load(const QString &path)
{
    d = std::make_unique<Impl>();
    m_modified = false;
    if (!QFileInfo::exists(path))
        return {};
    const auto data = ReceivedFile::read(path, MaxFileBytes, QStringLiteral("settings file"));
    if (!data)
        return tl::unexpected(data.error());
    if (d->ini.LoadData(data->constData(), std::size_t(data->size())) < 0)
        return fileError(QStringLiteral("The settings file could not be parsed"));
    return {};
}

namespace {

// The library reads an unterminated "[section" line together with the
// lines after it as one section name. Such a name cannot be written back
// as it was read: it is left out of the listing and of the file.
bool writableName(const QByteArray &name) { return !name.contains('\n') && !name.contains('\r'); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Values the reader would not give back from a plain "name=value" line:
// surrounding blanks are trimmed, a line break ends the value, and "<<<"
// starts a block of lines.
bool needsBlock(const QByteArray &value)
{
    if (value.isEmpty())
        return false;
    return isSpace(value.front()) || isSpace(value.back()) || value.contains('\n') || value.contains('\r')
        || value.startsWith("<<<");
}

// The reader ends a block at the first line that equals its tag, ignoring
// letter case (ASCII) and trailing blanks: the tag is one no line of the
// value matches, so no text can end its value early. It is the first of
// "END_OF_TEXT", "END_OF_TEXT_2", "END_OF_TEXT_3", ... that no line takes,
// found in one pass over the lines: only a line spelling one of the tags
// can take it, and n lines take at most n of them, so the numbers up to
// n + 2 are enough to look at.
QByteArray blockTag(const QList<QByteArray> &lines)
{
    static constexpr QByteArrayView base("END_OF_TEXT");
    // taken[0]: the plain tag; taken[k] for k >= 2: "END_OF_TEXT_k".
    std::vector<bool> taken(std::size_t(lines.size()) + 3, false);
    for (const QByteArray &line : lines) {
        QByteArrayView text(line);
        while (!text.isEmpty() && isSpace(text.back()))
            text.chop(1);
        if (text.size() < base.size() || text.first(base.size()).compare(base, Qt::CaseInsensitive) != 0)
            continue;
        text = text.sliced(base.size());
        if (text.isEmpty()) {
            taken[0] = true;
            continue;
        }
        // "_" and a number as QByteArray::number writes it: no sign, no
        // leading zero.
        if (text.size() < 2 || text.size() > 10 || text.front() != '_' || text.at(1) == '0')
            continue;
        text = text.sliced(1);
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const qulonglong n = text.toULongLong();
        if (n >= 2 && n < taken.size())
            taken[std::size_t(n)] = true;
    }
    if (!taken[0])
        return base.toByteArray();
    std::size_t n = 2;
    while (taken[n])
        ++n;
    return base.toByteArray() + '_' + QByteArray::number(qulonglong(n));
}

void writeComment(QByteArray &out, const char *comment)
{
    if (!comment)
        return;
    QByteArray text(comment);
    text.replace("\r\n", "\n");
    out += '\n';
    out += text;
    out += '\n';
}

} // namespace

FileStatus IniFile::save(const QString &path) const
{
    // Written here rather than by the library's own writer, which ends
    // every block of lines with the same tag whatever the value holds.
    // The file stays in the library's format and reads back as it was.
    QByteArray out;
    CSimpleIniA::TNamesDepend sections;
    d->ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    // Values before any section header belong to the unnamed section: it
    // comes first, or its values would join the section above them.
    sections.sort(
        [](const CSimpleIniA::Entry &a, const CSimpleIniA::Entry &b) { return *a.pItem == 0 && *b.pItem != 0; });
    bool first = true;
    for (const auto &section : sections) {
        if (!writableName(section.pItem))
            continue;
        // An unnamed section without values has nothing to write.
        if (*section.pItem == 0 && names(QString()).isEmpty())
            continue;
        if (!first)
            out += '\n';
        first = false;
        writeComment(out, section.pComment);
        if (*section.pItem) {
            out += '[';
            out += section.pItem;
            out += "]\n";
        }
        CSimpleIniA::TNamesDepend keys;
        d->ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto &key : keys) {
            if (!writableName(key.pItem))
                continue;
            CSimpleIniA::TNamesDepend values;
            d->ini.GetAllValues(section.pItem, key.pItem, values);
            for (const auto &v : values) {
                writeComment(out, v.pComment);
                out += key.pItem;
                out += '=';
                QByteArray value(v.pItem);
                if (!needsBlock(value)) {
                    out += value;
                    out += '\n';
                    continue;
                }
                value.replace("\r\n", "\n");
                value.replace('\r', '\n');
                const QByteArray tag = blockTag(value.split('\n'));
                out += "<<<" + tag + '\n' + value + '\n' + tag + '\n';
            }
        }
    }
    // The reader drops a byte-order mark at the very start of the file; one
    // that begins a name of the unnamed section stays part of the name.
    if (out.startsWith("\xEF\xBB\xBF"))
        out.prepend('\n');
    // What is written can be read again.
    if (out.size() > MaxFileBytes)
        return fileError(QStringLiteral("The settings would make \"%1\" larger than %2, the most a settings file may "
                                        "hold.")
                             .arg(QDir::toNativeSeparators(path), ReceivedFile::sizeText(MaxFileBytes)));
    return WholeFileWriter::write(path, out);
}

bool IniFile::hasValue(const QString &section, const QString &name) const { return value(section, name).has_value(); }

std::optional<QString> IniFile::value(const QString &section, const QString &name) const
{
    const char *v = d->ini.GetValue(section.toUtf8().constData(), name.toUtf8().constData(), nullptr);
    if (!v)
        return std::nullopt;
    return QString::fromUtf8(v);
}

bool IniFile::setValue(const QString &section, const QString &name, const QString &text)
{
    if (!isValidSectionName(section) || !isValidValueName(name))
        return false;
    const auto old = value(section, name);
    if (old && *old == text)
        return false;
    d->ini.SetValue(section.toUtf8().constData(), name.toUtf8().constData(), text.toUtf8().constData());
    m_modified = true;
    return true;
}

QStringList IniFile::sections() const
{
    CSimpleIniA::TNamesDepend list;
    d->ini.GetAllSections(list);
    list.sort(CSimpleIniA::Entry::LoadOrder());
    // As the file is written: the unnamed section first (its values have no
    // header to stay under), and only when it lists values (an empty "[]"
    // line is not written at all).
    list.sort([](const CSimpleIniA::Entry &a, const CSimpleIniA::Entry &b) { return *a.pItem == 0 && *b.pItem != 0; });
    QStringList out;
    for (const auto &entry : list) {
        if (*entry.pItem == 0 && names(QString()).isEmpty())
            continue;
        if (const auto name = lookupName(entry.pItem))
            out.append(*name);
    }
    return out;
}

QStringList IniFile::names(const QString &section) const
{
    CSimpleIniA::TNamesDepend list;
    d->ini.GetAllKeys(section.toUtf8().constData(), list);
    list.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto &entry : list) {
        if (const auto name = lookupName(entry.pItem))
            out.append(*name);
    }
    return out;
}

std::optional<QString> IniFile::lookupName(const char *stored)
{
    // Names are looked up by their UTF-8 bytes: a name that is not valid
    // UTF-8, or that starts with a byte-order mark (which decoding drops),
    // would be listed under a name that finds nothing. Such names stay in
    // the file but are not listed; nor are the names no file can hold.
    const QByteArray bytes(stored);
    const QString name = QString::fromUtf8(bytes);
    if (name.toUtf8() != bytes || !writableName(bytes))
        return std::nullopt;
    return name;
}

namespace {
bool hasLineBreakOrNul(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\0'; });
}
} // namespace

bool IniFile::isValidSectionName(const QString &section)
{
    // A "]" would end the section header early; blanks around the name are
    // lost when the file is read back.
    return !section.contains(QLatin1Char(']')) && !hasLineBreakOrNul(section) && section.trimmed() == section;
}

bool IniFile::isValidValueName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed == name && !name.contains(QLatin1Char('=')) && !hasLineBreakOrNul(name)
        && !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';'))
        && !name.startsWith(QLatin1Char('#'));
}

} // namespace gw
