/*
 * Plays the session's selected puzzle. It first checks that a category and a record are selected,
 * that the player executable is there and that the record can be read. It then makes the run's
 * temporary folder again, writes a play file into it and starts the player detached, with
 * arguments built from the settings. Every failure ends in false, with a message box in all cases
 * but "no record selected". The launch goes through a replaceable starter, so tests can take it
 * over.
 */
#include "ui/app/PlayCommand.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/config/SettingsDefaults.h"
#include "core/play/PlayFile.h"
#include "core/play/PlayerOptions.h"
#include "core/program/ProgramData.h"
#include "core/render/LayoutImage.h"
#include "ui/common/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace gw {

namespace {

const QString kProgram = QStringLiteral("Gridwright");

// Hands the argument list to QProcess as it is, with no shell in between. It returns an empty
// string on success and QProcess's error text otherwise, which is the contract the Starter type
// sets.
QString startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return process.startDetached() ? QString() : process.errorString();
}

// A function-local static is built on its first use. So it holds startDetached even when
// setStarter runs before any other call.
PlayCommand::Starter &starter()
{
    static PlayCommand::Starter s = startDetached;
    return s;
}

} // namespace

// An empty Starter puts startDetached back, so `starter()` never holds an empty function that
// would throw when called.
void PlayCommand::setStarter(Starter s) { starter() = s ? std::move(s) : Starter(startDetached); }

QString PlayCommand::playerPath(const QString &executableFolder)
{
    // Plain concatenation with no separator added, so the folder must end with one: "/opt/gw/"
    // gives "/opt/gw/gridwright-player".
    return executableFolder + QStringLiteral("gridwright-player");
}

bool PlayCommand::run(QWidget *parent, PuzzleSession &session, const std::optional<QString> &category)
{
    if (!category) {
        UiServices::show(parent, QString(), tr("No category selected"));
        return false;
    }
    const qint64 selected = session.selectedRecord();
    // No record selected: the call stops quietly with no message, unlike a missing category.
    if (selected < 0)
        return false;

    const QString player = playerPath(session.executableFolder());
    // isExecutable is also false when the file does not exist, so one check covers a missing
    // player and a non-executable one.
    if (!QFileInfo(player).isExecutable()) {
        UiServices::show(parent, tr("%1 Error: Player not Installed").arg(kProgram),
            tr("The file, \"%1,\" does not exist.\r\nPlease reinstall the program in order to recreate this file.")
                .arg(QDir::toNativeSeparators(player)),
            MessageIcon::Warning);
        return false;
    }

    const auto record = session.read(selected);
    if (!record) {
        UiServices::show(parent, tr("%1 Play Puzzle Error").arg(kProgram),
            tr("The following error occurred while attempting to load the puzzle:\r\n\r\n") + record.error().message);
        return false;
    }

    const AppSettings &config = session.settings();
    const QString dataFolder = config.settings.filePaths.puzzleFilesDir;
    // Everything that stops a play speaks of playing, in the caption the
    // load error uses too.
    const QString playCaption = tr("%1 Play Puzzle Error").arg(kProgram);
    const auto playError = [](const QString &error) {
        return tr("The following error occurred while preparing the puzzle for playing:\r\n\r\n") + error;
    };
    // The run's private folder, made again if something removed it.
    const QString temporary = SettingsDefaults::temporaryFolder(config.environment(), config.isPortable());
    // The failure message names the session's temporary folder and gives the reason the call
    // returned.
    if (auto ok = ProgramData::makeRunTempFolder(temporary); !ok) {
        UiServices::show(parent, playCaption,
            playError(tr("Could not create the temporary folder %1: %2")
                          .arg(QDir::toNativeSeparators(session.tempFolder()), ok.error().message)),
            MessageIcon::Error);
        return false;
    }
    // The file name comes from the category caption and the puzzle title, and the file goes in the
    // session's temporary folder.
    const QString playFile = session.tempFolder() + PlayFile::fileName(*category, record->title());
    const auto outcome = PlayFile::write(
        *record, playFile, dataFolder,
        [&](const PlayFile::MissingPicture &picture) {
            // Called for each picture the record refers to but the data folder lacks. The Yes or
            // No answer goes back to PlayFile::write, and the outcome carries it.
            return UiServices::show(parent, playCaption, PlayFile::missingPictureMessage(picture), MessageIcon::Warning,
                       MessageButtons::YesNo)
                == MessageAnswer::Yes;
        },
        LayoutImage::isPicture);
    // Only these two statuses get a message here. Any other status that stops the play shows
    // nothing, and proceed() alone decides whether to go on.
    if (outcome.status == PlayFile::Outcome::Status::NotGenerated)
        UiServices::show(
            parent, playCaption, tr("You must first create the puzzle before playing it."), MessageIcon::Error);
    else if (outcome.status == PlayFile::Outcome::Status::WriteFailed)
        UiServices::show(parent, playCaption, playError(outcome.error), MessageIcon::Error);
    // After a failed write the player would open whatever file an earlier
    // run left under that name, or none.
    if (!outcome.proceed())
        return false;

    const QStringList arguments = PlayerOptions::arguments(
        QDir::toNativeSeparators(playFile), config.settings, session.programFolder(), dataFolder, temporary);
    // The starter's contract: a non-empty string is the reason the player could not start.
    if (const QString error = starter()(player, arguments); !error.isEmpty()) {
        UiServices::show(parent, tr("%1 Error: Testing SysErrorMessage").arg(kProgram),
            tr("Playing the puzzle failed due to the following error accessing the player:\r\n\r\n  ") + error
                + QStringLiteral("\r\n\r\n") + tr("You may need to reinstall the program."),
            MessageIcon::Warning);
        return false;
    }
    return true;
}

} // namespace gw
