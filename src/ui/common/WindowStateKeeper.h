#pragma once

#include "core/config/FormPlacement.h"
#include "ui/common/WindowState.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace gw {

class PrefStore;

// Keeps a window's state between runs without the window's help: watching
// the window's events, it restores the stored state (see WindowState) the
// first time the window is shown and saves it whenever the window is hidden
// (closed, or a dialog done). A window only states what it keeps, once its
// object name is set:
//
//   WindowStateKeeper::keep(settings, this)
//       .withColumns(m_grid->horizontalHeader(), QStringLiteral("Creation"))
//       .afterRestoring([this] { m_title->setFocus(); });
//
// The keeper belongs to the window and ends with it.
class WindowStateKeeper : public QObject
{
public:
    static WindowStateKeeper &keep(PrefStore &store, QWidget *window);

    WindowStateKeeper &withToolbars(const QString &layoutName);
    WindowStateKeeper &withColumns(QHeaderView *header, const QString &gridName);
    WindowStateKeeper &placedBy(FormPlacement::Mode mode);

    // Work for the first show: before the state is restored (what decides
    // the window's size, such as its fonts), and once it is (what wants the
    // window in its place: filling lists, the focus, first messages). Both
    // run before the window's own show event.
    WindowStateKeeper &beforeRestoring(std::function<void()> work);
    WindowStateKeeper &afterRestoring(std::function<void()> work);

    // Whether the window has been shown, and its state restored.
    bool restored() const { return m_restored; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowStateKeeper(PrefStore &store, QWidget *window);

    void restore();

    QWidget *m_window;
    WindowState m_state;
    std::function<void()> m_before;
    std::function<void()> m_after;
    bool m_restored = false;
};

} // namespace gw
