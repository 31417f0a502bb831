/*
 * Implements the settings store: it reads the location choice, maps keys to INI files and
 * sections, and lets a PrefGroup load the right layers, read typed values from their text and
 * write changes back on close. A store tracks its one open group in m_openGroup. Opening another
 * group closes that one first, which saves its changes before the new group loads its files.
 * Integers, booleans, bytes and paths are all stored as text and parsed on read. Window positions
 * and control layouts are binary values built on the same group calls, and exportSources describes
 * the same files for the configuration transfer.
 */
#include "core/config/PrefStore.h"

#include "core/config/ConfigExport.h"
#include "core/config/ConfigImport.h"
#include "core/io/ReceivedFile.h"
#include "core/program/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <array>
#include <cctype>

namespace gw {

const QString PrefStore::ProgramKey = QStringLiteral("Software\\Quillborne Software Solutions\\Gridwright 5");
const QString PrefStore::QuickStartKey
    = QStringLiteral("Software\\Quillborne Software Solutions\\Quick Start Guide\\Gridwright");
const QString PrefStore::QuickStartValue = QStringLiteral("Load Quick Start");

namespace {

// Stripped from keys outside the program key to form their section.
const QString kSoftware = QStringLiteral("Software\\");
// Used both as the tail of the window key and as the section name passed to the group.
const QString kWindowsSection = QStringLiteral("$Temp\\Windows");
const QString kLayoutValue = QStringLiteral("State");
// Appended to the roaming or common app-data folder to give the user and machine layer files.
const QString kLayerFile = QStringLiteral("/Quillborne Software Solutions/Gridwright 5.ini");
// The folder below the scope's base folder in location 1.
const QString kFileFolder = QStringLiteral("/Quillborne Software/Gridwright 5/");

// A decimal number (a "0x" prefix gives hexadecimal), cut to 32 bits as the
// registry's DWORD values are; nothing when the text is not a number.
std::optional<int> parseInteger(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    // Examples: " 0x1F" gives 31; "4294967295" and "-1" both give -1 after the cut to 32 bits; "",
    // "0x" and "12abc" give nothing, because toLongLong fails on them.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<int>(static_cast<quint32>(static_cast<quint64>(v)));
}

bool sameInteger(const QString &a, const QString &b) { return parseInteger(a) == parseInteger(b); }

bool sameText(const QString &a, const QString &b) { return a == b; }

bool sameBoolean(const QString &a, const QString &b)
{
    const auto x = parseInteger(a);
    const auto y = parseInteger(b);
    // A text that is not a number never counts as the same, so a write over it goes ahead.
    return x && y && ((*x != 0) == (*y != 0));
}

bool sameBinary(const QString &a, const QString &b)
{
    // fromHex ignores letter case, so "0aff" and "0AFF" compare equal. fromHex also skips stray
    // characters, and the length check stops texts that decode alike only for that reason from
    // counting as equal.
    return QByteArray::fromHex(a.toLatin1()) == QByteArray::fromHex(b.toLatin1()) && a.size() == b.size();
}

std::optional<QByteArray> parseHex(const QString &text)
{
    const QString t = text.trimmed();
    // An odd length or any non-hex character makes the value unreadable rather than partly
    // decoded. An empty text gives an empty array, which still counts as present.
    if (t.size() % 2 != 0)
        return std::nullopt;
    for (const QChar c : t) {
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127)
            return std::nullopt;
    }
    return QByteArray::fromHex(t.toLatin1());
}

} // namespace

ConfigEnvironment ConfigEnvironment::fromSystem()
{
    ConfigEnvironment env;
    env.executableFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    env.programFolder = InstallLayout::programFolderFor(env.executableFolder);
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // An empty base name keeps the default exe name.
    if (!exe.isEmpty())
        env.exeName = exe;
    env.folders = StandardFolders::fromSystem(env.programFolder);
    env.exeDrive = QStorageInfo(env.programFolder).rootPath();
    // When the storage root of the program folder is unknown, "/" is used, so [ExeDrive] always
    // has a root to stand for.
    if (env.exeDrive.isEmpty())
        env.exeDrive = QStringLiteral("/");
    return env;
}

