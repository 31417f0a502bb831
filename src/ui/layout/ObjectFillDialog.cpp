/*
 * Builds the fill dialog: a check box for filling the shape and a colour swatch, laid out in a
 * grid above OK and Cancel. On OK, collect copies both values into the edited object.
 */
#include "ui/layout/ObjectFillDialog.h"

#include "ui/layout/ColorSwatch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace gw {

ObjectFillDialog::ObjectFillDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmObjectFill"), parent)
{
    setWindowTitle(tr("Fill Info for ") + object.name());
    m_fill = new QCheckBox(tr("&Fill In Shape"), this);
    m_fill->setChecked(object.useFill());
    m_color = new ColorSwatch(object.fillColor(), this);

    auto *grid = new QGridLayout;
    grid->addWidget(m_fill, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Fill Color"), this), 1, 0);
    grid->addWidget(m_color, 1, 1, Qt::AlignLeft);
    setBody(grid);

    // The swatch can be used only while the box is checked. The direct call below sets the
    // starting state, because toggled fires only on later changes.
    const auto updateEnabling = [this] { m_color->setEnabled(m_fill->isChecked()); };
    connect(m_fill, &QCheckBox::toggled, this, updateEnabling);
    updateEnabling();
}

bool ObjectFillDialog::collect()
{
    m_object.setUseFill(m_fill->isChecked());
    m_object.setFillColor(m_color->color());
    // No field here can be invalid, so OK always closes. The colour is stored even when fill is
    // off.
    return true;
}

} // namespace gw
