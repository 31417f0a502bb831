/*
 * Builds the modal About box on a grid. The icon spans the four text rows on the left. The right
 * column holds the enlarged name, a line shown only for the portable build, a one-line description
 * and the four-part version. The OK button runs across the bottom and accepts the dialog.
 */
#include "ui/app/AboutDialog.h"

#include "ui/app/ToolbarIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace gw {

AboutDialog::AboutDialog(bool portable, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About Gridwright"));
    auto *icon = new QLabel(this);
    icon->setPixmap(ToolbarIcons::programIcon().pixmap(64, 64));
    auto *name = new QLabel(tr("<b>Gridwright</b>"), this);
    QFont big = name->font();
    // The name is drawn at 1.6 times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);
    // The second line exists in both builds; outside the portable build it has no text and is
    // hidden below.
    auto *second = new QLabel(portable ? tr("Gridwright Portable") : QString(), this);
    auto *comments = new QLabel(tr("Crossword puzzles in shapes, on paper and on the web."), this);
    auto *version = new QLabel(tr("Version %1.%2.%3.%4")
                                   .arg(GW_VERSION_MAJOR)
                                   .arg(GW_VERSION_MINOR)
                                   .arg(GW_VERSION_RELEASE)
                                   .arg(GW_VERSION_BUILD),
        this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(second, 1, 1);
    layout->addWidget(comments, 2, 1);
    layout->addWidget(version, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setHorizontalSpacing(18);
    second->setVisible(portable);
}

} // namespace gw
