#pragma once

#include "ui/layout/ObjectDialog.h"

class QCheckBox;

namespace gw {

class ColorSwatch;

// "Border Info for <name>": whether a frame is drawn along the object, how
// many pixels wide and in which colour.
class ObjectBorderDialog : public ObjectDialog
{
    Q_OBJECT

public:
    ObjectBorderDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    QCheckBox *useBorderBox() const { return m_use; }
    QLineEdit *widthEdit() const { return m_width; }
    ColorSwatch *colorSwatch() const { return m_color; }

protected:
    bool collect() override;

private:
    void updateEnabling();

    QCheckBox *m_use = nullptr;
    QLineEdit *m_width = nullptr;
    ColorSwatch *m_color = nullptr;
};

} // namespace gw