PrefStore::PrefStore(ConfigEnvironment env)
    : m_env(std::move(env))
    , m_paths(m_env.folders, m_env.exeDrive, false)
{
    readLocation();
}

PrefStore::~PrefStore() = default;

void PrefStore::readLocation()
{
    // Reset first, so rereading with a missing file, a missing value or an out-of-range number
    // falls back to 0. Only 0..3 is ever stored, so locationName can index its table directly.
    m_location = 0;
    IniFile prefs;
    if (prefs.load(m_env.programFolder + QStringLiteral("/PrefLocation.ini"))) {
        const auto value = prefs.value(QStringLiteral("Preferences"), QStringLiteral("Location"));
        const auto n = value ? parseInteger(*value) : std::nullopt;
        if (n && *n >= 0 && *n <= 3)
            m_location = *n;
    }
    // Rebuilt so that portability follows the location just read.
    m_paths = PrefPathCodec(m_env.folders, m_env.exeDrive, isPortable());
}

QString PrefStore::locationName() const
{
    static const char *const names[] = {"Registry", "File", "On USB", "Registry Classic"};
    return QString::fromLatin1(names[m_location]);
}

QString PrefStore::scopeName(DataScope scope)
{
    switch (scope) {
    case DataScope::PerUserNonRoam:
        return QStringLiteral("cfgPerUserNonRoam");
    case DataScope::PerMachine:
        return QStringLiteral("cfgPerMachine");
    // PerUserRoam, and any other value, maps to the roaming name.
    default:
        return QStringLiteral("cfgPerUserRoam");
    }
}

QString PrefStore::userLayerPath() const { return m_env.folders.roamingAppData + kLayerFile; }

QString PrefStore::machineLayerPath() const { return m_env.folders.commonAppData + kLayerFile; }

QString PrefStore::iniFileFor(DataScope scope, const QString &key) const
{
    switch (m_location) {
    // Location 1: the scope picks the base folder and the key is ignored. For example,
    // PerUserNonRoam gives localAppData + kFileFolder + exeName + ".ini".
    case 1: {
        const QString &base = scope == DataScope::PerUserNonRoam ? m_env.folders.localAppData
            : scope == DataScope::PerMachine                     ? m_env.folders.commonAppData
                                                                 : m_env.folders.roamingAppData;
        return base + kFileFolder + m_env.exeName + QStringLiteral(".ini");
    }
    // Location 2: every scope shares the file beside the program, except the quick start key
    // (matched ignoring case), which has a file of its own.
    case 2:
        if (key.compare(QuickStartKey, Qt::CaseInsensitive) == 0)
            return m_env.programFolder + QStringLiteral("/ZeRurod.ini");
        return m_env.programFolder + QLatin1Char('/') + m_env.exeName + QStringLiteral(".ini");
    // Locations 0 and 3: the user layer file. open() chooses location 0's machine layer itself.
    default:
        return userLayerPath();
    }
}

QString PrefStore::locationPath(DataScope scope) const
{
    return QDir::toNativeSeparators(iniFileFor(scope, ProgramKey));
}

QString PrefStore::sectionForKey(const QString &key) const
{
    QString k = key;
    // One trailing backslash is removed at a time, and the loop stops at a doubled one: a key
    // ending in one backslash loses it, while a key ending in two keeps both.
    while (k.endsWith(QLatin1Char('\\')) && !k.endsWith(QLatin1String("\\\\")))
        k.chop(1);
    // Matching ignores case. The program key itself gives the program name, or "Main Program
    // Settings" when that is empty; the program key + "\$Temp\Windows" gives "$Temp\Windows";
    // "Software\Other\Key" gives "Other\Key".
    if (k.compare(ProgramKey, Qt::CaseInsensitive) == 0)
        return m_env.programName.isEmpty() ? QStringLiteral("Main Program Settings") : m_env.programName;
    if (k.startsWith(ProgramKey + QLatin1Char('\\'), Qt::CaseInsensitive))
        return k.mid(ProgramKey.size() + 1);
    if (k.startsWith(kSoftware, Qt::CaseInsensitive))
        return k.mid(kSoftware.size());
    return k;
}

void PrefStore::report(const QString &caption, const QString &text)
{
    // Without a sink, messages are dropped.
    if (m_sink)
        m_sink({caption, text});
}

