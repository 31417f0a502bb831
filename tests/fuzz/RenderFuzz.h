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

// Defines the target's start-up: the GUI application the drawing needs.
#define GW_FUZZ_GUI_INITIALIZE()                                                                                       \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                                       \
    {                                                                                                                  \
        gw::fuzz::startGuiApplication(argc, argv);                                                                     \
        return 0;                                                                                                      \
    }
