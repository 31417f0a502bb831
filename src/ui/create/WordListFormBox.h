#pragma once

#include "core/create/WordListText.h"

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace gw {

// The three forms of a word list file as radio buttons (words, clues, words
// and clues), shared by the import and export windows.
class WordListFormBox : public QGroupBox
{
    Q_OBJECT

public:
    // The captions of the words, clues and words-and-clues buttons.
    WordListFormBox(const QString &words, const QString &clues, const QString &both, QWidget *parent = nullptr);

    WordListText::Form form() const;
    void setForm(WordListText::Form form);
    QRadioButton *button(WordListText::Form form) const;

Q_SIGNALS:
    // The user clicked the button of a form.
    void chosen(gw::WordListText::Form form);

private:
    QButtonGroup *m_group = nullptr;
};

} // namespace gw
