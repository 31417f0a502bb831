#pragma once

#include "core/io/FileError.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace gw {

// A puzzle's progress kept between two sessions of the player: the letters
// typed, the squares revealed and the time played. Each puzzle has one small
// file in a folder of the user's data, named by a hash of the puzzle's
// content (title, grid, words and clues), so the same puzzle finds its
// progress again whichever play file it comes from.
struct PlayProgress
{
    QByteArray letters; // 2,500 bytes, one per cell, 0 = empty
    QByteArray revealed; // 2,500 bytes '0' or '1'
    int seconds = 0;

    // The key of a puzzle: a hex digest of its content.
    static QString keyOf(const PuzzleRecord &record);
    // The file of a key in `folder`.
    static QString fileOf(const QString &folder, const QString &key);

    // Nothing when no progress is kept or the file cannot be read.
    static std::optional<PlayProgress> load(const QString &folder, const QString &key);
    FileStatus save(const QString &folder, const QString &key) const;
    static void forget(const QString &folder, const QString &key);
};

} // namespace gw
