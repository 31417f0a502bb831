/*
 * Works out which category and title the main window selects again after a delete or an append;
 * every result is marked pending.
 */
#include "core/collection/Reselection.h"

namespace gw {

Reselection Reselection::afterDelete(const QString &category, const QStringList &shownTitles, int position)
{
    Reselection r{true, category, QString()};
    // A list of at most one title, or a position outside the list, leaves the title empty.
    if (shownTitles.size() <= 1 || position < 0 || position >= shownTitles.size())
        return r;
    // For the shown list [A, B, C], position 2 gives B and position 0 gives A.
    r.title = position == 0 ? shownTitles.at(0) : shownTitles.at(position - 1);
    return r;
}

Reselection Reselection::afterAppend(const QString *selectedCategory, const QStringList &shownCategories,
    const QString *selectedTitle, const QStringList &shownTitles)
{
    Reselection r{true, QString(), QString()};
    if (selectedCategory)
        r.category = *selectedCategory;
    else if (!shownCategories.isEmpty())
        r.category = shownCategories.first();
    if (selectedTitle)
        r.title = *selectedTitle;
    else if (!shownTitles.isEmpty())
        r.title = shownTitles.first();
    return r;
}

} // namespace gw
