#include "ui/render/PartialAnswerChooser.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace gw {

PartialAnswerChooser::PartialAnswerChooser(const PuzzleRecord &record, const Selection &selection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPartialAnswers"));
    setProperty("helpKeyword", QStringLiteral("Printing"));
    setWindowTitle(tr("Partial Answers"));

    m_list = new QListWidget(this);
    for (int i = 1; i <= std::min<int>(record.usedWordCount(), int(selection.size())); ++i) {
        if (!record.used(i))
            continue;
        auto *item = new QListWidgetItem(
            QStringLiteral("%1 %2  %3")
                .arg(record.clueNumber(i))
                .arg(i <= record.acrossCount() ? tr("Across") : tr("Down"), record.word(i).trimmed()),
            m_list);
        item->setData(Qt::UserRole, i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(selection[std::size_t(i - 1)] ? Qt::Checked : Qt::Unchecked);
    }
    // A click anywhere on a word, or Space on the current one, ticks or
    // clears it (the list toggles, not the item's own box, so a click on
    // the box counts once).
    const auto toggle = [](QListWidgetItem *item) {
        if (item)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    connect(m_list, &QListWidget::itemClicked, this, toggle);
    auto *space = new QAction(m_list);
    space->setShortcut(QKeySequence(Qt::Key_Space));
    space->setShortcutContext(Qt::WidgetShortcut);
    connect(space, &QAction::triggered, this, [this, toggle] { toggle(m_list->currentItem()); });
    m_list->addAction(space);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PartialAnswerChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PartialAnswerChooser::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(320, 400);
}

std::optional<PartialAnswerChooser::Selection> PartialAnswerChooser::choose(
    const PuzzleRecord &record, const Selection &selection, QWidget *parent)
{
    PartialAnswerChooser chooser(record, selection, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.selection();
}

PartialAnswerChooser::Selection PartialAnswerChooser::selection() const
{
    Selection out{};
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            out[std::size_t(item->data(Qt::UserRole).toInt() - 1)] = true;
    }
    return out;
}

} // namespace gw
