#pragma once

#include "core/config/PrefStore.h"
#include "core/config/Settings.h"

#include <QVariant>

#include <optional>

namespace gw {

// The program's settings object: every setting as a field of `settings`,
// read and saved group by group (group 0 = all of them).
class AppSettings : public PrefStore
{
public:
    // languageId: the user's language as a Windows language identifier
    // (empty: taken from the system locale).
    explicit AppSettings(ConfigEnvironment env, QString languageId = QString());

    Settings settings;
    const Settings &defaults() const { return m_defaults; }

    // Reads one group, or all (0, which includes "AdvOptions").
    void load(int group = 0);
    // Saves one group, or all (0); "AdvOptions" is never saved.
    void save(int group = 0);

    // The data folder (the "Puzzle Files Dir" setting), with a trailing
    // separator.
    QString dataFolder() const { return settings.filePaths.puzzleFilesDir; }

    // A setting by group number and value name, for diagnostics and tests.
    std::optional<QVariant> value(int group, const QString &name) const;

    ValueKind storedKind(const QString &section, const QString &name) const override;

    // The configuration transfer with the settings object's part: the export
    // saves every group first, the import reads every group again after.
    std::optional<ConfigMessage> exportConfiguration(const QString &file);
    std::optional<ConfigMessage> importConfiguration(const QString &file);

private:
    void readGroup(int group);
    void saveGroup(int group);
    void readFilePaths();
    QString groupKey(int group) const;

    QString m_languageId;
    Settings m_defaults;
};

} // namespace gw
