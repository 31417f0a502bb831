#pragma once

#include "core/io/FileError.h"

#include <QSizeF>
#include <QString>

namespace gw {

class PrintJob;

// Writes a print job's page as a vector picture: SVG or PDF by the file's
// extension. The page has the paper's size (a Letter page is 612 x 792
// points) and is laid out and painted on it directly, at `dpi` device pixels
// to the inch (96 unless asked otherwise: positions are whole device
// pixels), so text comes out at the layout's point sizes. The layout's
// pictures are on it.
class VectorPageExport
{
public:
    static constexpr double Dpi = 96;

    static bool handles(const QString &file);
    // The page of a job in inches, turned for landscape.
    static QSizeF pageInches(const PrintJob &job);
    static FileStatus write(const QString &file, PrintJob &job, double dpi = Dpi);
};

} // namespace gw
