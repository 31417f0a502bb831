#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli import`: the crossword of an ipuz or Across Lite file appended to a
// collection, as the window's import does.
class ImportCommand : public Command
{
public:
    ImportCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
