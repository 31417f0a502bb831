#pragma once

#include "core/io/FileError.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QString>

#include <functional>

namespace gw {

// The play file: a collection file holding one puzzle, written beside
// copies of its layout's pictures, which the player (and the playable web
// page) reads.
namespace PlayFile {

// "(" + category + ") " + title + ".gw3" without any of / " < > | ?.
QString fileName(const QString &categoryCaption, const QString &title);

// A picture of the layout found neither at its path nor in the data folder.
struct MissingPicture
{
    QString storedPath;
    QString objectName;
};
// Asked for each missing picture: true goes on without it.
using MissingPictureQuestion = std::function<bool(const MissingPicture &)>;

struct Outcome
{
    enum class Status {
        Written,
        WriteFailed, // nothing to play: the caller reports it and stops
        NotGenerated, // nothing written
        PictureRefused, // the user stopped at a missing picture
    };
    Status status = Status::Written;
    QString error; // the system's reason when the write failed

    // Whether the caller goes on (to start the player): only with the file
    // written.
    bool proceed() const { return status == Status::Written; }
};

// Writes `record` to `path` (creating its folder): refused unless the puzzle
// was generated with a word in it; each Image object's picture (at its
// path, else by name in `dataFolder`) is copied beside the file and named by
// its file name alone in the written copy.
Outcome write(
    const PuzzleRecord &record, const QString &path, const QString &dataFolder, const MissingPictureQuestion &ask);

// The texts the callers show (caption: program name + " Export to Java Error").
QString notGeneratedMessage();
QString missingPictureMessage(const MissingPicture &picture);
QString writeErrorMessage(const QString &error);

} // namespace PlayFile

} // namespace gw
