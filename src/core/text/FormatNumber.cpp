/*
 * Formats with QString::number's fixed notation, then inserts thousands separators from the
 * decimal point leftward and pads on the left. For -1234567, commas go in at positions 5 and 2,
 * giving "-1,234,567".
 */
#include "core/text/FormatNumber.h"

#include <algorithm>
#include <cmath>

namespace gw {

QString formatNumber(double value, int width, int decimals)
{
    decimals = std::clamp(decimals, 0, 18);
    // NaN and infinities print as zero.
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    qsizetype intEnd = text.indexOf(QLatin1Char('.'));
    if (intEnd < 0)
        intEnd = text.size();
    const qsizetype intBegin = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype pos = intEnd - 3; pos > intBegin; pos -= 3)
        text.insert(pos, QLatin1Char(','));
    return text.rightJustified(std::clamp(width, 0, 1000), QLatin1Char(' '));
}

} // namespace gw
