/*
 * Builds the Find and Replace dialogs and the dialog that confirms each replacement.
 * TextSearchDialog holds an editable history box for the search text, plus a second one for the
 * replacement in Replace mode only, along with three option boxes and the Find Next and Cancel
 * buttons. A caller fills the texts, histories and options through the setters, runs the dialog,
 * and reads them back afterwards. Accepting passes each box's text through pushHistory before the
 * dialog closes, so the histories read afterwards already hold it. ConfirmReplaceDialog records
 * which of its four buttons closed it, and placement computes where it should appear next to the
 * found text.
 */
#include "ui/web/TextSearchDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

QComboBox *historyBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // Pressing Enter must not add the typed text to the list itself; accept() alone updates the
    // history through pushHistory.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keeps "abc" as typed instead of completing it to "abcdef" from the list.
    box->setCompleter(nullptr);
    return box;
}

QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

// QComboBox::clear() also empties the edit text, so the text is saved first and put back after the
// new list is loaded.
void setItems(QComboBox *box, const QStringList &list)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(list);
    box->setEditText(text);
}

} // namespace

TextSearchDialog::TextSearchDialog(Mode mode, QWidget *parent)
    : QDialog(parent)
{
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("TextReplaceDialog") : QStringLiteral("TextSearchDialog"));
    setWindowTitle(replace ? tr("Replace") : tr("Find"));

    auto *texts = new QGridLayout;
    m_search = historyBox(this);
    auto *searchLabel = new QLabel(tr("Find what:"), this);
    searchLabel->setBuddy(m_search);
    texts->addWidget(searchLabel, 0, 0);
    texts->addWidget(m_search, 0, 1);
    // In Find mode m_replace stays null, and every replace accessor checks it, returning an empty
    // text or list.
    if (replace) {
        m_replace = historyBox(this);
        auto *replaceLabel = new QLabel(tr("Replace with:"), this);
        replaceLabel->setBuddy(m_replace);
        texts->addWidget(replaceLabel, 1, 0);
        texts->addWidget(m_replace, 1, 1);
    }

    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_wholeWords = new QCheckBox(tr("&Whole words only"), this);
    m_fromCursor = new QCheckBox(tr("Search from &cursor"), this);

    m_findNext = new QPushButton(tr("&Find Next"), this);
    // As the default button, Find Next takes Enter from the text boxes and accepts the dialog.
    m_findNext->setDefault(true);
    connect(m_findNext, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    // Without auto-default, Cancel does not become the default button when it gets focus, so Enter
    // still means Find Next.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *options = new QVBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWords);
    options->addWidget(m_fromCursor);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(texts);
    left->addSpacing(6);
    left->addLayout(options);
    left->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    m_search->setFocus();
}

void TextSearchDialog::setSearchText(const QString &text)
{
    m_search->setEditText(text);
    // Selecting the preset text lets the first keystroke replace it.
    m_search->lineEdit()->selectAll();
}
QString TextSearchDialog::searchText() const { return m_search->currentText(); }
void TextSearchDialog::setSearchHistory(const QStringList &history) { setItems(m_search, history); }
QStringList TextSearchDialog::searchHistory() const { return items(m_search); }

void TextSearchDialog::setReplaceText(const QString &text)
{
    if (m_replace)
        m_replace->setEditText(text);
}
QString TextSearchDialog::replaceText() const { return m_replace ? m_replace->currentText() : QString(); }
void TextSearchDialog::setReplaceHistory(const QStringList &history)
{
    if (m_replace)
        setItems(m_replace, history);
}
QStringList TextSearchDialog::replaceHistory() const { return m_replace ? items(m_replace) : QStringList(); }

void TextSearchDialog::setOptions(const TextSearchOptions &options)
{
    m_matchCase->setChecked(options.matchCase);
    m_wholeWords->setChecked(options.wholeWords);
    m_fromCursor->setChecked(options.fromCursor);
}

TextSearchOptions TextSearchDialog::options() const
{
    return {m_matchCase->isChecked(), m_wholeWords->isChecked(), m_fromCursor->isChecked()};
}

void TextSearchDialog::accept()
{
    // The search box is reloaded with pushHistory's list for its current text and the limit;
    // setItems keeps the current text in the box afterwards. This happens before
    // QDialog::accept(), so searchHistory() read after exec() already includes it.
    setItems(m_search, pushHistory(items(m_search), m_search->currentText(), m_limit));
    if (m_replace)
        setItems(m_replace, pushHistory(items(m_replace), m_replace->currentText(), m_limit));
    QDialog::accept();
}

ConfirmReplaceDialog::ConfirmReplaceDialog(const QString &found, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(tr("Confirm replace"));

    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    m_question = new QLabel(tr("Replace this occurence of \"%1\"?").arg(found), this);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    m_question->setMinimumWidth(280);

    const struct
    {
        ReplaceAnswer answer;
        QString text;
    } kinds[] = {{ReplaceAnswer::Yes, tr("&Yes")}, {ReplaceAnswer::No, tr("&No")},
        {ReplaceAnswer::Cancel, tr("Cancel")}, {ReplaceAnswer::All, tr("Yes to &all")}};
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto &k : kinds) {
        auto *b = new QPushButton(k.text, this);
        // m_buttons is indexed by the answer's value, so the four ReplaceAnswer values must fall
        // within 0 to 3.
        m_buttons[int(k.answer)] = b;
        const ReplaceAnswer a = k.answer;
        // The answer is stored before the dialog closes, so answer() gives it after exec(). Cancel
        // rejects and the other three accept. Closing by Escape or the title bar leaves the
        // initial Cancel.
        connect(b, &QPushButton::clicked, this, [this, a] {
            m_answer = a;
            if (a == ReplaceAnswer::Cancel)
                reject();
            else
                accept();
        });
        buttons->addWidget(b);
    }
    m_buttons[int(ReplaceAnswer::Yes)]->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addWidget(m_question, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The window is held at its layout's size; the question wraps inside a label that is at least
    // 280 pixels wide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString ConfirmReplaceDialog::question() const { return m_question->text(); }

QPushButton *ConfirmReplaceDialog::button(ReplaceAnswer answer) const { return m_buttons[int(answer)]; }

QPoint ConfirmReplaceDialog::placement(const QRect &editor, const QRect &text, const QSize &dialog)
{
    int x = text.left();
    // When the editor is no wider than the dialog, the dialog is centred across it: an editor at
    // 100 with width 200 and a dialog 300 wide give x = 100 - 50 = 50. Otherwise x is clamped to
    // keep the dialog inside the editor: with an editor at 0, width 800, a dialog 300 wide and
    // text at 700, x becomes 500.
    if (editor.width() <= dialog.width())
        x = editor.left() - (dialog.width() - editor.width()) / 2;
    else
        x = std::clamp(x, editor.left(), editor.left() + editor.width() - dialog.width());
    // With an editor top of 0 and height 600, the lower third starts at 400. Text at top 450 with
    // height 20 ends at 470, so the dialog goes above it, at 450 - height - 4. Text at top 100
    // puts the dialog at 124.
    const int lowerThird = editor.top() + editor.height() * 2 / 3;
    const int textBottom = text.top() + text.height();
    const int y = textBottom > lowerThird ? text.top() - dialog.height() - 4 : textBottom + 4;
    return {x, y};
}

} // namespace gw
