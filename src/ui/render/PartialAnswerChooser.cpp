#include "ui/render/PartialAnswerChooser.h"
#include "ui/common/HelpPages.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace gw {

PartialAnswerChooser::PartialAnswerChooser(const PuzzleRecord &record, const Selection &selection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPartialAnswerList"));
    HelpPages::setTopic(this, HelpTopic::Printing);
    setWindowTitle(tr("Partial Answer"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(180, 309);

    auto *text = new QLabel(tr("Select those words you would like filled in the puzzle."), this);
    text->setWordWrap(true);
    // The text takes the lines its font needs (three in most fonts); the
    // list fills the room down to the button.
    const int textHeight = std::max(34, text->heightForWidth(164));
    text->setGeometry(8, 6, 164, textHeight);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbxWords"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    const int listTop = 6 + textHeight + 4;
    m_list->setGeometry(8, listTop, 164, 270 - listTop);
    text->setBuddy(m_list);
    for (int i = 1; i <= record.usedWordCount(); ++i) {
        auto *item = new QListWidgetItem(record.word(i).trimmed(), m_list);
        item->setSelected(selection[std::size_t(i - 1)]);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setGeometry(52, 278, 75, 25);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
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
    for (int row = 0; row < m_list->count(); ++row)
        out[std::size_t(row)] = m_list->item(row)->isSelected();
    return out;
}

} // namespace gw
