#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli show`: a puzzle's grid, clues and words as text.
class ShowCommand : public Command
{
public:
    ShowCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
