// Configuration import (".wcfg" XML) into a settings location inside a
// scratch folder.
#include "FuzzSupport.h"

#include "core/config/AppSettings.h"

#include <QDir>
#include <QFile>

namespace {
// Creates the scratch folders and points HOME and the XDG variables at them, so any settings
// lookup through those variables stays inside the scratch folder; the returned environment maps
// each standard folder there too.
gw::ConfigEnvironment scratchEnvironment()
{
    using gw::fuzz::scratchPath;
    for (const char *sub : {"program", "home/Documents", "home/Desktop", "config", "data", "xdg", "tmp"})
        QDir().mkpath(scratchPath(QString::fromLatin1(sub)));
    qputenv("HOME", scratchPath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", scratchPath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", scratchPath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", scratchPath(QStringLiteral("xdg")).toLocal8Bit());
    gw::ConfigEnvironment env;
    env.programFolder = scratchPath(QStringLiteral("program"));
    // The scratch folder itself stands for the program's drive.
    env.exeDrive = scratchPath(QString());
    gw::StandardFolders &f = env.folders;
    f.documents = f.commonDocuments = scratchPath(QStringLiteral("home/Documents"));
    f.desktop = scratchPath(QStringLiteral("home/Desktop"));
    f.temp = scratchPath(QStringLiteral("tmp"));
    f.programFiles = scratchPath(QStringLiteral("prefix"));
    f.commonProgramFiles = scratchPath(QStringLiteral("prefix/share"));
    f.roamingAppData = scratchPath(QStringLiteral("config"));
    f.localAppData = scratchPath(QStringLiteral("data"));
    f.commonAppData = scratchPath(QStringLiteral("xdg"));
    // Settings in "gridwright.ini" beside the program: one file to reset.
    const QByteArray location = "[Preferences]\nLocation=2\n";
    // The location file is written before any AppSettings is built from this environment.
    gw::fuzz::writeScratch(QStringLiteral("program/PrefLocation.ini"),
        reinterpret_cast<const std::uint8_t *>(location.constData()), std::size_t(location.size()));
    return env;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    // Static, so the folders and variables are set up once per process rather than once per input.
    static const ConfigEnvironment env = scratchEnvironment();
    // Deleting the settings file left by the previous input makes each import start from no saved
    // settings.
    QFile::remove(fuzz::scratchPath(QStringLiteral("program/gridwright.ini")));
    const QString file = fuzz::writeScratch(QStringLiteral("settings.wcfg"), data, size);
    AppSettings settings(env);
    // Messages are consumed as they arrive, so their text is built and read.
    settings.setMessageSink([](const ConfigMessage &m) { fuzz::use(m.text); });
    if (const auto message = settings.importConfiguration(file))
        fuzz::use(message->text);
    return 0;
}
