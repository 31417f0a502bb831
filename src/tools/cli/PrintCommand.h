#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli print`: the page of a puzzle on a printer or into a PDF file.
class PrintCommand : public Command
{
public:
    PrintCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
