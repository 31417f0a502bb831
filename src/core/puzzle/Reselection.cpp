/*
 * Picks which title to select after a deletion, from the titles that were shown.
 */
#include "Reselection.h"

namespace gw {

Reselection Reselection::afterDelete(const QString &category, const QStringList &shownTitles, int position)
{
    Reselection r{true, category, QString()};
    // The category is always kept. The title stays empty for lists of one or fewer titles and for
    // out-of-range positions.
    if (shownTitles.size() <= 1 || position < 0 || position >= shownTitles.size())
        return r;
    r.title = position == 0 ? shownTitles.at(0) : shownTitles.at(position - 1);
    return r;
}

} // namespace gw
