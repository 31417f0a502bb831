#pragma once

#include "core/config/FormPlacement.h"

#include <QString>

#include <utility>
#include <vector>

class QHeaderView;
class QMainWindow;
class QWidget;

namespace gw {

class PrefStore;

// Stores and restores what a window keeps between runs, by the window's
// name (its object name, "MainWin"): its position, the layout of its tool
// bars and the column layouts of its grids. A window says which parts it
// has, restores them when it is first shown and saves them when it closes:
//
//   WindowState(config, this).withToolbars(QStringLiteral("Main")).restore();
class WindowState
{
public:
    WindowState(PrefStore &store, QWidget *window);

    // The window's tool bars (a QMainWindow's) under the given layout name.
    WindowState &withToolbars(const QString &layoutName);
    // A grid's column layout under the given name.
    WindowState &withColumns(QHeaderView *header, const QString &gridName);
    // How the window is placed when no position is stored.
    WindowState &placedBy(FormPlacement::Mode mode);

    // Tool bars and columns first, then the position; true when a stored
    // position was used.
    bool restore();
    void save();

    // The geometry the placement rules work on, for this window on its
    // screen.
    FormPlacement::Input placementInput() const;

private:
    QString operation(const QString &step) const;
    // The window's object name, read when it is used.
    QString name() const;

    PrefStore &m_store;
    QWidget *m_window;
    QString m_toolbars;
    std::vector<std::pair<QHeaderView *, QString>> m_columns;
    FormPlacement::Mode m_mode = FormPlacement::Mode::CentreOnOwner;
};

} // namespace gw