PrefGroup::PrefGroup(PrefStore &store, DataScope scope, const QString &key, Access access, const QString &operation)
    : m_store(store)
{
    // Closing the previous group saves its changes before this one loads its files, so the new
    // group sees them.
    if (m_store.m_openGroup)
        m_store.m_openGroup->close();
    // Kept for close's error message, e.g. "ConfigBase.OpenPref cfgPerUserRoam <key>".
    m_operation = (operation.isEmpty() ? QStringLiteral("ConfigBase.OpenPref") : operation) + QLatin1Char(' ')
        + PrefStore::scopeName(scope) + QLatin1Char(' ') + key;
    m_keySection = m_store.sectionForKey(key);
    m_open = open(scope, key, access);
    // A group that failed to open is not recorded, and its close() does nothing.
    if (m_open)
        m_store.m_openGroup = this;
}

PrefGroup::~PrefGroup() { close(); }

bool PrefGroup::open(DataScope scope, const QString &key, Access access)
{
    const ConfigEnvironment &env = m_store.environment();
    // Drops any layer already loaded so a failed group holds no files, reports the location, scope
    // and key, and returns false as open's result.
    const auto fail = [&](const QString &error) {
        m_write.reset();
        m_fallback.reset();
        m_store.report(env.exeName + QStringLiteral(" OpenPref Error"),
            QStringLiteral("OpenPref Error: Unable to open Preferences.\r\n\r\nPrefLocation: ") + m_store.locationName()
                + QStringLiteral("\r\ncfgDataScope: ") + PrefStore::scopeName(scope) + QStringLiteral("\r\nKey: ") + key
                + QStringLiteral("\r\n\r\n") + error);
        return false;
    };
    // A missing file loads as empty; any other load failure, such as a file refused as too large
    // or not regular, becomes an error.
    const auto load = [](const QString &path) -> FileResult<Layer> {
        Layer layer{path, IniFile()};
        if (auto ok = layer.ini.load(path); !ok)
            return tl::unexpected(ok.error());
        return layer;
    };

    // Location 0 neither uses iniFileFor nor creates folders here; close() makes the folder when
    // it saves.
    if (m_store.location() == 0) {
        const QString machine = m_store.machineLayerPath();
        // A per-machine group writes the machine layer only when that file, or the folder it would
        // go in, is writable, and then it has no fallback. Otherwise values go to the user layer
        // and the machine layer is only read.
        if (scope == DataScope::PerMachine && PrefStore::isLayerWritable(machine)) {
            auto layer = load(machine);
            if (!layer)
                return fail(layer.error().message);
            m_write = std::move(*layer);
        } else {
            auto user = load(m_store.userLayerPath());
            if (!user)
                return fail(user.error().message);
            m_write = std::move(*user);
            // An unreadable machine layer only means there are no machine
            // values.
            if (auto layer = load(machine))
                m_fallback = std::move(*layer);
        }
        return true;
    }
    // Locations 1, 2 and 3 use a single file and no fallback; in location 3 that file is the user
    // layer.
    const QString path = m_store.iniFileFor(scope, key);
    // Only a group opened for writing makes its folder; a missing folder
    // reads as an empty group.
    if (access == Access::Write && m_store.location() == 1 && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("Could not create the folder ") + QFileInfo(path).absolutePath());
    auto layer = load(path);
    if (!layer)
        return fail(layer.error().message);
    m_write = std::move(*layer);
    return true;
}

bool PrefStore::isLayerWritable(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.isWritable();
    // The nearest folder that exists must let us create the file below it.
    QFileInfo dir(file.absolutePath());
    // Example: for a file below missing folders "a/b" under an existing folder, the walk climbs to
    // that existing folder and tests it; it stops at the root if nothing on the way exists.
    while (!dir.exists() && !dir.isRoot())
        dir = QFileInfo(dir.absolutePath());
    return dir.isDir() && dir.isWritable();
}

