/*
 * Builds the sandbox's folders and environment. The constructor creates the folder tree inside one
 * temporary folder and points HOME and three XDG variables at it, keeping the old values for the
 * destructor to put back. environment() maps those same folders onto a ConfigEnvironment, and
 * manager() builds AppSettings on it with every message collected.
 */
#include "support/ConfigSandbox.h"

#include "support/TestSupport.h"

#include "core/config/IniFile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace gw::test {

namespace {
// The order must match the folder array in the constructor, which pairs each variable with a
// folder by index.
const char *const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS"};
}

ConfigSandbox::ConfigSandbox()
{
    // mkpath also creates missing parents, so "home/Documents" makes "home" as well. The "prefix"
    // folders used by environment() are not created.
    for (const char *sub : {"program", "home/Documents", "home/Desktop", "config", "data", "xdg", "tmp"})
        QDir().mkpath(path(QString::fromLatin1(sub)));
    const QString values[] = {path(QStringLiteral("home")), path(QStringLiteral("config")),
        path(QStringLiteral("data")), path(QStringLiteral("xdg"))};
    for (int i = 0; i < 4; ++i) {
        // Each old value is saved before it is overwritten, so the destructor can put it back.
        m_savedEnv.emplace_back(kVariables[i], qgetenv(kVariables[i]));
        qputenv(kVariables[i], values[i].toLocal8Bit());
    }
}

ConfigSandbox::~ConfigSandbox()
{
    for (const auto &[name, value] : m_savedEnv)
        qputenv(name.constData(), value);
}

ConfigEnvironment ConfigSandbox::environment() const
{
    ConfigEnvironment env;
    env.programFolder = path(QStringLiteral("program"));
    // exeDrive is the sandbox root itself.
    env.exeDrive = m_dir.path();
    StandardFolders &f = env.folders;
    f.documents = f.commonDocuments = path(QStringLiteral("home/Documents"));
    f.desktop = path(QStringLiteral("home/Desktop"));
    f.temp = path(QStringLiteral("tmp"));
    f.programFiles = path(QStringLiteral("prefix"));
    f.commonProgramFiles = path(QStringLiteral("prefix/share"));
    f.roamingAppData = path(QStringLiteral("config"));
    f.localAppData = path(QStringLiteral("data"));
    f.commonAppData = path(QStringLiteral("xdg"));
    return env;
}

QString ConfigSandbox::iniValue(const QString &file, const QString &section, const QString &name)
{
    IniFile ini;
    EXPECT_TRUE(ini.load(file));
    // A failed load records a non-fatal failure and still returns a value. A missing key yields
    // "<missing>".
    return ini.value(section, name).value_or(QStringLiteral("<missing>"));
}

void ConfigSandbox::setLocation(const QString &value)
{
    // Each call replaces the whole file, including any earlier value.
    writeFile(path(QStringLiteral("program/PrefLocation.ini")),
        QStringLiteral("[Preferences]\nLocation=%1\n").arg(value).toUtf8());
}

std::unique_ptr<AppSettings> ConfigSandbox::manager(const QString &languageId)
{
    auto config = std::make_unique<AppSettings>(environment(), languageId);
    // The sink captures this, so the returned settings object must not report messages after the
    // sandbox is destroyed.
    config->setMessageSink([this](const ConfigMessage &m) { m_messages.push_back(m); });
    return config;
}

} // namespace gw::test
