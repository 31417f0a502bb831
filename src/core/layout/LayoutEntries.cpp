/*
 * Builds a layout's list text from its name and its paper in parentheses; only the paper named
 * exactly "Custom" also gets its width and height with inch marks.
 */
#include "core/layout/LayoutEntries.h"

#include "core/text/FormatNumber.h"

namespace gw {

QString layoutEntryText(const PageLayout &layout)
{
    const QString paper = layout.paperName();
    if (paper != QLatin1String("Custom"))
        return layout.layoutName() + QStringLiteral(" (") + paper + QLatin1Char(')');
    return layout.layoutName() + QStringLiteral(" (") + paper + QLatin1Char(' ') + formatNumber(layout.pageWidth())
        + QStringLiteral("\" x ") + formatNumber(layout.pageHeight()) + QStringLiteral("\")");
}

} // namespace gw