bool PrefGroup::close(bool reportErrors)
{
    // Already closed: returns whether the earlier close saved, so closing twice gives the same
    // answer.
    if (!m_open)
        return m_closeError.isEmpty();
    m_open = false;
    // Cleared only when this is the recorded group, so closing a stale group leaves a newer one
    // registered.
    if (m_store.m_openGroup == this)
        m_store.m_openGroup = nullptr;
    bool ok = true;
    if (m_write && m_write->ini.isModified()) {
        // The result of mkpath is ignored; a folder that cannot be made shows up as the save
        // error.
        QDir().mkpath(QFileInfo(m_write->path).absolutePath());
        if (auto saved = m_write->ini.save(m_write->path); !saved) {
            // Kept for closeError() even when reporting is off.
            m_closeError = saved.error().message;
            if (reportErrors)
                m_store.report(m_store.environment().exeName + QStringLiteral(" Error: ClosePref"),
                    QStringLiteral("ClosePref: ") + saved.error().message + QStringLiteral("\r\n") + m_operation);
            ok = false;
        }
    }
    // The layers are dropped even after a failed save, so those changes are lost.
    m_write.reset();
    m_fallback.reset();
    return ok;
}

QString PrefGroup::sectionFor(const QString &section) const
{
    // In locations 0 and 3 the section argument is ignored in favour of the key's section; in 1
    // and 2 an empty section means the program name's section.
    if (m_store.location() == 0 || m_store.location() == 3)
        return m_keySection;
    return section.isEmpty() ? m_store.environment().programName : section;
}

std::optional<QString> PrefGroup::readRaw(const QString &section, const QString &name) const
{
    if (!m_open)
        return std::nullopt;
    const QString s = sectionFor(section);
    // A value longer than MaxValueLength counts as missing, so when the user's value is too long,
    // the fallback's value or the default shows through.
    const auto usable
        = [](std::optional<QString> v) { return v && v->size() > PrefStore::MaxValueLength ? std::nullopt : v; };
    // The write layer wins; the machine fallback is read only when the write layer has no usable
    // value.
    if (m_write) {
        if (auto v = usable(m_write->ini.value(s, name)))
            return v;
    }
    if (m_fallback)
        return usable(m_fallback->ini.value(s, name));
    return std::nullopt;
}

QString PrefStore::valueTooLongMessage(const QString &name, qsizetype length)
{
    return QStringLiteral("The setting \"%1\" is too long: it holds %2 characters, and a setting may hold at most %3.")
        .arg(name, ReceivedFile::groupedNumber(length), ReceivedFile::groupedNumber(MaxValueLength));
}

void PrefStore::reportValueError(const QString &operation, const QString &text, bool isWrite)
{
    // Write errors are prefixed with the operation; read errors show the text alone.
    report(m_env.exeName + QStringLiteral(" Error: ") + operation,
        isWrite ? operation + QStringLiteral(": ") + text : text);
}

void PrefGroup::writeRaw(const QString &section, const QString &name, const QString &text,
    bool (*sameValue)(const QString &, const QString &), const QString &operation)
{
    // The checks run in this order, and each failure is reported and drops the write: no open
    // group, then a name that would break the file, then a text that is too long.
    if (!m_open || !m_write) {
        m_store.reportValueError(operation, QStringLiteral("No settings group is open"), true);
        return;
    }
    const QString s = sectionFor(section);
    if (!IniFile::isValidSectionName(s) || !IniFile::isValidValueName(name)) {
        m_store.reportValueError(operation, QStringLiteral("Invalid value name \"%1\"").arg(name), true);
        return;
    }
    if (text.size() > PrefStore::MaxValueLength) {
        m_store.reportValueError(operation, PrefStore::valueTooLongMessage(name, text.size()), true);
        return;
    }
    // Only when the user layer has no value of its own: if the machine layer's text means the
    // same, e.g. "1" for writeBool(true) or "0x1" for writeInt(1), nothing is written, so the user
    // layer gains no copies of machine values. An existing user value is always overwritten.
    if (m_fallback && !m_write->ini.hasValue(s, name)) {
        // A value the machine layer already holds is not copied into the
        // user layer.
        const auto machine = m_fallback->ini.value(s, name);
        if (machine && sameValue(*machine, text))
            return;
    }
    m_write->ini.setValue(s, name, text);
}

int PrefGroup::readInt(const QString &section, const QString &name, int def) const
{
    const auto raw = readRaw(section, name);
    // A missing or non-numeric text gives def.
    const auto n = raw ? parseInteger(*raw) : std::nullopt;
    return n.value_or(def);
}

