#pragma once

#include "core/io/FileError.h"
#include "core/shapes/ShapesFile.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace gw {

// One entry of the shape list: "15x15 Star" and the shape's record number.
struct ShapeEntry
{
    QString text;
    qint64 record = -1;
};

// The list text of a shape: width "x" height, a blank and the name.
QString shapeEntryText(const ShapeRecord &shape);

// The name a copied or imported shape gets so that its list text is new:
// the list text made unique among `entries` (" (1)", " (2)", ...), with the
// size part taken out again, fitting the name field.
QString shapeCopyName(const ShapeRecord &shape, const QStringList &entries);

// Why importing a .LAY file into the library failed; nothing was added.
struct ShapeImportError
{
    enum class Kind {
        Corrupt, // not a shape file, too short, or a size outside 1..50
        Read, // the system could not read the file
        Add, // the library could not be written
    };
    Kind kind = Kind::Corrupt;
    QString message; // the system's text for Read and Add
};

// The shapes library of the data folder as the shape windows use it: the
// sorted list, the shape equal to a given one, and the commands on shapes.
// The file is opened for each operation.
class ShapeLibrary
{
public:
    explicit ShapeLibrary(const QString &path);
    // The library of a data folder (with its trailing separator).
    static ShapeLibrary inFolder(const QString &dataFolder);

    const QString &path() const { return m_file.path(); }

    struct Listing
    {
        std::vector<ShapeEntry> entries; // sorted by text, ignoring case
        qint64 firstEqual = -1; // the first record equal to the shape looked for
        bool readFailed = false; // the entries read before the error stand
    };
    // Every shape of the file; `lookFor` (when given) is compared by size and
    // squares, not by name.
    Listing list(const ShapeRecord *lookFor = nullptr) const;

    FileResult<qint64> count() const { return m_file.count(); }
    FileResult<ShapeRecord> read(qint64 record) const { return m_file.read(record); }
    // Appends the shape (creating the file); returns its record number.
    FileResult<qint64> add(const ShapeRecord &shape) const { return m_file.append(shape); }
    // Writes the shape over record `record`.
    FileStatus replace(qint64 record, const ShapeRecord &shape) const;
    // Removes a record; later records move down by one.
    FileStatus remove(qint64 record) const { return m_file.remove(record); }

    // Reads a .LAY file, gives the shape a name no entry has and appends it.
    // Returns the shape as stored and its record number.
    struct Imported
    {
        ShapeRecord shape;
        qint64 record = -1;
    };
    tl::expected<Imported, ShapeImportError> importLay(const QString &file, const QStringList &entries) const;
    // Writes record `record` to a .LAY file; returns the shape written.
    FileResult<ShapeRecord> exportLay(qint64 record, const QString &file) const;

private:
    ShapesFile m_file;
};

} // namespace gw
