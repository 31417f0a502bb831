#pragma once

#include <QDialog>

#include <utility>
#include <vector>

class QListWidget;
class QPushButton;

namespace gw {

// Asks which language to use for one spell check or one thesaurus look-up
// when none is chosen in the preferences ("Spell Check", "Thesaurus").
class LanguageChooser : public QDialog
{
    Q_OBJECT

public:
    // `choices` are (code, name) pairs; `position` preselects one (counted
    // from 0; 0 preselects nothing, as it is the setting's "no choice yet").
    LanguageChooser(const QString &caption, const std::vector<std::pair<int, QString>> &choices, int position,
        QWidget *parent = nullptr);

    // The chosen code, 0 when none; and its position in the list.
    int chosenCode() const;
    int chosenPosition() const;

    QListWidget *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }

private:
    std::vector<std::pair<int, QString>> m_choices;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace gw
