#pragma once

#include "core/config/ConfigMessage.h"
#include "core/config/FormPlacement.h"
#include "core/config/IniFile.h"
#include "core/config/PrefPathCodec.h"
#include "core/config/StandardFolders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace gw {

class PrefGroup;

enum class DataScope { PerUserRoam = 0, PerUserNonRoam = 1, PerMachine = 2 };

// Where the program and its settings live.
struct ConfigEnvironment
{
    // The folder of the files that come with the program: beside the
    // executable, or <prefix>/share/gridwright when installed. No trailing
    // separator.
    QString programFolder;
    // The folder of the executables (the player, the tools); empty means the
    // program folder. No trailing separator.
    QString executableFolder;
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
// Values are read and written through a PrefGroup; one group of a store is
// open at a time.
class PrefStore
{
public:
    static const QString ProgramKey; // "Software\Quillborne Software Solutions\Gridwright 5"
    static const QString QuickStartKey; // "Software\Quillborne Software Solutions\Quick Start Guide\Gridwright"
    static const QString QuickStartValue; // "Load Quick Start", the quick start key's one value

    // The longest value stored or read, in characters (256 K): the longest
    // real one is a path or a window layout. A longer value in a settings
    // file reads as missing (its default); storing one is refused.
    static constexpr qsizetype MaxValueLength = 256 * 1024;
    static QString valueTooLongMessage(const QString &name, qsizetype length);

    // How a value is stored; the configuration transfer writes the type.
    enum class ValueKind { Integer, Boolean, String, Path, Binary };
    // The layouts of the toolkit's controls a window keeps.
    enum class LayoutKind { Toolbars, Columns };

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

    const PrefPathCodec &pathCodec() const { return m_paths; }

    // Window positions in "$Temp\Windows"; the value name defaults to the
    // executable name + "_" + the form name.
    std::optional<StoredFormPos> loadFormPos(const QString &formName);
    void saveFormPos(const QString &formName, const StoredFormPos &pos);
    FormPlacement::Result adjustFormPos(const QString &formName, const FormPlacement::Input &input);

    // Tool bar and column layouts (the toolkit's own bytes) by name:
    // "$Temp\Toolbars6\<name>" and "$Temp\Grids\<name>", value "State".
    // `operation` names the step in error messages. Empty when none is
    // stored.
    QByteArray loadLayout(LayoutKind kind, const QString &name, const QString &operation);
    void saveLayout(LayoutKind kind, const QString &name, const QByteArray &state, const QString &operation);

    // The layer files of locations 0 and 3.
    QString userLayerPath() const;
    QString machineLayerPath() const;

    // The kind of a stored value, by its section in the layer files and its
    // name. Window positions and toolbar layouts are binary; the settings
    // object knows the rest.
    virtual ValueKind storedKind(const QString &section, const QString &name) const;

    // The INI section that a key maps to in the layered locations.
    QString sectionForKey(const QString &key) const;

    // Where the current location keeps what the configuration export
    // writes: for each of its two scopes the files of the program key (a
    // value found in an earlier file wins) and the file of the quick start
    // key. In locations 1 and 2 the quick start key's section is the one
    // named by the program name, so in location 1 the user file's section
    // of the program key's own values holds the quick start value too.
    struct ExportSource
    {
        QStringList programFiles;
        QString quickStartFile; // empty: none
    };
    struct ExportSources
    {
        ExportSource user;
        ExportSource machine;
        QString quickStartSection;
    };
    ExportSources exportSources() const;

    // Exports every stored value to a ".wcfg" file; returns the message to
    // show on failure.
    std::optional<ConfigMessage> exportConfiguration(const QString &file);
    // Imports a ".wcfg" file into the current location; returns the message
    // to show on failure.
    std::optional<ConfigMessage> importConfiguration(const QString &file);

protected:
    void report(const QString &caption, const QString &text);

private:
    friend class PrefGroup;

    QString iniFileFor(DataScope scope, const QString &key) const;
    static bool isLayerWritable(const QString &path);
    void reportValueError(const QString &operation, const QString &text, bool isWrite);

    ConfigEnvironment m_env;
    PrefPathCodec m_paths;
    ConfigMessageSink m_sink;
    int m_location = 0;
    PrefGroup *m_openGroup = nullptr;
};

// An open settings group: the constructor opens the key, the destructor (or
// close()) closes it and writes its changes. Opening a group of a store
// closes the group of that store that was open before.
//
// A group opened for reading creates nothing: a missing file or folder
// reads as an empty group. A group opened for writing creates the folder of
// its file (location 1) and reports when it cannot.
class PrefGroup
{
public:
    enum class Access { Read, Write };

    // `operation` names the step in error messages.
    PrefGroup(
        PrefStore &store, DataScope scope, const QString &key, Access access, const QString &operation = QString());
    ~PrefGroup();
    PrefGroup(const PrefGroup &) = delete;
    PrefGroup &operator=(const PrefGroup &) = delete;

    // False when the group could not be opened (already reported).
    bool isOpen() const { return m_open; }
    explicit operator bool() const { return m_open; }

    // Writes the group's changes; false (after reporting, unless told not
    // to) when the file could not be written. Closing twice does nothing.
    bool close(bool reportErrors = true);
    QString closeError() const { return m_closeError; }

    int readInt(const QString &section, const QString &name, int def) const;
    void writeInt(const QString &section, const QString &name, int value);
    QString readString(const QString &section, const QString &name, const QString &def) const;
    void writeString(const QString &section, const QString &name, const QString &value);
    bool readBool(const QString &section, const QString &name, bool def) const;
    void writeBool(const QString &section, const QString &name, bool value);
    // Bytes read into `buffer`, or -1 when the value is missing, unreadable
    // or longer than the buffer.
    int readBinary(const QString &section, const QString &name, std::span<std::uint8_t> buffer) const;
    // The whole value, or nothing when it is missing or unreadable.
    std::optional<QByteArray> readBytes(const QString &section, const QString &name) const;
    void writeBinary(const QString &section, const QString &name, std::span<const std::uint8_t> data);
    QString readPath(const QString &section, const QString &name, const QString &def) const;
    void writePath(const QString &section, const QString &name, const QString &value);

private:
    struct Layer
    {
        QString path;
        IniFile ini;
    };

    bool open(DataScope scope, const QString &key, Access access);
    QString sectionFor(const QString &section) const;
    std::optional<QString> readRaw(const QString &section, const QString &name) const;
    // Writes following the layer rules; `sameValue` says whether the machine
    // layer's text means the same value.
    void writeRaw(const QString &section, const QString &name, const QString &text,
        bool (*sameValue)(const QString &a, const QString &b), const QString &operation);

    PrefStore &m_store;
    bool m_open = false;
    QString m_operation;
    QString m_keySection; // the section of the open key (layered locations)
    std::optional<Layer> m_write; // the layer written to (and read first)
    std::optional<Layer> m_fallback; // the machine layer read after it (location 0)
    QString m_closeError;
};

} // namespace gw
