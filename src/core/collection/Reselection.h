#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace gw {

// Which category and puzzle the main window selects again after an operation
// rebuilt the index.
struct Reselection
{
    bool pending = false;
    QString category;
    QString title;

    // After deleting the puzzle at `position` of the category's list (in the
    // order shown): nothing when it was the only one, its own title when it
    // was the first, otherwise the title just above it.
    static Reselection afterDelete(const QString &category, const QStringList &shownTitles, int position);

    // After puzzles were appended from another file: the selected category
    // and puzzle, else the first of each (in the order shown), else nothing.
    static Reselection afterAppend(const QString *selectedCategory, const QStringList &shownCategories,
        const QString *selectedTitle, const QStringList &shownTitles);
};

} // namespace gw
