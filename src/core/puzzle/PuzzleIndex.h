#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace gw {

// One puzzle of the index: its title, its record number and its key
// (category index * 65,536 + record number mod 65,536).
struct PuzzleTitle
{
    QString title;
    qint64 record = 0;
    int category = 0;

    std::int64_t key() const { return std::int64_t(category) * 65536 + (record % 65536); }
};

// The in-memory index of a collection file: the distinct categories in
// order of first appearance (compared with Windows-1252 case folding, the
// first spelling kept) and one title entry per record in file order.
class PuzzleIndex
{
public:
    void clear();
    // Adds the record's entry, creating its category when it is new.
    void add(const QString &category, const QString &title, qint64 record);

    const QStringList &categoryNames() const { return m_categories; }
    const std::vector<PuzzleTitle> &titles() const { return m_titles; }
    int puzzleCount() const { return int(m_titles.size()); }

    // Index of the category in categoryNames() (case-insensitive), or -1.
    int findCategory(const QString &category) const;
    // The entries of one category, in file order.
    std::vector<PuzzleTitle> titlesIn(int category) const;

private:
    QStringList m_categories;
    QStringList m_foldedCategories;
    std::vector<PuzzleTitle> m_titles;
};

} // namespace gw
