#pragma once

#include "core/layout/PageLayoutFile.h"
#include "tools/cli/LibraryCommand.h"

namespace gw {

// `gridwright-cli layouts`: the page layout library.
class LayoutsCommand : public LibraryCommand<PageLayoutFile>
{
public:
    LayoutsCommand();
};

} // namespace gw
