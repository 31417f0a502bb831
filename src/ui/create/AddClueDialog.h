#pragma once

#include "core/create/ManualPlacement.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace gw {

class AppSettings;

// "Add A Clue": the clue of a word typed into the puzzle by hand, and the
// case the word is written in. The case buttons start from the "Case
// Sensitivity" setting and store it as soon as one is clicked.
class AddClueDialog : public QDialog
{
    Q_OBJECT

public:
    AddClueDialog(const QString &word, AppSettings &settings, QWidget *parent = nullptr);

    QString clue() const;
    ManualPlacement::LetterCase letterCase() const;

    // For tests.
    QLabel *wordLabel() const { return m_word; }
    QLineEdit *clueEdit() const { return m_clue; }
    QRadioButton *caseButton(ManualPlacement::LetterCase letterCase) const;

private:
    AppSettings &m_settings;
    QLabel *m_word = nullptr;
    QLineEdit *m_clue = nullptr;
    QRadioButton *m_upper = nullptr;
    QRadioButton *m_lower = nullptr;
    QRadioButton *m_firstCapital = nullptr;
};

} // namespace gw
