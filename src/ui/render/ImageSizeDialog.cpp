/*
 * Asks for an image width in pixels and hands it back only when OK finds a whole number of at
 * least MinWidth. ask() builds the dialog, runs it modally and reads width(), which confirm() sets
 * just before accepting. Cancel never sets the width, and ask() then returns nothing. The window's
 * place is kept through the application settings.
 */
#include "ui/render/ImageSizeDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace gw {

namespace {
const QString kProgram = QStringLiteral("Gridwright");
constexpr int MinWidth = 1;
} // namespace

ImageSizeDialog::ImageSizeDialog(AppSettings &settings, int width, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmImageSize"));
    HelpPages::setTopic(this, HelpTopic::PuzzlePreview);
    setWindowTitle(tr("Image Size"));

    m_edit = new QLineEdit(QString::number(width), this);
    m_edit->setMaxLength(4);
    // Digits only; an empty field is left for OK to refuse.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_edit));
    // Wide enough for five zero digits plus some padding, so the four allowed digits show without
    // scrolling.
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto *label = new QLabel(tr("Image Width (in pixels):"), this);
    label->setBuddy(m_edit);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ImageSizeDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImageSizeDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With the text selected, typing at once replaces the offered width instead of adding to it.
    m_edit->selectAll();
    WindowStateKeeper::keep(m_settings, this);
}

std::optional<int> ImageSizeDialog::ask(AppSettings &settings, int width, QWidget *parent)
{
    ImageSizeDialog dialog(settings, width, parent);
    // Only an OK that passed confirm() counts; Cancel or closing the window gives std::nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.width();
}

void ImageSizeDialog::confirm()
{
    const QString caption = tr("%1 Image Size Error").arg(kProgram);
    bool ok = false;
    // The validator lets an empty field through, and it fails to convert here. "" is reported as
    // not an integer. "0" converts but is refused below as under MinWidth. "640" is stored and
    // accepted.
    const int width = m_edit->text().toInt(&ok);
    if (!ok) {
        UiServices::show(this, caption,
            tr("Invalid image width specified. Please correct.\r\n\r\n")
                + tr("'%1' is not a valid integer value").arg(m_edit->text()),
            MessageIcon::Error);
        return;
    }
    if (width < MinWidth) {
        UiServices::show(this, caption,
            tr("Please enter an image width of at least ") + QString::number(MinWidth) + tr(" pixels."),
            MessageIcon::Error);
        // Focus goes back to the field so the refused width can be retyped at once.
        m_edit->setFocus();
        return;
    }
    m_width = width;
    accept();
}

} // namespace gw
