#pragma once

#include "core/create/WordListText.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace gw {
class WordListFormBox;
}

namespace gw {

class AppSettings;

// The "Import" window of the word list editor: reads a text file, lists its
// lines and turns the chosen ones into rows, each line taken as a word, a
// clue, or a word and a clue around a separator character.
//
//   WordImportDialog dialog(settings, {editorRowCount}, this);
//   if (dialog.exec() == QDialog::Accepted)
//       appendRows(dialog.rows());
class WordImportDialog : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        // The rows the editor holds; the import never lets it pass 200.
        int existingRows = 0;
    };

    WordImportDialog(AppSettings &settings, Options options, QWidget *parent = nullptr);

    // The rows to append, in list order, once OK was accepted.
    const std::vector<WordListText::Item> &rows() const { return m_rows; }

    // Commands.
    void openFile();
    void selectAll();
    void clearSelection();
    void accept() override;

    // For tests.
    QListWidget *lineList() const { return m_list; }
    QLineEdit *separatorEdit() const { return m_separator; }
    QRadioButton *formButton(WordListText::Form form) const;
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void done(int result) override;

private:
    WordListText::Form form() const;
    void setForm(WordListText::Form form);

    AppSettings &m_settings;
    Options m_options;
    std::vector<WordListText::Item> m_rows;
    WordListFormBox *m_forms = nullptr;
    QLineEdit *m_separator = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace gw
