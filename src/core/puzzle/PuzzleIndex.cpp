/*
 * Keeps the category names and, at the same positions, their Windows-1252 lowercase forms.
 * findCategory matches case-insensitively, and the title entries refer to categories by that
 * shared position.
 */
#include "core/puzzle/PuzzleIndex.h"

#include "core/text/Cp1252.h"

namespace gw {

void PuzzleIndex::clear()
{
    m_categories.clear();
    m_foldedCategories.clear();
    m_titles.clear();
}

void PuzzleIndex::add(const QString &category, const QString &title, qint64 record)
{
    // A category already seen in another case reuses its index. For example, "Sports" then
    // "SPORTS" both get index 0, shown as "Sports".
    int index = findCategory(category);
    if (index < 0) {
        index = int(m_categories.size());
        m_categories.append(category);
        m_foldedCategories.append(Cp1252::toLower(category));
    }
    m_titles.push_back({title, record, index});
}

int PuzzleIndex::findCategory(const QString &category) const
{
    return int(m_foldedCategories.indexOf(Cp1252::toLower(category)));
}

std::vector<PuzzleTitle> PuzzleIndex::titlesIn(int category) const
{
    std::vector<PuzzleTitle> out;
    // Linear scan over every title on each call, keeping file order.
    for (const PuzzleTitle &t : m_titles) {
        if (t.category == category)
            out.push_back(t);
    }
    return out;
}

} // namespace gw
