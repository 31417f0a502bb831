// The file dialogs' filters: the program's "Description|*.EXT" pairs as Qt
// name filters, and the filter a proposed file name opens on.
#include "ui/common/UiServices.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(FileFilters, AProposedFileOpensTheDialogOnItsKind)
{
    const QString filters = UiServices::qtFilter(QStringLiteral("Bitmap|*.bmp|JPG|*.jpg|PNG|*.png|All Files|*.*"));
    EXPECT_EQ(filters, QStringLiteral("Bitmap (*.bmp *.BMP);;JPG (*.jpg *.JPG);;PNG (*.png *.PNG);;All Files (*.*)"));
    const struct
    {
        const char *file;
        const char *filter;
    } cases[] = {
        {"/tmp/Barnyard.jpg", "JPG (*.jpg *.JPG)"},
        {"/tmp/Barnyard.PNG", "PNG (*.png *.PNG)"}, // letter case aside
        {"/tmp/Barn.yard.bmp", "Bitmap (*.bmp *.BMP)"}, // the last dot counts
        {"/tmp/Barnyard.gif", ""}, // a kind the dialog does not offer
        {"/tmp/Barnyard", ""},
        {"/tmp/", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UiServices::nameFilterFor(filters, QString::fromLatin1(c.file)), QString::fromLatin1(c.filter))
            << c.file;
}

} // namespace
} // namespace gw
