/*
 * Base for the layout-object property dialogs. A subclass builds its fields, hands them to setBody
 * and overrides collect. OK calls confirm, which accepts only when collect succeeds. edit runs the
 * dialog modally and returns the edited copy m_object, or nothing when it is not accepted. Before
 * the saved window state is restored, the appearance fonts are applied and the fields recorded by
 * setFieldWidth are refitted.
 */
#include "ui/layout/ObjectDialog.h"

#include "core/config/AppSettings.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {
void fitWidth(QLineEdit *edit, int characters)
{
    // Measures one digit more than requested, and never fewer than two digits; for example, 2
    // characters measures "000", and 12 pixels of margin are then added.
    const QString digits(std::max(characters, 1) + 1, QLatin1Char('0'));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(digits) + 12);
}
} // namespace

ObjectDialog::ObjectDialog(AppSettings &settings, const LayoutObject &object, const QString &formName, QWidget *parent)
    : QDialog(parent)
    , m_object(object)
    , m_settings(settings)
{
    setObjectName(formName);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Fonts first, so that the place is worked out for the final size.
    WindowStateKeeper::keep(settings, this).beforeRestoring([this] {
        AppearanceFonts::apply(this, m_settings.settings.appearance);
        // Widths measured with the earlier font would no longer match, so each recorded field is
        // refitted.
        for (const auto &[edit, characters] : m_fieldWidths)
            fitWidth(edit, characters);
        // The subclass hook runs after fitting but before adjustSize, so anything it changes
        // counts toward the final size.
        fontsApplied();
        adjustSize();
    });
}

void ObjectDialog::setBody(QLayout *body, bool withCancel)
{
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ObjectDialog::confirm);
    if (withCancel) {
        m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
        connect(m_cancel, &QPushButton::clicked, this, &ObjectDialog::reject);
    } else {
        // Without Cancel, the lone OK button is centred.
        buttons->setCenterButtons(true);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // A fixed border: the dialog is as large as its fields need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<LayoutObject> ObjectDialog::edit()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_object;
}

void ObjectDialog::confirm()
{
    // When collect refuses, the dialog stays open, and refuse has already focused the field at
    // fault.
    if (collect())
        accept();
}

void ObjectDialog::refuse(const QString &message, QWidget *field)
{
    UiServices::show(this, tr("Error"), message, MessageIcon::Error);
    if (field) {
        field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
    }
}

void ObjectDialog::setFieldText(QLineEdit *edit, const QString &text, int maxLength)
{
    // The limit is never below the current text's length, so setText does not truncate a stored
    // value that is longer than maxLength.
    edit->setMaxLength(std::max<int>(maxLength, int(text.size())));
    edit->setText(text);
}

void ObjectDialog::setFieldWidth(QLineEdit *edit, int characters)
{
    // Kept so the font callback can refit this field later.
    m_fieldWidths.emplace_back(edit, characters);
    fitWidth(edit, characters);
}

} // namespace gw
