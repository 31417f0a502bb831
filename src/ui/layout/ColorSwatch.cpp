/*
 * Shows a layout colour as a framed 40 by 20 swatch beside a button. choose opens the colour
 * dialog on the current colour; a chosen colour replaces m_color in its stored form and the swatch
 * is repainted.
 */
#include "ui/layout/ColorSwatch.h"

#include "ui/common/FontSettings.h"
#include "ui/common/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace gw {

ColorSwatch::ColorSwatch(LayoutColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    m_swatch = new QLabel(this);
    m_swatch->setFixedSize(40, 20);
    m_swatch->setFrameShape(QFrame::Box);
    // The label fills itself with its Window palette colour, which showColor sets.
    m_swatch->setAutoFillBackground(true);
    m_change = new QPushButton(tr("C&hange Color"), this);
    connect(m_change, &QPushButton::clicked, this, &ColorSwatch::choose);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_swatch);
    layout->addWidget(m_change);
    showColor();
}

void ColorSwatch::choose()
{
    if (const auto chosen = UiServices::instance().colorDialog(this, FontSettings::color(int(m_color)))) {
        // A cancelled dialog leaves the colour as it was.
        m_color = LayoutColor(FontSettings::storedColor(*chosen));
        showColor();
    }
}

void ColorSwatch::showColor()
{
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, FontSettings::color(int(m_color)));
    m_swatch->setPalette(p);
}

} // namespace gw
