/*
 * Sets up the shared library command for the page layout library: the command word, the library
 * file name, the PAG exchange extension and the messages for a corrupt file and for read, add and
 * export failures, all of which LibraryCommand uses.
 */
#include "tools/cli/LayoutsCommand.h"

namespace gw {

LayoutsCommand::LayoutsCommand()
    : LibraryCommand<PageLayoutFile>(
        {"layouts", PageLayoutFile::FileName, "PAG",
            QStringLiteral("Page layout file is corrupt or incompatible.  Import aborted."),
            QStringLiteral("Could not import page layout due to the following error: "),
            QStringLiteral("Could not add page layout due to the following error: "),
            QStringLiteral("Could not export page layout due to the following error: ")},
        QStringLiteral("Lists the page layout library, or exports or imports a page layout."),
        {QStringLiteral("The same for the page layout library (GWFPAGE.DAT; the default layout is marked).")})
{
}

} // namespace gw
