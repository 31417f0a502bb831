#pragma once

#include <QObject>

class QKeyEvent;
class QToolBar;

namespace gw {

// Alt with a character key is a command key in every window: it presses the
// control whose caption has that letter underlined, or it does nothing. Qt's
// text fields (and a list or combo box searching as the user types) take an
// Alt+letter that no control claimed as typed text, so without this filter
// Alt+C in a field with no Alt+C in its window replaced the selected text by
// "c". Underlined letters and shortcuts are matched before a key reaches a
// field, so the filter only ever sees the keys nothing claimed. Installed on
// the application by the main window and the player.
//
//   qApp->installEventFilter(new AltKeyFilter(this));
class AltKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Alt held, without Ctrl (Ctrl+Alt is AltGr on some keyboards, which
    // types characters), on a key that would type a character.
    static bool isAltCharacter(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace KeyboardAccess {

// Puts the buttons of a window's toolbar into the window's Tab order (a
// toolbar's buttons take no focus of their own), so that a window whose
// commands sit on a toolbar is usable without a mouse.
void tabToToolButtons(QToolBar *toolbar);

} // namespace KeyboardAccess

} // namespace gw
