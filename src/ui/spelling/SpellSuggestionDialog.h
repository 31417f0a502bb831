#pragma once

#include "core/spelling/SpellCheckRun.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gw {

class AppSettings;

// "Spelling Suggestions": one word the dictionary does not know, what it may
// have been meant to be, and what to do about it.
//
//   SpellSuggestionDialog dialog(settings, "English (U.S.)", word, suggestions, this);
//   dialog.exec();
//   run.apply(dialog.decision());
class SpellSuggestionDialog : public QDialog
{
    Q_OBJECT

public:
    SpellSuggestionDialog(AppSettings &settings, const QString &languageName, const QString &word,
        const QStringList &suggestions, QWidget *parent = nullptr);

    // The answer; Cancel when the window was closed.
    SpellCheckRun::Decision decision() const { return m_decision; }

    QListWidget *suggestionList() const { return m_list; }
    QPushButton *button(SpellCheckRun::Decision::Kind kind) const;

private:
    void answer(SpellCheckRun::Decision::Kind kind);

    AppSettings &m_settings;
    SpellCheckRun::Decision m_decision{SpellCheckRun::Decision::Kind::Cancel, {}};
    QListWidget *m_list = nullptr;
    QPushButton *m_buttons[6] = {};
};

} // namespace gw
