#include "core/config/IniFile.h"

#include "core/io/WholeFileWriter.h"
#include <QFile>

// Byte strings (UTF-8) without conversion; the template code is compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>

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
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.errorString());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileError(file.errorString());
    if (d->ini.LoadData(data.constData(), std::size_t(data.size())) < 0)
        return fileError(QStringLiteral("The settings file could not be parsed"));
    return {};
}

FileStatus IniFile::save(const QString &path) const
{
    std::string data;
    if (d->ini.Save(data) < 0)
        return fileError(QStringLiteral("The settings could not be written"));
    return WholeFileWriter::write(path, QByteArrayView(data.data(), qsizetype(data.size())));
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
    QStringList out;
    for (const auto &entry : list)
        out.append(QString::fromUtf8(entry.pItem));
    return out;
}

QStringList IniFile::names(const QString &section) const
{
    CSimpleIniA::TNamesDepend list;
    d->ini.GetAllKeys(section.toUtf8().constData(), list);
    list.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto &entry : list)
        out.append(QString::fromUtf8(entry.pItem));
    return out;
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
