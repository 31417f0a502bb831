#pragma once

#include <QStringList>

class QWidget;

namespace gw::test {

// What a user without a mouse cannot do in a window, one line each: a shown,
// enabled button that takes no focus by Tab and has neither an underlined
// letter nor a shortcut (a toolbar button also counts as reached through its
// command in a menu of the menu bar), and a menu of the menu bar without an
// underlined letter.
QStringList unreachableCommands(const QWidget *window);

// Underlined letters and shortcuts that two shown controls of a window claim
// (Qt then only moves the focus between them instead of pressing either).
QStringList keysTakenTwice(const QWidget *window);

} // namespace gw::test
