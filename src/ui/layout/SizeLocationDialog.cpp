/*
 * Edits an object's position and size in the page's inches or centimetres. The constructor
 * converts the object's pixel bounds into units with the page's pixels per unit. collect() reads
 * the four fields back in order and refuses the first bad one. It then turns them into a pixel
 * rectangle and warns when that rectangle reaches off the page, storing it only if the user
 * chooses to keep it.
 */
#include "ui/layout/SizeLocationDialog.h"

#include "core/layout/ObjectFieldRules.h"
#include "core/text/FormatNumber.h"
#include "ui/common/UiServices.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace gw {

namespace {
// Passed to setFieldText for each field; setFieldWidth gets one more than this.
constexpr int FieldLength = 6;
}

SizeLocationDialog::SizeLocationDialog(
    AppSettings &settings, const LayoutObject &object, const ObjectDialogs::PageGeometry &page, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmSizeLocation"), parent)
    , m_page(page)
{
    setWindowTitle(tr("Size & Location of ") + object.name());
    m_unit = new QLabel(page.inches ? tr("Values In Inches") : tr("Values In Centimeters"), this);

    const LayoutRect r = object.bounds();
    const int ppu = page.pixelsPerUnit;
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto field = [&](const QString &label, double pixels) {
        auto *edit = new QLineEdit(this);
        setFieldText(edit, formatNumber(pixelsToUnits(pixels, ppu), 0, 3), FieldLength);
        setFieldWidth(edit, FieldLength + 1);
        form->addRow(label, edit);
        return edit;
    };
    m_left = field(tr("Left"), r.left);
    m_top = field(tr("Top"), r.top);
    // As doubles: the extent of a stored rectangle may exceed the range of
    // one coordinate.
    m_width = field(tr("Width"), double(r.right) - r.left);
    m_height = field(tr("Height"), double(r.bottom) - r.top);

    auto *body = new QVBoxLayout;
    body->addWidget(m_unit);
    body->addLayout(form);
    setBody(body);
    // Focus starts on Left with its text selected, so typing replaces the old value.
    m_left->setFocus();
    m_left->selectAll();
}

bool SizeLocationDialog::collect()
{
    // Left and top may be zero (the page edge), while width and height below must be strictly
    // positive; the checks run left, top, width, height, and only the first failure is reported.
    const auto left = readDecimal(m_left->text());
    if (!left || *left < 0) {
        refuse(tr("Invalid left position entered."), m_left);
        return false;
    }
    const auto top = readDecimal(m_top->text());
    if (!top || *top < 0) {
        refuse(tr("Invalid top position entered."), m_top);
        return false;
    }
    const auto width = readDecimal(m_width->text());
    if (!width || *width <= 0) {
        refuse(tr("Invalid width entered."), m_width);
        return false;
    }
    const auto height = readDecimal(m_height->text());
    if (!height || *height <= 0) {
        refuse(tr("Invalid height entered."), m_height);
        return false;
    }
    // Units go back to page pixels with the same pixels per unit used to show them, so an unedited
    // field returns close to its original bounds.
    const LayoutRect r = rectFromUnits(*left, *top, *width, *height, m_page.pixelsPerUnit);
    // Also an object that starts on the page but reaches past it: the part
    // beyond the edge would not print.
    if (reachesOffPage(r, m_page.pageWidthPx, m_page.pageHeightPx)) {
        const MessageAnswer answer = UiServices::show(this, tr("Warning"),
            tr("The location you have specified will place the object off the page.  Do you wish abort your "
               "changes?"),
            MessageIcon::Question, MessageButtons::YesNo);
        // The question asks whether to abort, so Yes, and any answer other than No, keeps the
        // dialog open without storing; only No goes on to accept the off-page rectangle.
        if (answer != MessageAnswer::No)
            return false;
    }
    m_object.setBounds(r);
    return true;
}

} // namespace gw
