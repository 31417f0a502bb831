#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace gw {

class AppSettings;

// "Dictionary Maintenance": the personal list of words the spell check
// accepts (Options > Add to Dictionary) or refuses (Exclude From
// Dictionary). The caller reads the list before and writes it after OK.
class DictionaryMaintenanceDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Accept, Refuse };

    DictionaryMaintenanceDialog(AppSettings &settings, Mode mode, const QString &languageName, const QStringList &words,
        QWidget *parent = nullptr);

    QStringList words() const;

    // Adds the text of the field when it is not empty.
    void addWord();
    // Removes the selected word and selects the next (or the one before).
    void deleteWord();

    QLineEdit *wordField() const { return m_field; }
    QListWidget *list() const { return m_list; }
    QString heading() const;

private:
    AppSettings &m_settings;
    QString m_heading;
    QLineEdit *m_field = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace gw
