#pragma once

#include "ui/layout/ObjectDialog.h"

class QPushButton;
class QRadioButton;

namespace gw {

// "Numbers In Puzzle": the font of the clue numbers in the grid's squares,
// its colour, and whether they are written horizontally or vertically.
class NumberFontDialog : public ObjectDialog
{
    Q_OBJECT

public:
    NumberFontDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    QPushButton *fontButton() const { return m_font; }
    QPushButton *colorButton() const { return m_color; }
    QRadioButton *horizontalButton() const { return m_horizontal; }
    QRadioButton *verticalButton() const { return m_vertical; }

protected:
    bool collect() override;

private:
    QPushButton *m_font = nullptr;
    QPushButton *m_color = nullptr;
    QRadioButton *m_horizontal = nullptr;
    QRadioButton *m_vertical = nullptr;
    LayoutFont m_numberFont;
};

} // namespace gw
