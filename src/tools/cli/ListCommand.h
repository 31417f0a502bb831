#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli list`: the puzzles of a collection file, one a line.
class ListCommand : public Command
{
public:
    ListCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