void PrefGroup::writeInt(const QString &section, const QString &name, int value)
{
    writeRaw(section, name, QString::number(value), sameInteger, QStringLiteral("SetPrefInteger"));
}

QString PrefGroup::readString(const QString &section, const QString &name, const QString &def) const
{
    return readRaw(section, name).value_or(def);
}

void PrefGroup::writeString(const QString &section, const QString &name, const QString &value)
{
    writeRaw(section, name, value, sameText, QStringLiteral("SetPrefString"));
}

bool PrefGroup::readBool(const QString &section, const QString &name, bool def) const
{
    const auto raw = readRaw(section, name);
    const auto n = raw ? parseInteger(*raw) : std::nullopt;
    // Any nonzero number is true, e.g. "7" or "0x1"; a non-number gives def, not false.
    return n ? *n != 0 : def;
}

void PrefGroup::writeBool(const QString &section, const QString &name, bool value)
{
    writeRaw(section, name, value ? QStringLiteral("1") : QStringLiteral("0"), sameBoolean,
        QStringLiteral("SetPrefBooleanProc"));
}

std::optional<QByteArray> PrefGroup::readBytes(const QString &section, const QString &name) const
{
    const auto raw = readRaw(section, name);
    return raw ? parseHex(*raw) : std::nullopt;
}

int PrefGroup::readBinary(const QString &section, const QString &name, std::span<std::uint8_t> buffer) const
{
    const auto bytes = readBytes(section, name);
    if (!bytes)
        return -1;
    // A value too long for the buffer is reported and leaves the buffer untouched; an empty value
    // returns 0.
    if (std::size_t(bytes->size()) > buffer.size()) {
        m_store.reportValueError(
            QStringLiteral("GetPrefBinaryProc"), QStringLiteral("Buffer overflow: GetPrefBinary_File"), false);
        return -1;
    }
    std::copy(bytes->begin(), bytes->end(), buffer.begin());
    return int(bytes->size());
}

