#pragma once

// The drawing targets need fonts, hence a GUI application on the offscreen
// platform.
#include <QGuiApplication>

namespace gw::fuzz {

inline void startGuiApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
}

} // namespace gw::fuzz
