#include "ui/common/KeyboardAccess.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace gw {

bool AltKeyFilter::isAltCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held != Qt::AltModifier)
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool AltKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && isAltCharacter(*static_cast<QKeyEvent *>(event))) {
        // An open menu picks its item by the underlined letter, with or
        // without Alt.
        if (!qobject_cast<QMenu *>(watched) && !qobject_cast<QMenuBar *>(watched))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

namespace KeyboardAccess {

void tabToToolButtons(QToolBar *toolbar)
{
    // Only the buttons: fields on a toolbar keep their own focus.
    for (QAction *action : toolbar->actions()) {
        if (auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action)))
            button->setFocusPolicy(Qt::TabFocus);
    }
}

} // namespace KeyboardAccess

} // namespace gw
