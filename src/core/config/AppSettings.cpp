/*
 * Holds the program's settings and moves them between the Settings struct and the preference
 * store, one group at a time. Reading and saving walk SettingsTable::visit, which pairs each table
 * entry with its field and its default. Each value then goes through the store accessor that
 * matches the field's type or the entry's kind. File paths and the quick start flag have readers
 * of their own. The defaults are rebuilt before each read because they depend on whether the
 * location is portable. Exporting a configuration saves every group first, and importing one
 * reloads every group after the store's transfer.
 */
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

// The defaults are built once m_languageId is set, and the fields start as a copy of them, so
// values are usable before any load.
AppSettings::AppSettings(ConfigEnvironment env, QString languageId)
    : PrefStore(std::move(env))
    , m_languageId(
          languageId.isEmpty() ? SettingsDefaults::windowsLanguageId(QLocale::system()) : std::move(languageId))
{
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    settings = m_defaults;
}

QString AppSettings::groupKey(SettingsGroup group) const
{
    const QString name = SettingsTable::groupSection(group);
    // A group without a section name maps to the program key itself; any other group becomes a
    // sub-key joined by a backslash.
    return name.isEmpty() ? ProgramKey : ProgramKey + QLatin1Char('\\') + name;
}

void AppSettings::load(SettingsGroup group)
{
    // The defaults depend on the location (the portable one keeps its data
    // beside the program).
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    readGroup(group);
    // The signal is sent even when the store could not be opened, because readGroup then leaves
    // the old values in place.
    Q_EMIT changed(group);
}

void AppSettings::loadAll()
{
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    for (const SettingsGroupInfo &g : SettingsTable::groups())
        readGroup(g.group);
    readGroup(SettingsGroup::QuickStart);
    // Listeners hear of the groups once every group holds its new values.
    for (const SettingsGroupInfo &g : SettingsTable::groups())
        Q_EMIT changed(g.group);
    Q_EMIT changed(SettingsGroup::QuickStart);
}

void AppSettings::readGroup(SettingsGroup group)
{
    // QuickStart and FilePaths have dedicated readers; the table walk below serves every other
    // group.
    if (group == SettingsGroup::QuickStart) {
        readQuickStart();
        return;
    }
    if (group == SettingsGroup::FilePaths) {
        readFilePaths();
        return;
    }
    const SettingsGroupInfo *g = SettingsTable::group(group);
    // A group missing from the table is left as it is.
    if (!g)
        return;
    const PrefGroup stored(*this, g->scope, groupKey(group), PrefGroup::Access::Read, kOperationRead);
    if (!stored)
        return; // the values keep what they held
    const QString section = QString::fromLatin1(g->name);
    // Entries of other groups are skipped, so each read walks the whole table. int and bool fields
    // are chosen at compile time, and the remaining fields are split at run time by the entry's
    // kind into path or plain text.
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, auto &field, const auto &def) {
            if (e.group != group)
                return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                field = stored.readInt(section, e.name, def);
            else if constexpr (std::is_same_v<T, bool>)
                field = stored.readBool(section, e.name, def);
            else if (e.kind == ValueKind::Path)
                field = stored.readPath(section, e.name, def);
            else
                field = stored.readString(section, e.name, def);
        });
    // The history length is capped after reading, so a stored 80 becomes 50, while smaller values
    // are kept.
    if (group == SettingsGroup::SearchHistory)
        settings.searchHistory.maxSearchHistory = std::min(settings.searchHistory.maxSearchHistory, 50);
}

void AppSettings::readQuickStart()
{
    const PrefGroup stored(*this, DataScope::PerUserRoam, QuickStartKey, PrefGroup::Access::Read, kOperationRead);
    // Without a readable quick start key the flag keeps its value; with one, a missing value reads
    // as false.
    if (stored)
        settings.loadQuickStart = stored.readBool(environment().programName, QuickStartValue, false);
}

void AppSettings::readFilePaths()
{
    {
        // The store group lives only in this block, so it is closed before the folders are created
        // below.
        const PrefGroup stored(
            *this, DataScope::PerUserRoam, groupKey(SettingsGroup::FilePaths), PrefGroup::Access::Read, kOperationRead);
        // An unreadable store returns before any path changes or any folder is created.
        if (!stored)
            return;
        const QString section = SettingsTable::groupSection(SettingsGroup::FilePaths);
        auto &f = settings.filePaths;
        const QString programFolder = environment().programFolder;

        // Environment references in the stored error path are expanded, and the path always ends
        // in a separator.
        f.errorPath = withTrailingSeparator(PrefPathCodec::expandEnvironment(
            stored.readPath(section, QStringLiteral("Error Path"), m_defaults.filePaths.errorPath)));

        // A blank data folder, or one that is the program's own folder, is
        // not a data folder.
        QString data
            = stored.readPath(section, QStringLiteral("Puzzle Files Dir"), m_defaults.filePaths.puzzleFilesDir);
        if (data.trimmed().isEmpty() || sameFolder(data, programFolder))
            data = m_defaults.filePaths.puzzleFilesDir;
        f.puzzleFilesDir = withTrailingSeparator(data);

        // The last-used folder defaults to the data folder just settled and falls back to it by
        // the same blank-or-program-folder rule. Unlike the data folder, it gets no trailing
        // separator added.
        QString last = stored.readPath(section, QStringLiteral("Last Puzzle Files Dir"), f.puzzleFilesDir);
        if (last.trimmed().isEmpty() || sameFolder(last, programFolder))
            last = f.puzzleFilesDir;
        f.lastPuzzleFilesDir = last;
        // The defaults for the last group and the two templates are file names inside the data
        // folder, which already ends in a separator.
        f.lastGroup
            = stored.readPath(section, QStringLiteral("Last Group"), f.puzzleFilesDir + QStringLiteral("Puzzles.gw3"));
        f.playableTemplateFile = stored.readPath(section, QStringLiteral("Playable HTML Template File"),
            f.puzzleFilesDir + QStringLiteral("PlayableHTML_Template.htm"));
        f.printableTemplateFile = stored.readPath(section, QStringLiteral("Printable HTML Template File"),
            f.puzzleFilesDir + QStringLiteral("PrintableHTML_Template.htm"));
    }
    // The error folder and the data folder are created, along with any missing parents, after each
    // successful read.
    QDir().mkpath(settings.filePaths.errorPath);
    QDir().mkpath(settings.filePaths.puzzleFilesDir);
}

