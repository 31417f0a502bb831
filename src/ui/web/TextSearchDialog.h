#pragma once

#include "core/text/TextSearch.h"

#include <QDialog>
#include <QRect>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace gw {

// "Find" and "Replace": the text to look for (and its replacement), each
// with the list of earlier ones, and the search options. Closing with
// "&Find Next" moves each text to the top of its list.
class TextSearchDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Find, Replace };

    TextSearchDialog(Mode mode, QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    QString searchText() const;
    void setSearchHistory(const QStringList &history);
    QStringList searchHistory() const;
    void setReplaceText(const QString &text);
    QString replaceText() const;
    void setReplaceHistory(const QStringList &history);
    QStringList replaceHistory() const;
    void setOptions(const TextSearchOptions &options);
    TextSearchOptions options() const;

    // The number of entries each list keeps.
    void setHistoryLimit(int limit) { m_limit = limit; }

    // For tests.
    QComboBox *searchBox() const { return m_search; }
    QComboBox *replaceBox() const { return m_replace; }
    QCheckBox *matchCaseBox() const { return m_matchCase; }
    QCheckBox *wholeWordsBox() const { return m_wholeWords; }
    QCheckBox *fromCursorBox() const { return m_fromCursor; }
    QPushButton *findNextButton() const { return m_findNext; }

    void accept() override;

private:
    QComboBox *m_search = nullptr;
    QComboBox *m_replace = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWords = nullptr;
    QCheckBox *m_fromCursor = nullptr;
    QPushButton *m_findNext = nullptr;
    int m_limit = 10;
};

// "Confirm replace": asks whether to replace one occurrence.
class ConfirmReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    ConfirmReplaceDialog(const QString &found, QWidget *parent = nullptr);

    // The answer; Cancel when closed otherwise.
    ReplaceAnswer answer() const { return m_answer; }
    QString question() const;

    // For tests: the button of an answer.
    QPushButton *button(ReplaceAnswer answer) const;

    // Where the dialog goes, in screen coordinates: beside the found text
    // (`text`, its first line) inside the editor's rectangle, below the
    // text, or above it when the text lies in the editor's lower third. An
    // editor narrower than the dialog gets it centred across.
    static QPoint placement(const QRect &editor, const QRect &text, const QSize &dialog);

private:
    QLabel *m_question = nullptr;
    QPushButton *m_buttons[4] = {};
    ReplaceAnswer m_answer = ReplaceAnswer::Cancel;
};

} // namespace gw
