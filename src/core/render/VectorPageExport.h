#pragma once

#include "core/io/FileError.h"

#include <QSizeF>
#include <QString>

namespace gw {

class PrintJob;

// Writes a print job's page as a vector picture: SVG or PDF by the file's
// extension. The page has the paper's size (a Letter page is 612 x 792
// points) and is laid out and painted on it directly, at 96 device pixels
// to the inch, so text comes out at the layout's point sizes. Pictures are
// left out.
class VectorPageExport
{
public:
    static constexpr double Dpi = 96;

    static bool handles(const QString &file);
    // The page of a job in inches, turned for landscape.
    static QSizeF pageInches(const PrintJob &job);
    static FileStatus write(const QString &file, PrintJob &job);
};

} // namespace gw
