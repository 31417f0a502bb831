#include "core/config/AppSettings.h"

#include "core/config/PrefPathCodec.h"
#include "core/config/SettingsDefaults.h"
#include "core/config/SettingsTable.h"

#include <QDir>
#include <QLocale>

#include <type_traits>

namespace gw {

namespace {

const QString kOperationRead = QStringLiteral("ConfigManager.ReadSettings");
const QString kOperationSave = QStringLiteral("ConfigManager.SaveSettings");

QString withTrailingSeparator(const QString &folder)
{
    QString f = QDir::toNativeSeparators(folder);
    if (!f.isEmpty() && !f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

} // namespace

AppSettings::AppSettings(ConfigEnvironment env, QString languageId)
    : PrefStore(std::move(env))
    , m_languageId(languageId.isEmpty() ? SettingsDefaults::windowsLanguageId(QLocale::system()) : languageId)
{
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    settings = m_defaults;
}

QString AppSettings::groupKey(int group) const
{
    const QString name = SettingsTable::groupSection(group);
    return name.isEmpty() ? ProgramKey : ProgramKey + QLatin1Char('\\') + name;
}

void AppSettings::load(int group)
{
    // The defaults depend on the location (the portable one keeps its data
    // beside the program).
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    for (const SettingsGroup &g : SettingsTable::groups()) {
        if (group == 0 || group == g.number)
            readGroup(g.number);
    }
    if (group == 0 && beginGroup(DataScope::PerUserRoam, QuickStartKey, kOperationRead)) {
        settings.loadQuickStart = readBool(environment().programName, QStringLiteral("Load Quick Start"), false);
        endGroup();
    }
}

void AppSettings::readGroup(int number)
{
    const SettingsGroup *g = SettingsTable::group(number);
    if (!g)
        return;
    if (number == 3) {
        readFilePaths();
        return;
    }
    if (!beginGroup(g->scope, groupKey(number), kOperationRead))
        return; // the values keep what they held
    const QString section = QString::fromLatin1(g->name);
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, auto &field, const auto &def) {
            if (e.group != number)
                return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                field = readInt(section, e.name, def);
            else if constexpr (std::is_same_v<T, bool>)
                field = readBool(section, e.name, def);
            else if (e.kind == ValueKind::Path)
                field = readPath(section, e.name, def);
            else
                field = readString(section, e.name, def);
        });
    endGroup();
    if (number == 18)
        settings.searchHistory.maxSearchHistory = std::min(settings.searchHistory.maxSearchHistory, 50);
}

void AppSettings::readFilePaths()
{
    if (!beginGroup(DataScope::PerUserRoam, groupKey(3), kOperationRead))
        return;
    const QString section = SettingsTable::groupSection(3);
    auto &f = settings.filePaths;
    const QString programFolder = environment().programFolder;

    f.errorPath = withTrailingSeparator(PrefPathCodec::expandEnvironment(
        readPath(section, QStringLiteral("Error Path"), m_defaults.filePaths.errorPath)));

    // A blank data folder, or one that is the program's own folder, is not
    // a data folder.
    QString data = readPath(section, QStringLiteral("Puzzle Files Dir"), m_defaults.filePaths.puzzleFilesDir);
    if (data.trimmed().isEmpty() || sameFolder(data, programFolder))
        data = m_defaults.filePaths.puzzleFilesDir;
    f.puzzleFilesDir = withTrailingSeparator(data);

    QString last = readPath(section, QStringLiteral("Last Puzzle Files Dir"), f.puzzleFilesDir);
    if (last.trimmed().isEmpty() || sameFolder(last, programFolder))
        last = f.puzzleFilesDir;
    f.lastPuzzleFilesDir = last;
    f.lastGroup = readPath(section, QStringLiteral("Last Group"), f.puzzleFilesDir + QStringLiteral("Puzzles.gw3"));
    f.playableTemplateFile = readPath(section, QStringLiteral("Playable HTML Template File"),
        f.puzzleFilesDir + QStringLiteral("PlayableHTML_Template.htm"));
    f.printableTemplateFile = readPath(section, QStringLiteral("Printable HTML Template File"),
        f.puzzleFilesDir + QStringLiteral("PrintableHTML_Template.htm"));
    endGroup();

    QDir().mkpath(f.errorPath);
    QDir().mkpath(f.puzzleFilesDir);
}

void AppSettings::save(int group)
{
    for (const SettingsGroup &g : SettingsTable::groups()) {
        if (g.number != 1 && (group == 0 || group == g.number))
            saveGroup(g.number);
    }
    if (group == 0 && beginGroup(DataScope::PerUserRoam, QuickStartKey, kOperationSave)) {
        writeBool(environment().programName, QStringLiteral("Load Quick Start"), settings.loadQuickStart);
        endGroup();
    }
}

void AppSettings::saveGroup(int number)
{
    const SettingsGroup *g = SettingsTable::group(number);
    if (!g || !beginGroup(g->scope, groupKey(number), kOperationSave))
        return;
    const QString section = QString::fromLatin1(g->name);
    SettingsTable::visit(std::as_const(settings), m_defaults, environment().programName,
        [&](const SettingEntry &e, const auto &field, const auto &) {
            if (e.group != number || e.readOnly)
                return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                writeInt(section, e.name, field);
            else if constexpr (std::is_same_v<T, bool>)
                writeBool(section, e.name, field);
            else if (e.kind == ValueKind::Path)
                writePath(section, e.name, field);
            else
                writeString(section, e.name, field);
        });
    endGroup();
}

std::optional<QVariant> AppSettings::value(int group, const QString &name) const
{
    std::optional<QVariant> found;
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, const auto &field, const auto &) {
            if (e.group == group && e.name == name)
                found = QVariant::fromValue(field);
        });
    return found;
}

PrefStore::ValueKind AppSettings::storedKind(const QString &section, const QString &name) const
{
    int group = -1;
    for (const SettingsGroup &g : SettingsTable::groups()) {
        const QString groupSection = g.number == 20 ? environment().programName : QString::fromLatin1(g.name);
        if (section.compare(groupSection, Qt::CaseInsensitive) == 0)
            group = g.number;
    }
    std::optional<ValueKind> kind;
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, const auto &, const auto &) {
            if (e.group == group && e.name.compare(name, Qt::CaseInsensitive) == 0)
                kind = e.kind;
        });
    if (kind)
        return *kind;
    if (section.compare(sectionForKey(QuickStartKey), Qt::CaseInsensitive) == 0)
        return ValueKind::Boolean;
    return PrefStore::storedKind(section, name);
}

std::optional<ConfigMessage> AppSettings::exportConfiguration(const QString &file)
{
    save(0);
    return PrefStore::exportConfiguration(file);
}

std::optional<ConfigMessage> AppSettings::importConfiguration(const QString &file)
{
    auto result = PrefStore::importConfiguration(file);
    load(0);
    return result;
}

} // namespace gw
