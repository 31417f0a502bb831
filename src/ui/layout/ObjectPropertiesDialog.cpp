/*
 * Builds the general Properties dialog in one of two shapes, chosen by the object's kind in the
 * constructor. An Image gets a selectable, read-only path label and OK alone. Every other kind
 * gets Transparent Background and Make It Fit, plus a columns field for the list kinds and Split
 * Columns for the combined clues. Fields a kind lacks stay null, and collect skips them. collect
 * checks the columns entry before it writes any field, so a refusal leaves the copy unchanged.
 * fontsApplied sizes the path label to its text within the screen.
 */
#include "ui/layout/ObjectPropertiesDialog.h"

#include "core/layout/ObjectFieldRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace gw {

namespace {

// These are the four list kinds whose text is set in columns; only they get the Number of Columns
// field.
bool hasColumns(ObjKind kind)
{
    return kind == ObjKind::DownClues || kind == ObjKind::AcrossClues || kind == ObjKind::WordList
        || kind == ObjKind::CombinedClues;
}

// The narrowest the path's dialog gets.
constexpr int MinPathDialogWidth = 300;

} // namespace

ObjectPropertiesDialog::ObjectPropertiesDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmObjectProp"), parent)
{
    setWindowTitle(tr("Properties for ") + object.name());
    if (object.kind() == ObjKind::Image)
        buildImage();
    else
        buildText();
}

void ObjectPropertiesDialog::buildImage()
{
    m_path = new QLabel(m_object.imagePath(), this);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *body = new QVBoxLayout;
    body->addWidget(m_path);
    setBody(body, false);
    // Sizes the label with the fonts as they stand now. The base class calls fontsApplied again
    // once the interface fonts are applied.
    fontsApplied();
}

void ObjectPropertiesDialog::buildText()
{
    m_transparent = new QCheckBox(tr("&Transparent Background"), this);
    m_transparent->setChecked(m_object.transparent());
    m_makeItFit = new QCheckBox(tr("&Make It Fit (Auto-Shrink Font)"), this);
    m_makeItFit->setChecked(m_object.makeItFit());

    auto *grid = new QGridLayout;
    grid->addWidget(m_transparent, 0, 0, 1, 2);
    grid->addWidget(m_makeItFit, 1, 0, 1, 2);
    if (hasColumns(m_object.kind())) {
        m_columns = new QLineEdit(this);
        // A limit of one character holds typed counts to a single digit, while a stored count with
        // more digits is still shown whole. The width is kept to two digits.
        setFieldText(m_columns, QString::number(m_object.numColumns()), 1);
        setFieldWidth(m_columns, 2);
        auto *label = new QLabel(tr("Number of Columns"), this);
        label->setBuddy(m_columns);
        grid->addWidget(label, 2, 0);
        grid->addWidget(m_columns, 2, 1, Qt::AlignLeft);
    }
    if (m_object.kind() == ObjKind::CombinedClues) {
        m_split = new QCheckBox(tr("&Split Columns"), this);
        m_split->setChecked(m_object.splitColumns());
        grid->addWidget(m_split, 3, 0, 1, 2);
        // Split columns are shared out between the two lists: an even
        // number of them.
        connect(m_split, &QCheckBox::toggled, this, [this](bool on) {
            // Turning Split on rounds the typed count through splitColumnCount; turning it off
            // leaves the text as it is. m_columns exists here because CombinedClues also passes
            // hasColumns.
            if (on)
                m_columns->setText(QString::number(splitColumnCount(readWholeNumber(m_columns->text()))));
        });
    }
    setBody(grid);
}

void ObjectPropertiesDialog::fontsApplied()
{
    // Only the Image shape has a path label; the text shape has nothing to size.
    if (!m_path)
        return;
    // As wide as the path, within the screen.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Leaves room for the left and right layout margins plus two pixels.
    const int margins = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 2;
    // With no screen at all, the upper bound is effectively removed.
    const int screenWidth = screen ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
    // Never below the minimum, even on a narrow screen. For example, a 1920-pixel screen with
    // 11-pixel margins gives margins of 24 and widest of 1896.
    const int widest = std::max(MinPathDialogWidth, screenWidth) - margins;
    const int wanted = m_path->fontMetrics().horizontalAdvance(m_object.imagePath());
    // A short path still gets the minimum width, and a long one is held to the screen. On that
    // screen, a path 2500 pixels wide is clamped to 1896.
    const int width = std::clamp(wanted, MinPathDialogWidth - margins, widest);
    // Eliding the middle keeps the start of the path and the file name visible when the path is
    // too wide.
    m_path->setText(m_path->fontMetrics().elidedText(m_object.imagePath(), Qt::ElideMiddle, width));
    m_path->setFixedWidth(width);
}

bool ObjectPropertiesDialog::collect()
{
    // A null transparency box means the Image shape, which has nothing to store.
    if (!m_transparent)
        return true; // the picture's path is only shown
    std::optional<int> columns;
    if (m_columns) {
        columns = readWholeNumber(m_columns->text());
        // Empty or non-numeric text, zero, negative numbers and counts above the 16-bit maximum of
        // 32767 are all refused before any field is written.
        if (!columns || *columns <= 0 || *columns > std::numeric_limits<std::int16_t>::max()) {
            refuse(tr("Invalid columns entered."), m_columns);
            return false;
        }
    }
    m_object.setTransparent(m_transparent->isChecked());
    m_object.setMakeItFit(m_makeItFit->isChecked());
    if (columns)
        m_object.setNumColumns(static_cast<std::int16_t>(*columns));
    if (m_split)
        m_object.setSplitColumns(m_split->isChecked());
    return true;
}

} // namespace gw
