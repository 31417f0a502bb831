/*
 * Finds keyboard gaps in a window. unreachableCommands checks each shown, enabled button (except
 * tab-bar and item-view ones) for Tab focus, an underlined letter, a shortcut, a Tab-taking
 * exclusive group partner, or a tool button's command reachable through the menu bar, and lists
 * menu-bar titles without an underlined letter. keysTakenTwice gathers each mnemonic and command
 * shortcut with its owner into a map keyed by the key's text, then reports keys with more than one
 * owner.
 */
#include "support/KeyboardReach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace gw::test {
namespace {

// Yields, for example, QPushButton okButton "&OK". The object name is left out when it is empty.
QString describe(const QWidget *w, const QString &text)
{
    const QString name = w->objectName().isEmpty() ? QString() : QStringLiteral(" ") + w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + name + QStringLiteral(" \"") + text
        + QStringLiteral("\"");
}

// "&Save" gives Alt+S. Text without an ampersand gives an empty sequence.
bool hasMnemonic(const QString &text) { return !QKeySequence::mnemonic(text).isEmpty(); }

// The command is on a menu of a menu bar whose title has an underlined letter.
bool inKeyboardMenu(const QAction *action)
{
    // For a command inside a submenu, the recursion on the menu's own action climbs one menu level
    // per call until a menu bar is found or no menu owns it.
    for (const QObject *owner : action->associatedObjects()) {
        const auto *menu = qobject_cast<const QMenu *>(owner);
        if (!menu)
            continue;
        for (const QObject *bar : menu->menuAction()->associatedObjects()) {
            // A menu bar whose title lacks an underlined letter does not count, so the search goes
            // on to other owners.
            if (qobject_cast<const QMenuBar *>(bar) && hasMnemonic(menu->title()))
                return true;
        }
        if (inKeyboardMenu(menu->menuAction()))
            return true;
    }
    return false;
}

// The TabFocus bit is set in the TabFocus, StrongFocus and WheelFocus policies.
bool takesTab(const QAbstractButton *button) { return (button->focusPolicy() & Qt::TabFocus) != 0; }

bool buttonReached(const QAbstractButton *button)
{
    if (takesTab(button) || hasMnemonic(button->text()) || !button->shortcut().isEmpty())
        return true;
    // Of a row of exclusive buttons only the one down takes Tab; the arrow
    // keys go from it to the others.
    if (const QButtonGroup *group = button->group(); group && group->exclusive()) {
        const QList<QAbstractButton *> row = group->buttons();
        // If any button of the group takes Tab, every button in the row counts as reached.
        return std::any_of(row.begin(), row.end(), takesTab);
    }
    if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->defaultAction()) {
        const QAction *action = tool->defaultAction();
        return !action->shortcut().isEmpty() || inKeyboardMenu(action);
    }
    return false;
}

// isVisibleTo ignores whether the window itself is shown, so a dialog can be checked before it
// opens.
bool shown(const QWidget *w, const QWidget *window) { return w->isVisibleTo(window) && w->isEnabled(); }

} // namespace

QStringList unreachableCommands(const QWidget *window)
{
    QStringList out;
    // findChildren searches recursively, so buttons in nested containers and pages are included.
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // The scroll arrows of a tab bar (the tabs follow Ctrl+Tab) and the
        // corner of a table (Ctrl+A selects all).
        if (!shown(button, window) || qobject_cast<const QTabBar *>(button->parentWidget())
            || qobject_cast<const QAbstractItemView *>(button->parentWidget()))
            continue;
        if (!buttonReached(button))
            out << describe(button, button->text());
    }
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        for (const QAction *menu : bar->actions()) {
            // Hidden menus and separators are skipped. A visible title without an ampersand is
            // listed.
            if (menu->isVisible() && !menu->isSeparator() && !hasMnemonic(menu->text()))
                out << QStringLiteral("menu \"") + menu->text() + QStringLiteral("\"");
        }
    }
    return out;
}

QStringList keysTakenTwice(const QWidget *window)
{
    // QMap keeps its keys sorted, so the report comes out ordered by key text such as "Alt+F".
    QMap<QString, QStringList> claims;
    const auto claim = [&](const QKeySequence &key, const QString &who) {
        if (!key.isEmpty())
            claims[key.toString(QKeySequence::PortableText)] << who;
    };
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (shown(button, window))
            claim(QKeySequence::mnemonic(button->text()), describe(button, button->text()));
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // A label claims its letter only when it has a buddy.
        if (label->buddy() && shown(label, window))
            claim(QKeySequence::mnemonic(label->text()), describe(label, label->text()));
    }
    for (const QGroupBox *box : window->findChildren<QGroupBox *>()) {
        if (shown(box, window))
            claim(QKeySequence::mnemonic(box->title()), describe(box, box->title()));
    }
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        // Menu titles claim their letters whether shown or not.
        for (const QAction *menu : bar->actions())
            claim(
                QKeySequence::mnemonic(menu->text()), QStringLiteral("menu \"") + menu->text() + QStringLiteral("\""));
    }
    // Commands with shortcuts, once each however many places show them.
    QList<const QAction *> actions;
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (!actions.contains(action))
            actions << action;
    }
    // Actions added to a widget but owned outside the window are found only through the widgets'
    // action lists.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        for (const QAction *action : w->actions()) {
            if (!actions.contains(action))
                actions << action;
        }
    }
    for (const QAction *action : actions) {
        if (!action->isEnabled() || action->isSeparator())
            continue;
        // Every shortcut of a command claims its key, so an alternate shortcut can clash too.
        for (const QKeySequence &key : action->shortcuts())
            claim(key, QStringLiteral("command \"") + action->text() + QStringLiteral("\""));
    }
    QStringList out;
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        // A line reads, for example, Alt+F: QPushButton "&Find", menu "&File".
        if (it.value().size() > 1)
            out << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return out;
}

} // namespace gw::test
