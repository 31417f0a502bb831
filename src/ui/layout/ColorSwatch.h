#pragma once

#include "core/layout/LayoutObject.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace gw {

// A colour of a layout object as the property dialogs show it: a swatch
// and a "C&hange Color" button that opens the colour dialog on it.
class ColorSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit ColorSwatch(LayoutColor color, QWidget *parent = nullptr);

    LayoutColor color() const { return m_color; }
    QPushButton *changeButton() const { return m_change; }
    QLabel *swatch() const { return m_swatch; }

    // Asks for another colour; the swatch shows it when one is chosen.
    void choose();

private:
    void showColor();

    LayoutColor m_color;
    QLabel *m_swatch = nullptr;
    QPushButton *m_change = nullptr;
};

} // namespace gw
