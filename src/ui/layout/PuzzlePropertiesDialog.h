#pragma once

#include "ui/layout/ObjectDialog.h"

class QCheckBox;

namespace gw {

class ColorSwatch;

// "Properties for <name>" of the Puzzle: a skeleton grid (the shape's empty
// squares left unfilled), the grid's fill, square and line colours and its
// line width.
class PuzzlePropertiesDialog : public ObjectDialog
{
    Q_OBJECT

public:
    PuzzlePropertiesDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    QCheckBox *skeletonBox() const { return m_skeleton; }
    ColorSwatch *fillSwatch() const { return m_fill; }
    ColorSwatch *blockSwatch() const { return m_block; }
    ColorSwatch *lineSwatch() const { return m_line; }
    QLineEdit *lineWidthEdit() const { return m_lineWidth; }

protected:
    bool collect() override;

private:
    QCheckBox *m_skeleton = nullptr;
    ColorSwatch *m_fill = nullptr;
    ColorSwatch *m_block = nullptr;
    ColorSwatch *m_line = nullptr;
    QLineEdit *m_lineWidth = nullptr;
};

} // namespace gw
