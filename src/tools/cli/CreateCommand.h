#pragma once

#include "tools/cli/Command.h"

namespace gw {

// `gridwright-cli create`: fits the words of a word list into a shape and appends the
// chosen fit to a collection, as the word list editor's Create does.
class CreateCommand : public Command
{
public:
    CreateCommand();

protected:
    int execute(const QCommandLineParser &parser, CommandContext &context) override;
};

} // namespace gw
