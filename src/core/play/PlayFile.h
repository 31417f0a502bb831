#pragma once

#include "core/io/FileError.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

// Whether bytes decode as a picture (the renderer's reader, by content;
// `LayoutImage::isPicture`). Only what passes is copied beside a play file:
// a layout names any path, and a file that is no picture (a key, a
// document) must never be placed where a page is uploaded from.
using PictureCheck = std::function<bool(const QByteArray &bytes)>;

// The largest picture copied, in bytes.
inline constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;

// An Image object's picture as the layout names it.
struct Picture
{
    QString storedPath;
    QString objectName;
    QString name; // the file name alone: how the play file names it
    QString source; // where it was found (at its path, else in the data folder); empty when nowhere
};
// The pictures of the record's layout, in object order (objects naming no
// file are left out).
QList<Picture> pictures(const PuzzleRecord &record, const QString &dataFolder);

// A picture's bytes when its source is a regular file of at most
// MaxPictureBytes that passes `isPicture`; else the reason it is not
// copied.
FileResult<QByteArray> pictureBytes(const Picture &picture, const PictureCheck &isPicture);
// The reason given for a file that does not decode as a picture.
QString notAPictureMessage();

// The bytes of the play file of `record`: the record with each picture
// named by its file name alone.
QByteArray bytes(const PuzzleRecord &record);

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

// Writes `record` to `path` (creating its folder), a folder of the
// program's own (the run's temporary folder): refused unless the puzzle was
// generated with a word in it; each Image object's picture (at its path,
// else by name in `dataFolder`) that passes `isPicture` is copied beside
// the file (an empty check copies none), and every picture is named by its file
// name alone in the written copy. No file is removed: a copy that cannot be
// made leaves what was there.
Outcome write(const PuzzleRecord &record, const QString &path, const QString &dataFolder,
    const MissingPictureQuestion &ask, const PictureCheck &isPicture);

// The texts the callers show (caption: program name + " Export to Java Error").
QString notGeneratedMessage();
QString missingPictureMessage(const MissingPicture &picture);
QString writeErrorMessage(const QString &error);

} // namespace PlayFile

} // namespace gw
