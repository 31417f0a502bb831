/*
 * Reads and writes one-shape .LAY exchange files through TaggedFile: reading checks the "LAY" tag,
 * writing stamps "LAY1.0".
 */
#include "core/shapes/ShapesFile.h"

namespace gw {

ImportResult<ShapeRecord> ShapesFile::importLay(const QString &path)
{
    return TaggedFile::readRecord<ShapeRecord>(path, "LAY");
}

FileStatus ShapesFile::exportLay(const QString &path, const ShapeRecord &shape)
{
    return TaggedFile::write(path, "LAY1.0", shape.bytes());
}

} // namespace gw
