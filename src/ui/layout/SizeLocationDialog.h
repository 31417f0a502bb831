#pragma once

#include "ui/layout/ObjectDialog.h"
#include "ui/layout/ObjectDialogs.h"

class QLabel;

namespace gw {

// "Size & Location of <name>": the object's left, top, width and height in
// the layout's unit with three decimals. Numbers that place the object off
// the page are taken only when the user confirms them.
class SizeLocationDialog : public ObjectDialog
{
    Q_OBJECT

public:
    SizeLocationDialog(AppSettings &settings, const LayoutObject &object, const ObjectDialogs::PageGeometry &page,
        QWidget *parent = nullptr);

    QLineEdit *leftEdit() const { return m_left; }
    QLineEdit *topEdit() const { return m_top; }
    QLineEdit *widthEdit() const { return m_width; }
    QLineEdit *heightEdit() const { return m_height; }
    QLabel *unitLabel() const { return m_unit; }

protected:
    bool collect() override;

private:
    ObjectDialogs::PageGeometry m_page;
    QLabel *m_unit = nullptr;
    QLineEdit *m_left = nullptr;
    QLineEdit *m_top = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
};

} // namespace gw
