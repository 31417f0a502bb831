#pragma once

#include "ui/layout/ObjectDialog.h"

class QCheckBox;
class QLabel;

namespace gw {

// "Properties for <name>" of every kind but the Puzzle: a transparent
// background, Make It Fit, and for the list kinds the number of columns
// (with Split Columns for the combined clues). For an Image it only shows
// the picture's path, with a single OK.
class ObjectPropertiesDialog : public ObjectDialog
{
    Q_OBJECT

public:
    ObjectPropertiesDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    // Null where the kind has no such field.
    QCheckBox *transparentBox() const { return m_transparent; }
    QCheckBox *makeItFitBox() const { return m_makeItFit; }
    QLineEdit *columnsEdit() const { return m_columns; }
    QCheckBox *splitColumnsBox() const { return m_split; }
    QLabel *pathLabel() const { return m_path; }

protected:
    bool collect() override;
    void fontsApplied() override;

private:
    void buildImage();
    void buildText();

    QCheckBox *m_transparent = nullptr;
    QCheckBox *m_makeItFit = nullptr;
    QLineEdit *m_columns = nullptr;
    QCheckBox *m_split = nullptr;
    QLabel *m_path = nullptr;
};

} // namespace gw
