#pragma once

#include <QString>

#include <functional>

namespace gw {

// A message the settings store wants shown (the core shows no dialogs; the
// ui layer installs a sink that opens a message box with an error icon).
struct ConfigMessage
{
    QString caption;
    QString text;
};

using ConfigMessageSink = std::function<void(const ConfigMessage &)>;

} // namespace gw
