#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli export`: a puzzle as an ipuz or Across Lite file.
class ExportCommand : public Command
{
public:
    ExportCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
