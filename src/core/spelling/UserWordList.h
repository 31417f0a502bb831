#pragma once

#include "core/io/FileError.h"

#include <QString>
#include <QStringList>

namespace gw {

// A personal word list (the words a user accepts or refuses beside the
// dictionary): a plain text file in the puzzle files folder, one
// Windows-1252 word a line.
namespace UserWordList {

// The words of the file in their order, blanks at either end removed and
// empty lines left out. A missing file holds no words.
FileResult<QStringList> read(const QString &path);
// Replaces the file with these words (lines ended by CR LF).
FileStatus write(const QString &path, const QStringList &words);
// Adds one word at the end, creating the file when it is missing.
FileStatus append(const QString &path, const QString &word);

} // namespace UserWordList

} // namespace gw
