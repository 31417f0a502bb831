#pragma once

#include <QDialog>

namespace gw {

// "About Gridwright": the program's icon, name, a line about it and the
// version.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(bool portable, QWidget *parent = nullptr);
};

} // namespace gw
