/*
 * Sets up the shared library command for the shape library. It gives the command word "shapes",
 * ShapesFile's library file, the LAY exchange extension, and the four messages LibraryCommand uses
 * for a corrupt file and for read, add and export failures. The details text describes the three
 * actions for the help output.
 */
#include "tools/cli/ShapesCommand.h"

namespace gw {

ShapesCommand::ShapesCommand()
    : LibraryCommand<ShapesFile>({"shapes", ShapesFile::FileName, "LAY",
                                     QStringLiteral("Puzzle shape file is corrupt or incompatible.  Import aborted."),
                                     QStringLiteral("Could not import puzzle shape due to the following error: "),
                                     QStringLiteral("Could not add shape due to the following error: "),
                                     QStringLiteral("Could not export shape due to the following error: ")},
        QStringLiteral("Lists the shape library, or exports or imports a shape."),
        {QStringLiteral("Lists the shape library (record number and entry), writes shape N to a .LAY file, or adds"),
            QStringLiteral("the shape of a .LAY file under a name no shape has. The library is GWFLAY.DAT in the data"),
            QStringLiteral("folder unless --library names another.")})
{
}

} // namespace gw
