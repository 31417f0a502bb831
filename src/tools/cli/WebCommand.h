#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli web`: a web page of a puzzle, playable or printable.
class WebCommand : public Command
{
public:
    WebCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
