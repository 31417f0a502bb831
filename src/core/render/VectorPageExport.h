#pragma once

#include "core/io/FileError.h"
#include "core/render/PageRenderer.h"

#include <QSize>
#include <QString>

namespace gw {

// Writes the page of a finished run as a vector picture: SVG or PDF by the
// file's extension. The page has the run's size in device pixels (1/96 inch
// each); fonts are set in points; pictures are left out.
class VectorPageExport
{
public:
    static bool handles(const QString &file);
    static FileStatus write(const QString &file, const PageRenderer &lastRun, const RenderOptions &options,
        PrintJobState &job, QSize pagePixels);
};

} // namespace gw
