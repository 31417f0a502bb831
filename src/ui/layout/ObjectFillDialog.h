#pragma once

#include "ui/layout/ObjectDialog.h"

class QCheckBox;

namespace gw {

class ColorSwatch;

// "Fill Info for <name>": whether a rectangle or circle is filled, and
// with which colour.
class ObjectFillDialog : public ObjectDialog
{
    Q_OBJECT

public:
    ObjectFillDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    QCheckBox *fillBox() const { return m_fill; }
    ColorSwatch *colorSwatch() const { return m_color; }

protected:
    bool collect() override;

private:
    QCheckBox *m_fill = nullptr;
    ColorSwatch *m_color = nullptr;
};

} // namespace gw
