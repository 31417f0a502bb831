#pragma once

#include "core/config/ConfigMessage.h"
#include "core/config/FormPlacement.h"
#include "core/config/IniFile.h"
#include "core/config/PrefPathCodec.h"
#include "core/config/StandardFolders.h"

#include <QString>

#include <optional>
#include <span>

namespace gw {

enum class DataScope { PerUserRoam = 0, PerUserNonRoam = 1, PerMachine = 2 };

// Where the program and its settings live.
struct ConfigEnvironment
{
    QString programFolder; // folder of the executable, no trailing separator
    QString exeName = QStringLiteral("gridwright"); // executable name without extension
    QString programName = QStringLiteral("Gridwright");
    StandardFolders folders;
    QString exeDrive; // root of the program's folder tree ("/" or a mount point)

    // The running program's environment.
    static ConfigEnvironment fromSystem();
};

// The settings store. "PrefLocation.ini" beside the program chooses where
// settings live:
//   0 "Registry": two INI layers, the machine file under the first of
//     XDG_CONFIG_DIRS and the user file under XDG_CONFIG_HOME, both
//     "Quillborne Software Solutions/Gridwright 5.ini"; reads take the user
//     layer, then the machine layer, then the default;
//   1 "File": "gridwright.ini" in a folder chosen by the scope;
//   2 "On USB": "gridwright.ini" beside the program (portable);
//   3 "Registry Classic": the user layer alone.
// In locations 0 and 3 a group's section is its key below the program key
// (the program key's own values: the section named by the program name);
// in 1 and 2 the section given with each value is used.
// One group is open at a time: beginGroup, reads and writes, endGroup.
class PrefStore
{
public:
    static const QString ProgramKey; // "Software\Quillborne Software Solutions\Gridwright 5"
    static const QString QuickStartKey; // "Software\Quillborne Software Solutions\Quick Start Guide\Gridwright"

    // How a value is stored; the configuration transfer writes the type.
    enum class ValueKind { Integer, Boolean, String, Path, Binary };

    explicit PrefStore(ConfigEnvironment env);
    virtual ~PrefStore();

    const ConfigEnvironment &environment() const { return m_env; }
    void setMessageSink(ConfigMessageSink sink) { m_sink = std::move(sink); }

    // Reads "PrefLocation.ini" (section "Preferences", value "Location");
    // a missing file or value, or a value outside 0..3, gives 0.
    void readLocation();
    int location() const { return m_location; }
    bool isPortable() const { return m_location == 2; }
    QString locationName() const;
    QString locationPath(DataScope scope) const;
    static QString scopeName(DataScope scope);

    bool beginGroup(DataScope scope, const QString &key, const QString &operation = QString());
    // Writes the group's changes; false (after reporting, unless told not
    // to) when the file could not be written.
    bool endGroup(bool reportErrors = true);
    QString lastCloseError() const { return m_lastCloseError; }

    int readInt(const QString &section, const QString &name, int def);
    void writeInt(const QString &section, const QString &name, int value);
    QString readString(const QString &section, const QString &name, const QString &def);
    void writeString(const QString &section, const QString &name, const QString &value);
    bool readBool(const QString &section, const QString &name, bool def);
    void writeBool(const QString &section, const QString &name, bool value);
    // Bytes read into `buffer`, or -1 when the value is missing, unreadable
    // or longer than the buffer.
    int readBinary(const QString &section, const QString &name, std::span<std::uint8_t> buffer);
    void writeBinary(const QString &section, const QString &name, std::span<const std::uint8_t> data);
    QString readPath(const QString &section, const QString &name, const QString &def);
    void writePath(const QString &section, const QString &name, const QString &value);

    const PrefPathCodec &pathCodec() const { return m_paths; }

    // Window positions in "$Temp\Windows"; the value name defaults to the
    // executable name + "_" + the form name.
    std::optional<StoredFormPos> loadFormPos(const QString &formName);
    void saveFormPos(const QString &formName, const StoredFormPos &pos);
    FormPlacement::Result adjustFormPos(const QString &formName, const FormPlacement::Input &input);

    // The layer files of locations 0 and 3 (exported and imported by the
    // configuration transfer whatever the location is).
    QString userLayerPath() const;
    QString machineLayerPath() const;

    // The kind of a stored value, by its section in the layer files and its
    // name. Window positions and toolbar layouts are binary; the settings
    // object knows the rest.
    virtual ValueKind storedKind(const QString &section, const QString &name) const;

    // The INI section that a key maps to in the layered locations.
    QString sectionForKey(const QString &key) const;

    // Exports every stored value to a ".wcfg" file; returns the message to
    // show on failure.
    std::optional<ConfigMessage> exportConfiguration(const QString &file);
    // Imports a ".wcfg" file into the current location; returns the message
    // to show on failure.
    std::optional<ConfigMessage> importConfiguration(const QString &file);

protected:
    void report(const QString &caption, const QString &text);

private:
    struct Layer
    {
        QString path;
        IniFile ini;
    };

    QString iniFileFor(DataScope scope, const QString &key) const;
    QString sectionFor(const QString &section) const;
    std::optional<QString> readRaw(const QString &section, const QString &name) const;
    // Writes following the layer rules; `sameValue` says whether the machine
    // layer's text means the same value.
    void writeRaw(const QString &section, const QString &name, const QString &text,
        bool (*sameValue)(const QString &a, const QString &b), const QString &operation);
    static bool isLayerWritable(const QString &path);
    void reportValueError(const QString &operation, const QString &text, bool isWrite);

    ConfigEnvironment m_env;
    PrefPathCodec m_paths;
    ConfigMessageSink m_sink;
    int m_location = 0;
    QString m_lastCloseError;

    // The open group.
    bool m_open = false;
    QString m_operation;
    QString m_keySection; // the section of the open key (layered locations)
    std::optional<Layer> m_write; // the layer written to (and read first)
    std::optional<Layer> m_fallback; // the machine layer read after it (location 0)
};

} // namespace gw
