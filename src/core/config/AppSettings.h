#pragma once

#include "core/config/PrefStore.h"
#include "core/config/Settings.h"
#include "core/config/SettingsGroup.h"

#include <QObject>
#include <QVariant>

#include <optional>

namespace gw {

// The program's settings object: every setting as a field of `settings`,
// read and saved group by group. Whoever shows a group's settings listens to
// changed(), which follows every read and every save of that group (an
// import or the defaults tool reads them all again).
class AppSettings : public QObject, public PrefStore
{
    Q_OBJECT

public:
    // languageId: the user's language as a Windows language identifier
    // (empty: taken from the system locale).
    explicit AppSettings(ConfigEnvironment env, QString languageId = QString());

    Settings settings;
    const Settings &defaults() const { return m_defaults; }

    // Reads one group again.
    void load(SettingsGroup group);
    // Reads every group, "AdvOptions" and the quick start key included.
    void loadAll();
    // Saves one group; "AdvOptions" is never saved.
    void save(SettingsGroup group);
    // Saves every group but "AdvOptions".
    void saveAll();
    // Restore Program Defaults (the defaults tool): every preference goes
    // back to its default and is saved. What is no preference stays: the
    // start counter, the stored version, the recent files and the open
    // collection file.
    void restoreDefaults();

    // The data folder (the "Puzzle Files Dir" setting), with a trailing
    // separator.
    QString dataFolder() const { return settings.filePaths.puzzleFilesDir; }

    // A setting by group and value name, for diagnostics and tests.
    std::optional<QVariant> value(SettingsGroup group, const QString &name) const;

    ValueKind storedKind(const QString &section, const QString &name) const override;

    // The configuration transfer with the settings object's part: the export
    // saves every group first, the import reads every group again after.
    std::optional<ConfigMessage> exportConfiguration(const QString &file);
    std::optional<ConfigMessage> importConfiguration(const QString &file);

Q_SIGNALS:
    // The fields of `group` were read from the store or saved to it.
    void changed(gw::SettingsGroup group);

private:
    void readGroup(SettingsGroup group);
    void saveGroup(SettingsGroup group);
    void readFilePaths();
    void readQuickStart();
    void saveQuickStart();
    QString groupKey(SettingsGroup group) const;

    QString m_languageId;
    Settings m_defaults;
};

} // namespace gw
