#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli render`: the page of a puzzle as a picture, SVG or PDF file.
class RenderCommand : public Command
{
public:
    RenderCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
