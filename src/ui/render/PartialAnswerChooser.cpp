/*
 * Shows the puzzle's used words as a multi-select list and returns one flag per word. Row r holds
 * word r+1 and maps to flag r, both when the list is filled from the incoming selection and when
 * selection() reads it back. choose() returns the read-back flags only after OK, and any other way
 * of closing gives nothing.
 */
#include "ui/render/PartialAnswerChooser.h"
#include "ui/common/HelpPages.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw {

PartialAnswerChooser::PartialAnswerChooser(const PuzzleRecord &record, const Selection &selection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPartialAnswerList"));
    HelpPages::setTopic(this, HelpTopic::Printing);
    setWindowTitle(tr("Partial Answer"));
    setWindowFlags(Qt::Dialog);

    auto *text = new QLabel(tr("Select those words you would like filled in the puzzle."), this);
    text->setWordWrap(true);

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    text->setBuddy(m_list);
    for (int i = 1; i <= record.usedWordCount(); ++i) {
        // Word i goes to row i-1 and takes flag i-1, so the list opens with the earlier choice
        // already selected.
        auto *item = new QListWidgetItem(record.word(i).trimmed(), m_list);
        item->setSelected(selection[std::size_t(i - 1)]);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // A narrow column: the text wraps over the list's width (a word list
    // a dozen letters wide); the list shows at least six words and takes
    // whatever room the window is given.
    const QFontMetrics metrics = m_list->fontMetrics();
    m_list->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("W")) * 12);
    m_list->setMinimumHeight(metrics.lineSpacing() * 6);
    // The text gets the list's minimum width so it wraps to the same narrow column instead of
    // widening the window.
    text->setMinimumWidth(m_list->minimumWidth());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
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
    // Starts all false, so flags past the listed words stay unset; with 30 words, entries 30 to
    // 199 are false.
    Selection out{};
    for (int row = 0; row < m_list->count(); ++row)
        out[std::size_t(row)] = m_list->item(row)->isSelected();
    return out;
}

} // namespace gw
