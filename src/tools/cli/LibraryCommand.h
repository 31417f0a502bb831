#pragma once

#include "tools/cli/Command.h"

namespace gw {

// What differs between the shape and the layout library commands.
struct LibraryKind
{
    const char *command; // "shapes"
    const char *fileName; // the library file in the data folder
    const char *extension; // of the exchange files
    QString corrupt; // the message for a damaged or foreign exchange file
    QString importError; // the start of the message for a file error while importing
    QString addError; // ... while adding to the library
    QString exportError; // ... while exporting
};

// `gridwright-cli shapes|layouts list|export|import`: a library of the data
// folder (or the one --library names) listed, one record written to an
// exchange file, or an exchange file added as the windows add it.
// `Library` is ShapesFile or PageLayoutFile.
template <typename Library> class LibraryCommand : public Command
{
protected:
    LibraryCommand(LibraryKind kind, QString description, QStringList details);

    int execute(const QCommandLineParser &parser, CommandContext &context) override;

private:
    LibraryKind m_kind;
};

} // namespace gw