void PrefGroup::writeBinary(const QString &section, const QString &name, std::span<const std::uint8_t> data)
{
    // Stored as upper-case hex, two characters per byte: {0x0A, 0xFF} becomes "0AFF".
    const QByteArray bytes(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
    writeRaw(
        section, name, QString::fromLatin1(bytes.toHex().toUpper()), sameBinary, QStringLiteral("SetPrefBinaryProc"));
}

QString PrefGroup::readPath(const QString &section, const QString &name, const QString &def) const
{
    const auto raw = readRaw(section, name);
    // Placeholders in the stored text are expanded; a missing value gives def without expansion.
    return raw ? m_store.pathCodec().decode(*raw) : def;
}

void PrefGroup::writePath(const QString &section, const QString &name, const QString &value)
{
    // Encoded first, so the machine-layer check compares the placeholder form as plain text.
    writeString(section, name, m_store.pathCodec().encode(value));
}

std::optional<StoredFormPos> PrefStore::loadFormPos(const QString &formName)
{
    // Opening this group closes any group of the store that was still open.
    const PrefGroup group(*this, DataScope::PerUserNonRoam, ProgramKey + QLatin1Char('\\') + kWindowsSection,
        PrefGroup::Access::Read, QStringLiteral("ConfigBase.AdjustFormPos"));
    if (!group)
        return std::nullopt;
    std::array<std::uint8_t, StoredFormPos::Size> buffer{};
    const int n = group.readBinary(kWindowsSection, m_env.exeName + QLatin1Char('_') + formName, buffer);
    // Only a value of exactly StoredFormPos::Size bytes is used: a longer one fails, with a
    // report, inside readBinary, and a shorter one is dropped here.
    if (n != StoredFormPos::Size)
        return std::nullopt;
    return StoredFormPos::decode(QByteArray(reinterpret_cast<const char *>(buffer.data()), n));
}

void PrefStore::saveFormPos(const QString &formName, const StoredFormPos &pos)
{
    PrefGroup group(*this, DataScope::PerUserNonRoam, ProgramKey + QLatin1Char('\\') + kWindowsSection,
        PrefGroup::Access::Write, QStringLiteral("ConfigBase.SaveFormPos"));
    if (!group)
        return;
    const QByteArray bytes = pos.encode();
    group.writeBinary(kWindowsSection, m_env.exeName + QLatin1Char('_') + formName,
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
}

namespace {
QString layoutSection(PrefStore::LayoutKind kind, const QString &name)
{
    // Example: Toolbars with the name "Main" gives "$Temp\Toolbars6\Main"; the same text serves as
    // the key's tail and as the section.
    return (kind == PrefStore::LayoutKind::Toolbars ? QStringLiteral("$Temp\\Toolbars6\\")
                                                    : QStringLiteral("$Temp\\Grids\\"))
        + name;
}
} // namespace

QByteArray PrefStore::loadLayout(LayoutKind kind, const QString &name, const QString &operation)
{
    const QString section = layoutSection(kind, name);
    const PrefGroup group(
        *this, DataScope::PerUserRoam, ProgramKey + QLatin1Char('\\') + section, PrefGroup::Access::Read, operation);
    // A group that failed to open reads nothing, so an empty array comes back then too.
    return group.readBytes(section, kLayoutValue).value_or(QByteArray());
}

void PrefStore::saveLayout(LayoutKind kind, const QString &name, const QByteArray &state, const QString &operation)
{
    const QString section = layoutSection(kind, name);
    PrefGroup group(
        *this, DataScope::PerUserRoam, ProgramKey + QLatin1Char('\\') + section, PrefGroup::Access::Write, operation);
    // Nothing is written when the group did not open; that failure has already been reported.
    if (group)
        group.writeBinary(section, kLayoutValue,
            std::span(reinterpret_cast<const std::uint8_t *>(state.constData()), std::size_t(state.size())));
}

FormPlacement::Result PrefStore::adjustFormPos(const QString &formName, const FormPlacement::Input &input)
{
    // The stored position, or nothing, is handed to FormPlacement.
    return FormPlacement::place(input, loadFormPos(formName));
}

PrefStore::ValueKind PrefStore::storedKind(const QString &section, const QString &) const
{
    // Matched by prefix, ignoring case; the value name is not consulted.
    static const char *const binarySections[] = {"$Temp\\Windows", "$Temp\\Toolbars6", "$Temp\\Grids"};
    for (const char *prefix : binarySections) {
        if (section.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return ValueKind::Binary;
    }
    return ValueKind::String;
}

PrefStore::ExportSources PrefStore::exportSources() const
{
    ExportSources sources;
    switch (m_location) {
    // Location 1: the roaming file comes before the non-roaming one, so its values win; the quick
    // start value comes from the roaming file, in the program name's section.
    case 1:
        sources.user.programFiles
            = {iniFileFor(DataScope::PerUserRoam, ProgramKey), iniFileFor(DataScope::PerUserNonRoam, ProgramKey)};
        sources.user.quickStartFile = iniFileFor(DataScope::PerUserRoam, QuickStartKey);
        sources.machine.programFiles = {iniFileFor(DataScope::PerMachine, ProgramKey)};
        sources.machine.quickStartFile = iniFileFor(DataScope::PerMachine, QuickStartKey);
        sources.quickStartSection = m_env.programName;
        break;
    case 2:
        // One file for every scope; the quick start key has a file of its
        // own.
        sources.user.programFiles = {iniFileFor(DataScope::PerUserRoam, ProgramKey)};
        sources.user.quickStartFile = iniFileFor(DataScope::PerUserRoam, QuickStartKey);
        // No machine source is filled in for this location.
        sources.quickStartSection = m_env.programName;
        break;
    // Locations 0 and 3: each scope's layer file serves both the program key and the quick start
    // key, and both list the machine layer; the quick start section comes from sectionForKey.
    default:
        sources.user = {{userLayerPath()}, userLayerPath()};
        sources.machine = {{machineLayerPath()}, machineLayerPath()};
        sources.quickStartSection = sectionForKey(QuickStartKey);
        break;
    }
    return sources;
}

std::optional<ConfigMessage> PrefStore::exportConfiguration(const QString &file)
{
    // The transfer itself is done by ConfigExport and ConfigImport working on this store.
    return ConfigExport(*this).run(file);
}

std::optional<ConfigMessage> PrefStore::importConfiguration(const QString &file)
{
    return ConfigImport(*this).run(file);
}

} // namespace gw
