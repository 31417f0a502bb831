#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli config`: the program's settings into or out of a configuration file.
class ConfigCommand : public Command
{
public:
    ConfigCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
