/*
 * Edits whether a layout object gets a border, how wide it is and its colour. The checkbox enables
 * or disables the width field and the colour swatch. On OK, collect checks the width and then
 * copies all three values into m_object.
 */
#include "ui/layout/ObjectBorderDialog.h"

#include "core/layout/ObjectFieldRules.h"
#include "ui/layout/ColorSwatch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace gw {

ObjectBorderDialog::ObjectBorderDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmObjectBorders"), parent)
{
    setWindowTitle(tr("Border Info for ") + object.name());
    m_use = new QCheckBox(tr("&Use Border"), this);
    m_use->setChecked(object.useBorder());
    m_width = new QLineEdit(this);
    // The length limit is one character or the current text's length, whichever is larger, so a
    // stored width of 12 still allows two characters.
    setFieldText(m_width, QString::number(object.borderWidth()), 1);
    // Recorded so the field is refitted to two digits once the saved appearance fonts are applied.
    setFieldWidth(m_width, 2);
    m_color = new ColorSwatch(object.borderColor(), this);

    auto *grid = new QGridLayout;
    grid->addWidget(m_use, 0, 0, 1, 2);
    auto *widthLabel = new QLabel(tr("Width"), this);
    widthLabel->setBuddy(m_width);
    grid->addWidget(widthLabel, 1, 0);
    grid->addWidget(m_width, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Border Color"), this), 2, 0);
    grid->addWidget(m_color, 2, 1, Qt::AlignLeft);
    setBody(grid);

    connect(m_use, &QCheckBox::toggled, this, &ObjectBorderDialog::updateEnabling);
    // Called once here so the initial enabling matches the stored setting, because toggled fires
    // only on changes.
    updateEnabling();
}

void ObjectBorderDialog::updateEnabling()
{
    m_width->setEnabled(m_use->isChecked());
    m_color->setEnabled(m_use->isChecked());
}

bool ObjectBorderDialog::collect()
{
    const auto width = readWholeNumber(m_width->text());
    // A valid width is a parsed whole number from 1 to 32767, which fits the int16 field; for
    // example, 0 or 40000 are refused.
    const bool valid = width && *width > 0 && *width <= std::numeric_limits<std::int16_t>::max();
    // A width that cannot be corrected while the field is disabled is kept
    // as it was.
    if (m_use->isChecked() && !valid) {
        refuse(tr("Invalid width entered."), m_width);
        return false;
    }
    m_object.setUseBorder(m_use->isChecked());
    // With the border off, an invalid width is skipped and the old width stays, but a valid width
    // is stored even though it is unused.
    if (valid)
        m_object.setBorderWidth(static_cast<std::int16_t>(*width));
    m_object.setBorderColor(m_color->color());
    return true;
}

} // namespace gw
