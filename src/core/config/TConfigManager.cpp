/*
 * Reads and writes the program's settings group by group, driven by SettingsTable. Each group
 * opens its preference key through TConfigBase, reads or writes every entry of that group
 * according to the field's type and kind, then closes the key. m_defaults is rebuilt on every read
 * and supplies the fallback for any missing value. Group 3, the file paths, is read by hand
 * because its defaults depend on one another, and the quick-start flag lives under a key of its
 * own. Export saves everything first and import re-reads everything afterwards, so the file and
 * the in-memory settings agree.
 */
#include "TConfigManager.h"

#include "PrefPathCodec.h"
#include "SettingsDefaults.h"
#include "SettingsTable.h"

#include <QDir>
#include <QLocale>

#include <type_traits>

namespace gw {

namespace {

const QString kOperationRead = QStringLiteral("ConfigManager.ReadSettings");
const QString kOperationSave = QStringLiteral("ConfigManager.SaveSettings");

QString withTrailingSeparator(const QString &folder)
{
    // Converts to native separators and appends one unless the path is empty or already ends with
    // one, so "/data/gw" becomes "/data/gw/" on Unix.
    QString f = QDir::toNativeSeparators(folder);
    if (!f.isEmpty() && !f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

bool sameFolder(const QString &a, const QString &b)
{
    // Normalises separators and redundant parts such as a trailing separator before comparing, so
    // "/opt/gw/" and "/opt/gw" match; the comparison is case sensitive.
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

} // namespace

TConfigManager::TConfigManager(ConfigEnvironment env, QString languageId)
    : TConfigBase(std::move(env))
    , m_languageId(languageId.isEmpty() ? SettingsDefaults::windowsLanguageId(QLocale::system()) : languageId)
{
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    settings = m_defaults;
}

QString TConfigManager::groupKey(int group) const
{
    const QString name = SettingsTable::groupSection(group);
    // A group with an empty section name is stored directly under ProgramKey; any other group sits
    // in the subkey ProgramKey\<section>.
    return name.isEmpty() ? ProgramKey : ProgramKey + QLatin1Char('\\') + name;
}

void TConfigManager::ReadSettings(int group)
{
    // The defaults depend on the location (the portable one keeps its data
    // beside the program).
    m_defaults = SettingsDefaults::make(environment(), isPortable(), m_languageId);
    for (const SettingsGroup &g : SettingsTable::groups()) {
        // Group 0 means every group; any other number reads only that group, and a number with no
        // table entry reads nothing.
        if (group == 0 || group == g.number)
            readGroup(g.number);
    }
    // The quick-start flag is read only on a full read, from its own key with the program name as
    // section, and defaults to false.
    if (group == 0 && OpenPref(DataScope::PerUserRoam, QuickStartKey, kOperationRead)) {
        settings.loadQuickStart
            = GetPrefBooleanProc(environment().programName, QStringLiteral("Load Quick Start"), false);
        ClosePref();
    }
}

void TConfigManager::readGroup(int number)
{
    const SettingsGroup *g = SettingsTable::group(number);
    if (!g)
        return;
    // Group 3 goes to readFilePaths, because its defaults are derived from other values of the
    // same group.
    if (number == 3) {
        readFilePaths();
        return;
    }
    if (!OpenPref(g->scope, groupKey(number), kOperationRead))
        return; // the values keep what they held
    const QString section = QString::fromLatin1(g->name);
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, auto &field, const auto &def) {
            // visit walks every entry of the table, so entries of other groups are skipped here.
            // The field's type picks the getter at compile time, and string fields are split at
            // run time by the entry's kind.
            if (e.group != number)
                return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                field = GetPrefInteger(section, e.name, def);
            else if constexpr (std::is_same_v<T, bool>)
                field = GetPrefBooleanProc(section, e.name, def);
            else if (e.kind == ValueKind::Path)
                field = GetPrefPath(section, e.name, def);
            else
                field = GetPrefString(section, e.name, def);
        });
    ClosePref();
    // The search history limit is capped after reading, so a stored 80 becomes 50 while a stored
    // 20 stays.
    if (number == 18)
        settings.searchHistory.maxSearchHistory = std::min(settings.searchHistory.maxSearchHistory, 50);
}

void TConfigManager::readFilePaths()
{
    if (!OpenPref(DataScope::PerUserRoam, groupKey(3), kOperationRead))
        return;
    const QString section = SettingsTable::groupSection(3);
    auto &f = settings.filePaths;
    const QString programFolder = environment().programFolder;

    // Environment references in the error path are expanded and it gets a trailing separator;
    // unlike the data folder, it is not checked against the program folder.
    f.errorPath = withTrailingSeparator(PrefPathCodec::expandEnvironment(
        GetPrefPath(section, QStringLiteral("Error Path"), m_defaults.filePaths.errorPath)));

    // A blank data folder, or one that is the program's own folder, is not
    // a data folder.
    QString data = GetPrefPath(section, QStringLiteral("Puzzle Files Dir"), m_defaults.filePaths.puzzleFilesDir);
    if (data.trimmed().isEmpty() || sameFolder(data, programFolder))
        data = m_defaults.filePaths.puzzleFilesDir;
    f.puzzleFilesDir = withTrailingSeparator(data);

    // The last folder defaults to the data folder chosen just above, so the order of these reads
    // matters; no trailing separator is added here.
    QString last = GetPrefPath(section, QStringLiteral("Last Puzzle Files Dir"), f.puzzleFilesDir);
    if (last.trimmed().isEmpty() || sameFolder(last, programFolder))
        last = f.puzzleFilesDir;
    f.lastPuzzleFilesDir = last;
    // These defaults append file names directly, which relies on puzzleFilesDir having been given
    // its trailing separator above.
    f.lastGroup = GetPrefPath(section, QStringLiteral("Last Group"), f.puzzleFilesDir + QStringLiteral("Puzzles.gw3"));
    f.playableTemplateFile = GetPrefPath(section, QStringLiteral("Playable HTML Template File"),
        f.puzzleFilesDir + QStringLiteral("PlayableHTML_Template.htm"));
    f.printableTemplateFile = GetPrefPath(section, QStringLiteral("Printable HTML Template File"),
        f.puzzleFilesDir + QStringLiteral("PrintableHTML_Template.htm"));
    ClosePref();

    // Both folders are created after the key is closed if they are missing; a failure to create
    // them is not reported.
    QDir().mkpath(f.errorPath);
    QDir().mkpath(f.puzzleFilesDir);
}

void TConfigManager::SaveSettings(int group)
{
    for (const SettingsGroup &g : SettingsTable::groups()) {
        // Group 1 is never written back, even when it is asked for by number; group 0 saves every
        // other group.
        if (g.number != 1 && (group == 0 || group == g.number))
            saveGroup(g.number);
    }
    if (group == 0 && OpenPref(DataScope::PerUserRoam, QuickStartKey, kOperationSave)) {
        SetPrefBooleanProc(environment().programName, QStringLiteral("Load Quick Start"), settings.loadQuickStart);
        ClosePref();
    }
}

void TConfigManager::saveGroup(int number)
{
    const SettingsGroup *g = SettingsTable::group(number);
    if (!g || !OpenPref(g->scope, groupKey(number), kOperationSave))
        return;
    const QString section = QString::fromLatin1(g->name);
    SettingsTable::visit(std::as_const(settings), m_defaults, environment().programName,
        [&](const SettingEntry &e, const auto &field, const auto &) {
            // Entries marked read-only are loaded but never saved.
            if (e.group != number || e.readOnly)
                return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                SetPrefInteger(section, e.name, field);
            else if constexpr (std::is_same_v<T, bool>)
                SetPrefBooleanProc(section, e.name, field);
            else if (e.kind == ValueKind::Path)
                SetPrefPath(section, e.name, field);
            else
                SetPrefString(section, e.name, field);
        });
    ClosePref();
}

std::optional<QVariant> TConfigManager::value(int group, const QString &name) const
{
    // Matches the group number and the exact, case-sensitive name. No match leaves the result
    // empty, and if several entries match, the last one visited wins.
    std::optional<QVariant> found;
    SettingsTable::visit(
        settings, m_defaults, environment().programName, [&](const SettingEntry &e, const auto &field, const auto &) {
            if (e.group == group && e.name == name)
                found = QVariant::fromValue(field);
        });
    return found;
}

TConfigBase::ValueKind TConfigManager::storedKind(const QString &section, const QString &name) const
{
    // The section is mapped back to a group case-insensitively, with group 20 stored under the
    // program name. The value -1 matches no entry, so an unknown section falls through to the
    // later checks.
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
    // The quick-start key holds only a boolean; any other section is left to the base class.
    if (section.compare(sectionForKey(QuickStartKey), Qt::CaseInsensitive) == 0)
        return ValueKind::Boolean;
    return TConfigBase::storedKind(section, name);
}

std::optional<ConfigMessage> TConfigManager::ExportConfiguration(const QString &file)
{
    // Saves first so the exported file holds the current in-memory values.
    SaveSettings(0);
    return TConfigBase::ExportConfiguration(file);
}

std::optional<ConfigMessage> TConfigManager::ImportConfiguration(const QString &file)
{
    auto result = TConfigBase::ImportConfiguration(file);
    // Re-reads even when the import returned a message, so the settings follow whatever reached
    // the store; the import's result is still returned.
    ReadSettings(0);
    return result;
}

} // namespace gw
