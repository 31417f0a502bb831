/*
 * Edits an across or down header's text in a single line edit limited to 25 characters. collect
 * writes the text back to the dialog's object and always succeeds.
 */
#include "ui/layout/HeaderTextDialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace gw {

namespace {
constexpr int MaxHeaderLength = 25;
}

HeaderTextDialog::HeaderTextDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmClueChange"), parent)
{
    setWindowTitle(object.kind() == ObjKind::AcrossHeader ? tr("Across Header") : tr("Down Header"));
    m_text = new QLineEdit(this);
    setFieldText(m_text, object.text(), MaxHeaderLength);
    // Called here once the field exists; it widens the field to fit 25 'n' characters in its
    // current font.
    fontsApplied();
    m_text->selectAll();
    auto *body = new QVBoxLayout;
    body->addWidget(m_text);
    setBody(body);
}

void HeaderTextDialog::fontsApplied()
{
    // Room for a header of the longest length.
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(QString(MaxHeaderLength, QLatin1Char('n'))));
}

bool HeaderTextDialog::collect()
{
    m_object.setText(m_text->text());
    return true;
}

} // namespace gw
