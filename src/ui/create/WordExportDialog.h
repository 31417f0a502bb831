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

// The "Export" window of the word list editor: lists the editor's words,
// clues, or words with clues in alphabetical order and writes the chosen
// lines to a text file.
//
//   WordExportDialog dialog(settings, {editorRows, isNewPuzzle}, this);
//   dialog.exec();
class WordExportDialog : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        std::vector<WordListText::Row> rows;
        // A new puzzle has no used words yet: Select Used stays disabled.
        bool newPuzzle = false;
    };

    WordExportDialog(AppSettings &settings, Options options, QWidget *parent = nullptr);

    // The file written, empty until Save File succeeded.
    const QString &savedFile() const { return m_savedFile; }

    // Commands.
    void selectAll();
    void selectUsed();
    void clearSelection();
    void saveFile();

    // For tests.
    QListWidget *lineList() const { return m_list; }
    QLineEdit *separatorEdit() const { return m_separator; }
    QRadioButton *formButton(WordListText::Form form) const;
    QPushButton *selectUsedButton() const { return m_selectUsed; }
    QPushButton *saveButton() const { return m_save; }

private:
    WordListText::Form form() const;
    QChar separator() const;
    void fillList();
    void updateSave();

    AppSettings &m_settings;
    Options m_options;
    QString m_savedFile;
    WordListFormBox *m_forms = nullptr;
    QWidget *m_separatorBox = nullptr;
    QLineEdit *m_separator = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_selectUsed = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace gw
