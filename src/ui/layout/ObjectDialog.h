#pragma once

#include "core/layout/LayoutObject.h"

#include <QDialog>

#include <optional>
#include <utility>
#include <vector>

class QLayout;
class QLineEdit;
class QPushButton;

namespace gw {

class AppSettings;

// What every property dialog of the layout designer shares: it edits a
// copy of one object, applies the interface fonts and restores its place
// when first shown, keeps its place when closed, and on OK copies its
// fields into the copy, or refuses with a message and stays open.
class ObjectDialog : public QDialog
{
    Q_OBJECT

public:
    // The edited copy (whole, with every field the dialog does not show).
    const LayoutObject &object() const { return m_object; }

    // Runs the dialog; the edited copy on OK, nothing when cancelled.
    std::optional<LayoutObject> edit();

    // Checks the fields and closes with them when they are valid.
    void confirm();

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    // `formName` names the window's stored place.
    ObjectDialog(AppSettings &settings, const LayoutObject &object, const QString &formName, QWidget *parent);

    // Puts the fields in `body` above the buttons: OK and Cancel, or OK
    // alone for a dialog that only shows something.
    void setBody(QLayout *body, bool withCancel = true);

    // Copies the fields into m_object; false (after refuse()) keeps the
    // dialog open.
    virtual bool collect() = 0;
    // Called once the interface fonts are applied, for sizes that follow
    // the text.
    virtual void fontsApplied() { }

    // Shows an error under the caption "Error" and puts the focus on the
    // field at fault.
    void refuse(const QString &message, QWidget *field);

    // Sets an edit's text and its length limit; a stored value longer than
    // the limit is shown whole rather than cut.
    static void setFieldText(QLineEdit *edit, const QString &text, int maxLength);
    // Keeps an edit wide enough for `characters` digits, also once the
    // interface fonts are applied.
    void setFieldWidth(QLineEdit *edit, int characters);

    LayoutObject m_object;

private:
    AppSettings &m_settings;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::vector<std::pair<QLineEdit *, int>> m_fieldWidths;
};

} // namespace gw
