#pragma once

#include "ui/layout/ObjectDialog.h"

class QPlainTextEdit;

namespace gw {

// "Text": the free text of a Text object, several lines of up to 1,000
// characters, of which the object keeps the first 999.
class TextInputDialog : public ObjectDialog
{
    Q_OBJECT

public:
    TextInputDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent = nullptr);

    QPlainTextEdit *textEdit() const { return m_text; }

    static constexpr int MaxLength = 1000;
    static constexpr int StoredLength = 999;

protected:
    bool collect() override;

private:
    void keepWithinLimit();

    QPlainTextEdit *m_text = nullptr;
};

} // namespace gw
