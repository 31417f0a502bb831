/*
 * Lets the user edit one layout object's clue-number font, its colour and its orientation. The
 * font and colour buttons change a working copy, m_numberFont, and the radio buttons hold the
 * orientation. Nothing is written to m_object until collect runs, which happens only when OK is
 * pressed, so Cancel leaves the object unchanged.
 */
#include "ui/layout/NumberFontDialog.h"

#include "ui/layout/LayoutFontChoice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gw {

NumberFontDialog::NumberFontDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmNumberClueFont"), parent)
    , m_numberFont(object.numFont())
{
    setWindowTitle(tr("Numbers In Puzzle"));
    m_font = new QPushButton(tr("Change &Font"), this);
    connect(m_font, &QPushButton::clicked, this, [this] {
        // When the picker returns nothing, the working font stays as it was.
        if (const auto chosen = chooseLayoutFont(this, m_numberFont))
            m_numberFont = *chosen;
    });
    m_color = new QPushButton(tr("Font C&olor"), this);
    connect(m_color, &QPushButton::clicked, this, [this] {
        // Only the colour member of the working copy is replaced; the rest of the font is kept.
        if (const auto chosen = chooseLayoutColor(this, m_numberFont.color))
            m_numberFont.color = *chosen;
    });

    auto *orientation = new QGroupBox(tr("Orientation"), this);
    m_horizontal = new QRadioButton(tr("&Horizontal"), orientation);
    m_vertical = new QRadioButton(tr("&Vertical"), orientation);
    (object.numbersHorizontal() ? m_horizontal : m_vertical)->setChecked(true);
    auto *choices = new QVBoxLayout(orientation);
    choices->addWidget(m_horizontal);
    choices->addWidget(m_vertical);

    auto *body = new QVBoxLayout;
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(m_font);
    fontRow->addWidget(m_color);
    fontRow->addStretch(1);
    body->addLayout(fontRow);
    body->addWidget(orientation);
    setBody(body);
}

bool NumberFontDialog::collect()
{
    // Every choice here is valid, so collect never refuses and OK always closes the dialog.
    m_object.setNumFont(m_numberFont);
    m_object.setNumbersHorizontal(m_horizontal->isChecked());
    return true;
}

} // namespace gw
