#pragma once

#include "core/io/TaggedFile.h"
#include "core/io/TypedRecordFile.h"
#include "core/shapes/ShapeRecord.h"

namespace gw {

// The shapes library ("GWFLAY.DAT"): a headerless sequence of shapes; a
// shape's record number is its position from 0.
class ShapesFile : public TypedRecordFile<ShapeRecord>
{
public:
    static constexpr const char *FileName = "GWFLAY.DAT";

    using TypedRecordFile::TypedRecordFile;

    // .LAY exchange files: "LAY1.0" and one shape.
    static ImportResult<ShapeRecord> importLay(const QString &path);
    static FileStatus exportLay(const QString &path, const ShapeRecord &shape);
};

} // namespace gw
