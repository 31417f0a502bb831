#pragma once

#include "core/io/FileError.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QStringList>

namespace gw {

// The clues or the answers of a puzzle as a text file: "ACROSS", one line
// per across entry ("12. clue"), an empty line, "DOWN" and the down entries
// up to the last used one. The headings are these fixed words whatever the
// header labels say. The file is Windows-1252, each line ended by CR LF.
class ClueTextExport
{
public:
    enum class Column { Clues, Words };

    static QStringList lines(const PuzzleRecord &record, Column column);
    // Writes the lines as a new file, replacing an existing one.
    static FileStatus writeFile(const QString &path, const PuzzleRecord &record, Column column);
};

} // namespace gw
