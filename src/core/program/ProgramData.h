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

// The folder for the play files and other temporary files of this run,
// below the given temporary folder, with a trailing separator.
QString runTempFolder(const QString &temporaryFolder);

// Deletes a folder with every file and sub-folder in it. A missing folder is
// no error; a failure carries the system's reason.
FileStatus removeFolderTree(const QString &folder);

} // namespace ProgramData

} // namespace gw
