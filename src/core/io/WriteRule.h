#pragma once

#include "core/io/FileError.h"

#include <QString>
#include <QStringList>

namespace gw {

// The one rule every writer of a user's file follows (the collection, play
// files, web pages and the files beside them, pictures, text, exports, the
// libraries, settings):
//
// 1. The target is never the open collection unless writing the collection
//    is the command. Only the collection's own record writes (RecordFile,
//    through the puzzle session and the transfer commands) may change it;
//    WholeFileWriter refuses it (`checkTarget`).
// 2. An existing file the user did not name is not replaced without a
//    question (in a window) or an option (on the command line). A writer
//    that makes files of its own beside the one the user chose lists them
//    with `filesToAskAbout` and asks, or refuses, before writing anything.
// 3. A write is whole-file atomic (WholeFileWriter) or journalled
//    (RecordFile), so a failure or a crash leaves the old file or the new.
// 4. A failure carries the system's reason and leaves every other file as
//    it was.
namespace WriteRule {

// Whether two paths name one file: the same file on disk (symbolic links
// and hard links followed) when both exist, else the same absolute path.
// Letter case counts: on Linux "puzzles.gw3" and "Puzzles.gw3" are two
// files.
bool sameFile(const QString &a, const QString &b);

// The collection file the program has open, kept for the whole process
// (empty when none). The puzzle session sets it whenever it opens a file.
void setOpenCollection(const QString &path);
QString openCollection();
bool isOpenCollection(const QString &path);

// The text a refused write of the open collection reports.
QString openCollectionMessage();

// Refuses a target that is the open collection; anything else may be
// written.
FileStatus checkTarget(const QString &path);

// Of the files a command is about to write, those that exist and are
// neither named by the user nor among the files the command itself makes
// each time (`ownFiles`, which it may replace): the ones to ask about.
QStringList filesToAskAbout(const QStringList &targets, const QStringList &ownFiles);

} // namespace WriteRule

} // namespace gw
