#pragma once

#include "tools/cli/Command.h"

#include <QString>

#include <memory>
#include <vector>

namespace gw {

// A bash completion script for gridwright-cli made from its commands: the
// command names, each command's options, and for each option's value and
// each argument what the command declares (files, folders, a fixed set of
// words, or nothing).
QString bashCompletion(const std::vector<std::unique_ptr<Command>> &commands);

} // namespace gw
