#pragma once

#include "core/shapes/ShapesFile.h"
#include "tools/cli/LibraryCommand.h"

namespace gw {

// `gridwright-cli shapes`: the shape library.
class ShapesCommand : public LibraryCommand<ShapesFile>
{
public:
    ShapesCommand();
};

} // namespace gw
