/*
 * Sets the main window's title and an 800 x 560 starting size.
 */
#include "TMainWin.h"

namespace gw {

TMainWin::TMainWin(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Gridwright"));
    resize(800, 560);
}

} // namespace gw
