#pragma once

#include "core/config/AppSettings.h"
#include "core/config/PrefStore.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace gw::test {

// A program folder, a home and the XDG folders inside one temporary folder;
// HOME and XDG_* point there while the sandbox lives, so no test ever reads
// or writes the real user's settings.
class ConfigSandbox
{
public:
    ConfigSandbox();
    ~ConfigSandbox();

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    ConfigEnvironment environment() const;

    // Writes "PrefLocation.ini" beside the program.
    void setLocation(const QString &value);
    // A settings object whose messages are collected in messages().
    std::unique_ptr<AppSettings> manager(const QString &languageId = QStringLiteral("0409"));
    const std::vector<ConfigMessage> &messages() const { return m_messages; }
    void clearMessages() { m_messages.clear(); }

    // A value of an INI file as stored, or "<missing>".
    static QString iniValue(const QString &file, const QString &section, const QString &name);

    QString userLayer() const { return path(QStringLiteral("config/Quillborne Software Solutions/Gridwright 5.ini")); }
    QString machineLayer() const { return path(QStringLiteral("xdg/Quillborne Software Solutions/Gridwright 5.ini")); }

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<QByteArray, QByteArray>> m_savedEnv;
    std::vector<ConfigMessage> m_messages;
};

} // namespace gw::test
