#pragma once

#include <QDialog>

namespace gw {

// "About Gridwright": the program's icon, name, a line about it and the
// version.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    TAboutBox(bool portable, QWidget *parent = nullptr);
};

} // namespace gw
