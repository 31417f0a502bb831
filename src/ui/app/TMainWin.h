#pragma once

#include <QMainWindow>

namespace gw {

// The main window: the categories and puzzles of the open collection file
// and the commands on them.
class TMainWin : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainWin(QWidget *parent = nullptr);
};

} // namespace gw
