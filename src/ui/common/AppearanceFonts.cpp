/*
 * Applies the settings' label, edit and button fonts, and the label and edit colours, to every
 * child widget of a window, choosing the font and colour by the widget's class. Each font is built
 * from the widget's designed font, which designedFont records in a property on first use, so
 * applying the settings again after a change starts from the same base. Colours are unpacked from
 * the 0x00BBGGRR form into the widget's palette.
 */
#include "ui/common/AppearanceFonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>

namespace gw {

namespace {

// An empty name, or a size of zero or less, keeps the designed family or size. The bold bit is
// added to designed bold, while the other three bits replace the designed setting: style 5 gives
// bold and italic with no underline.
QFont fontOf(const FontSetting &setting, const QFont &designed)
{
    QFont f = designed;
    if (!setting.name.isEmpty())
        f.setFamily(setting.name);
    if (setting.size > 0)
        f.setPointSize(setting.size);
    f.setBold(designed.bold() || (setting.style & 1));
    f.setUnderline(setting.style & 2);
    f.setItalic(setting.style & 4);
    f.setStrikeOut(setting.style & 8);
    return f;
}

// The font a control had before the settings were first applied: every
// later application starts from it, so a style turned off again goes away.
QFont designedFont(QWidget *w)
{
    static const char *const key = "gwDesignedFont";
    const QVariant stored = w->property(key);
    if (stored.isValid())
        return stored.value<QFont>();
    w->setProperty(key, QVariant::fromValue(w->font()));
    return w->font();
}

void applyFont(QWidget *w, const FontSetting &setting) { w->setFont(fontOf(setting, designedFont(w))); }

void applyColor(QWidget *w, const FontSetting &setting, QPalette::ColorRole role)
{
    // 0xFF0000nn names a system colour: the palette already has it.
    if ((std::uint32_t(setting.color) & 0xFF000000u) == 0xFF000000u)
        return;
    const std::uint32_t c = std::uint32_t(setting.color);
    QPalette p = w->palette();
    // Unpacks 0x00BBGGRR: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    p.setColor(role, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    w->setPalette(p);
}

} // namespace

void AppearanceFonts::apply(QWidget *window, const Settings::Appearance &a)
{
    if (!window)
        return;
    // The order of the tests matters. A QListWidget is also a QAbstractItemView, but the earlier
    // branch catches it, so it gets the label font and no colour. QCheckBox and QRadioButton are
    // QAbstractButtons taken earlier for the same reason.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            applyFont(w, a.labelFont);
            applyColor(w, a.labelFont, QPalette::WindowText);
        } else if (qobject_cast<QListWidget *>(w) || qobject_cast<QGroupBox *>(w)) {
            applyFont(w, a.labelFont);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QPlainTextEdit *>(w)) {
            applyFont(w, a.editFont);
            applyColor(w, a.editFont, QPalette::Text);
        } else if (qobject_cast<QAbstractButton *>(w)) {
            applyFont(w, a.buttonFont);
        }
    }
}

} // namespace gw