void AppSettings::save(SettingsGroup group)
{
    saveGroup(group);
    Q_EMIT changed(group);
}

void AppSettings::saveAll()
{
    for (const SettingsGroupInfo &g : SettingsTable::groups())
        saveGroup(g.group);
    saveGroup(SettingsGroup::QuickStart);
    for (const SettingsGroupInfo &g : SettingsTable::groups())
        Q_EMIT changed(g.group);
    Q_EMIT changed(SettingsGroup::QuickStart);
}

void AppSettings::restoreDefaults()
{
    // reset starts as the defaults, so every field not copied back in the next lines loses its
    // current value.
    Settings reset = m_defaults;
    reset.program = settings.program;
    reset.misc.lastFiles = settings.misc.lastFiles;
    reset.filePaths.lastGroup = settings.filePaths.lastGroup;
    settings = reset;
    saveAll();
}

void AppSettings::saveQuickStart()
{
    PrefGroup stored(*this, DataScope::PerUserRoam, QuickStartKey, PrefGroup::Access::Write, kOperationSave);
    if (stored)
        stored.writeBool(environment().programName, QuickStartValue, settings.loadQuickStart);
}

void AppSettings::saveGroup(SettingsGroup group)
{
    if (group == SettingsGroup::QuickStart) {
        saveQuickStart();
        return;
    }
    const SettingsGroupInfo *g = SettingsTable::group(group);
    // AdvOptions is never written, and a group missing from the table is skipped as well.
    if (!g || group == SettingsGroup::AdvOptions)
        return;
    PrefGroup stored(*this, g->scope, groupKey(group), PrefGroup::Access::Write, kOperationSave);
    if (!stored)
        return;
    const QString section = QString::fromLatin1(g->name);
    // std::as_const hands the visitor const fields, so saving cannot change settings; read-only
    // entries are not written.
    SettingsTable::visit(std::as_const(settings), m_defaults, environment().programName,
        [&](const SettingEntry &e, const auto &field, const auto &) {
            if (e.group != group || e.readOnly)
                return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                stored.writeInt(section, e.name, field);
            else if constexpr (std::is_same_v<T, bool>)
                stored.writeBool(section, e.name, field);
            else if (e.kind == ValueKind::Path)
                stored.writePath(section, e.name, field);
            else
                stored.writeString(section, e.name, field);
        });
}

std::optional<QVariant> AppSettings::value(SettingsGroup group, const QString &name) const
{
    std::optional<QVariant> found;
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, const auto &field, const auto &) {
            // Names must match exactly, case included, unlike in storedKind; if several entries
            // match, the last one wins.
            if (e.group == group && e.name == name)
                found = QVariant::fromValue(field);
        });
    return found;
}

// Types a stored value for the configuration export. The quick start value is always Boolean.
// Otherwise the table entry of the group whose section matches decides. Failing that, any value in
// the quick start section is Boolean, and the last resort is the base class's answer.
PrefStore::ValueKind AppSettings::storedKind(const QString &section, const QString &name) const
{
    // In locations 1 and 2 the quick start value sits in the section of the
    // program key's own values.
    if (name.compare(QuickStartValue, Qt::CaseInsensitive) == 0
        && (section.compare(sectionForKey(QuickStartKey), Qt::CaseInsensitive) == 0
            || section.compare(environment().programName, Qt::CaseInsensitive) == 0))
        return ValueKind::Boolean;
    std::optional<SettingsGroup> group;
    for (const SettingsGroupInfo &g : SettingsTable::groups()) {
        // The Program group's section is named after the program, and every other group after its
        // table name.
        const QString groupSection
            = g.group == SettingsGroup::Program ? environment().programName : QString::fromLatin1(g.name);
        if (section.compare(groupSection, Qt::CaseInsensitive) == 0)
            group = g.group;
    }
    std::optional<ValueKind> kind;
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, const auto &, const auto &) {
            // When no section matched, group is empty and equals no entry's group, so no kind is
            // found.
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
    // Saving first makes the export hold the values currently in memory.
    saveAll();
    return PrefStore::exportConfiguration(file);
}

std::optional<ConfigMessage> AppSettings::importConfiguration(const QString &file)
{
    auto result = PrefStore::importConfiguration(file);
    // Every group is reloaded even when the import returned a message, so the fields follow
    // whatever the store now holds.
    loadAll();
    return result;
}

} // namespace gw
