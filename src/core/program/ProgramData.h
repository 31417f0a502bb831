#pragma once

#include "core/io/FileError.h"

#include <QString>

namespace gw {

// The files that come with the program and the folders a run works in.
namespace ProgramData {

// Copies the sample collection "Puzzles.gw3" into the data folder when it is
// missing there; when the data folder is not the program folder, also the
// shapes and layout libraries and the two sample pictures. Copies are made
// writable. Both folders end with a separator.
void copySampleData(const QString &programFolder, const QString &dataFolder);

// Copies the personal word lists of the language (accepted and refused
// words) from the data folder used before into the new one, where they exist
// there and are missing here; copies are made writable.
void copyPersonalLists(const QString &previousFolder, const QString &dataFolder, int dictionary);

// The temporary files of a run (the play files and the pictures beside
// them) live in a folder of the run's own inside a folder of the user's own
// below the temporary folder:
//   <temporary folder>/gridwright-<user>/<host>-<process id>-<random part>/
// Only the user may enter either (mode 0700), so other users of the machine
// neither read the files nor put theirs in their place; and two programs of
// one user running at once each clean up only what is theirs.

// Whose a run is: the user (the number of the user on Unix) and a name no
// other run of the user has.
struct RunIdentity
{
    QString user;
    QString host; // letters, digits, '.' and '_' only
    qint64 process = 0;
    QString nonce; // eight hexadecimal digits, chosen once per process

    // The running program's, the same for the whole process.
    static const RunIdentity &current();
    // "<host>-<process id>-<nonce>".
    QString folderName() const;
};

// The user's folder below the temporary folder, without a trailing separator.
QString userTempFolder(const QString &temporaryFolder, const RunIdentity &run = RunIdentity::current());

// The run's folder, with a trailing separator.
QString runTempFolder(const QString &temporaryFolder, const RunIdentity &run = RunIdentity::current());

// Makes the user's folder and the run's folder in it, each with mode 0700
// (files are then made in them with the user's umask). An existing user's
// folder is used only when it is a folder (not a link) that the user owns,
// and is made private again; otherwise, or when the system refuses, the
// error says why and nothing is written.
FileStatus makeRunTempFolder(const QString &temporaryFolder, const RunIdentity &run = RunIdentity::current());

// A folder that could not be removed and the system's reason.
struct CleanUpError
{
    QString folder; // with a trailing separator
    QString message;
};

// Removes the folders the user's earlier runs on this host left behind,
// with everything in them: the runs whose process has ended, and those of
// an earlier process that had this one's number. The folders of programs
// still running, this one's included, and names the program does not make
// are left alone. Every folder is tried; the first failure is returned.
tl::expected<void, CleanUpError> removeEndedRuns(
    const QString &temporaryFolder, const RunIdentity &run = RunIdentity::current());

// Deletes a folder with every file and sub-folder in it. A missing folder is
// no error; a failure carries the system's reason.
FileStatus removeFolderTree(const QString &folder);

} // namespace ProgramData

} // namespace gw
