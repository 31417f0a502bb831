/*
 * Builds a group box of three radio buttons, one per word-list form. Each button's group id is the
 * form's integer value, so a click, form() and setForm all convert between id and form with a
 * plain cast.
 */
#include "ui/create/WordListFormBox.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gw {

using Form = WordListText::Form;

WordListFormBox::WordListFormBox(const QString &words, const QString &clues, const QString &both, QWidget *parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    const std::pair<Form, QString> buttons[]
        = {{Form::Words, words}, {Form::Clues, clues}, {Form::WordsAndClues, both}};
    for (const auto &[form, caption] : buttons) {
        auto *button = new QRadioButton(caption, this);
        // The id is the form's enum value, which is why Form(id) turns it back into the form in
        // the click handler and in form().
        m_group->addButton(button, int(form));
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT chosen(Form(id)); });
}

Form WordListFormBox::form() const
{
    const int id = m_group->checkedId();
    // checkedId is -1 while no button is checked, so an untouched box reports Words.
    return id < 0 ? Form::Words : Form(id);
}

void WordListFormBox::setForm(Form form) { button(form)->setChecked(true); }

QRadioButton *WordListFormBox::button(Form form) const
{
    return static_cast<QRadioButton *>(m_group->button(int(form)));
}

} // namespace gw
