#pragma once

#include <QString>
#include <QTreeWidget>

namespace gw::test {

// The caption of the first selected entry of a list, or empty.
inline QString selectedCaption(const QTreeWidget *list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text(0);
}

// Selects the entry with this caption as a click would (the only selected
// one); nothing changes when no entry has it.
inline void selectCaption(QTreeWidget *list, const QString &caption)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == caption) {
            list->clearSelection();
            list->topLevelItem(i)->setSelected(true);
        }
    }
}

} // namespace gw::test
