/*
 * Edits the Puzzle object's skeleton flag, fill, block and line colours and line width. The
 * constructor fills the controls from the given object. collect() first checks the width and, only
 * if it is a positive whole number, writes every control back into m_object. The fill colour
 * button follows the skeleton box, enabled only while the box is clear.
 */
#include "ui/layout/PuzzlePropertiesDialog.h"

#include "core/layout/ObjectFieldRules.h"
#include "ui/layout/ColorSwatch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gw {

PuzzlePropertiesDialog::PuzzlePropertiesDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmObjectProp2"), parent)
{
    setWindowTitle(tr("Properties for ") + object.name());
    m_skeleton = new QCheckBox(tr("Skeleton Puzzle"), this);
    m_skeleton->setChecked(object.transparent());
    m_fill = new ColorSwatch(object.fillColor(), this);
    m_block = new ColorSwatch(object.blockColor(), this);
    m_line = new ColorSwatch(object.lineColor(), this);
    m_lineWidth = new QLineEdit(this);
    setFieldText(m_lineWidth, QString::number(object.lineWidth()), 1);
    setFieldWidth(m_lineWidth, 2);

    auto *grid = new QGridLayout;
    grid->addWidget(m_skeleton, 0, 0, 1, 2);
    int row = 1;
    // Each label and swatch pair takes one row, rows 1 to 3, below the checkbox that spans both
    // columns, so row ends at 4 for the width field.
    for (const auto &[label, swatch] : {std::pair{tr("Puzzle Fill Color"), m_fill},
             std::pair{tr("Puzzle Block Color"), m_block}, std::pair{tr("Puzzle Line Color"), m_line}}) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(swatch, row, 1, Qt::AlignLeft);
        ++row;
    }
    auto *widthLabel = new QLabel(tr("Puzzle Line Width"), this);
    widthLabel->setBuddy(m_lineWidth);
    grid->addWidget(widthLabel, row, 0);
    grid->addWidget(m_lineWidth, row, 1, Qt::AlignLeft);
    setBody(grid);

    // A skeleton grid leaves the empty squares unfilled: no fill colour.
    const auto updateEnabling = [this] { m_fill->changeButton()->setEnabled(!m_skeleton->isChecked()); };
    connect(m_skeleton, &QCheckBox::toggled, this, updateEnabling);
    // Run once here so the fill button already starts disabled for an object that is a skeleton;
    // the toggled connection only covers later clicks.
    updateEnabling();
}

bool PuzzlePropertiesDialog::collect()
{
    const auto width = readWholeNumber(m_lineWidth->text());
    // Text that does not read as a whole number, zero and negatives are refused before any setter
    // runs, so a refused entry leaves m_object unchanged.
    if (!width || *width <= 0) {
        refuse(tr("Invalid width entered."), m_lineWidth);
        return false;
    }
    m_object.setTransparent(m_skeleton->isChecked());
    m_object.setFillColor(m_fill->color());
    m_object.setBlockColor(m_block->color());
    m_object.setLineColor(m_line->color());
    m_object.setLineWidth(*width);
    return true;
}

} // namespace gw
