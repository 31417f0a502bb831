#pragma once

#include "ui/layout/ObjectDialog.h"

namespace gw {

// "Across Header" or "Down Header": the one-line label printed above a
// clue list.
class HeaderTextDialog : public ObjectDialog
{
    Q_OBJECT

public:
    HeaderTextDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    QLineEdit *textEdit() const { return m_text; }

protected:
    bool collect() override;
    void fontsApplied() override;

private:
    QLineEdit *m_text = nullptr;
};

} // namespace gw
