#include "app/GuardedApplication.h"
#include "app/InstanceListener.h"
#include "core/config/AppSettings.h"
#include "core/errors/BugReporter.h"
#include "core/errors/CrashHandler.h"
#include "core/io/FileSizeLimit.h"
#include "print/QPrinterDevice.h"
#include "ui/app/MainWindow.h"
#include "ui/common/UiServices.h"
#include "ui/web/WebPageBuilder.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

int main(int argc, char *argv[])
{
    gw::letOversizedWritesFail();
    gw::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gridwright"));
    QApplication::setOrganizationName(QStringLiteral("Quillborne Software Solutions"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                                            .arg(GW_VERSION_MAJOR)
                                            .arg(GW_VERSION_MINOR)
                                            .arg(GW_VERSION_RELEASE)
                                            .arg(GW_VERSION_BUILD));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Make crossword puzzles in shapes."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"), QStringLiteral("A puzzle collection (.gw3) to open."), QStringLiteral("[file]"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    const QString file = files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
    // A program already running takes the file instead of a second one.
    if (!file.isEmpty() && gw::InstanceListener::handOver(file))
        return 0;

    // The settings object comes first and goes last.
    gw::AppSettings config(gw::ConfigEnvironment::fromSystem());
    config.setMessageSink(
        [](const gw::ConfigMessage &m) { gw::UiServices::show(nullptr, m.caption, m.text, gw::MessageIcon::Error); });

    // Unexpected errors are logged from here on: in the temporary folder
    // until the settings name the crash report folder.
    const gw::ConfigEnvironment &env = config.environment();
    gw::ErrorLog errorLog(gw::StartupFacts::collect(), QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
        env.folders.temp, env.folders.documents);
    const QString startLog = errorLog.logFile();
    gw::CrashHandler::install(errorLog,
        gw::BugReporter::locate(env.executableFolder.isEmpty() ? env.programFolder : env.executableFolder,
            env.folders.commonProgramFiles, config.isPortable()),
        QStringLiteral("Gridwright"));
    QObject::connect(&config, &gw::AppSettings::changed, &app, [&](gw::SettingsGroup group) {
        if (group == gw::SettingsGroup::FilePaths) {
            errorLog.setFolder(config.settings.filePaths.errorPath);
            gw::CrashHandler::refresh();
        }
    });
    config.loadAll();

    int code = 0;
    {
        gw::MainWindow window(config);
        window.setErrorLog(&errorLog);
        // Printing to a PDF file counts as a printer: a machine without any
        // printer queue still prints.
        window.printerCount = gw::QPrinterDevice::outputCount();
        // The play buttons of the preferences and the web page builder.
        QSoundEffect sound;
        window.soundPlayer = [&sound](const QString &soundFile) {
            sound.stop();
            sound.setSource(QUrl::fromLocalFile(soundFile));
            sound.play();
        };
        gw::WebPageBuilder::setSoundPlayer(window.soundPlayer);
        // The defaults tool asks for a reload after it reset the settings; a
        // second start hands over the file it was given.
        gw::InstanceListener listener;
        QObject::connect(&listener, &gw::InstanceListener::reloadRequested, &window, &gw::MainWindow::reloadSettings);
        QObject::connect(&listener, &gw::InstanceListener::openRequested, &window, &gw::MainWindow::openCollectionFile);
        window.show();
        if (!file.isEmpty())
            window.openCollectionFile(file);
        // A crash of the last run left its report for now.
        if (const auto crashLog = gw::PendingReport::take({errorLog.logFile(), startLog}))
            window.offerCrashReport(*crashLog);
        window.openQuickStartIfWanted();
        code = QApplication::exec();
    }
    return code;
}
