#pragma once

#include "core/config/AppSettings.h"
#include "core/render/PrintJob.h"

#include <QString>

#include <memory>

namespace gw {

class PuzzleRecord;
struct CommandContext;

// Reads puzzle `number` of a collection for output: 0, or the exit code
// after the error was written (2 for a number that is none, 1 for a file
// that cannot be read or a puzzle never generated).
int readPrintable(CommandContext &context, const QString &collectionFile, const QString &number, PuzzleRecord &record);

// The settings of the program, for the data folder and the default layout.
std::unique_ptr<AppSettings> programSettings(const CommandContext &context);

// A message of the program's windows as one line: its lines joined by
// blanks.
QString oneLine(const QString &text);

// The print job of a puzzle of a collection: labels and boxes from its
// layout; pictures named in the layout are looked for beside the collection
// too.
PrintJob commandLineJob(const PuzzleRecord &record, const QString &collectionFile);

} // namespace gw
