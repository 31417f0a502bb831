/*
 * WindowStateKeeper watches a window's events and drives a WindowState without the window's own
 * code. On the first Show that the program itself causes, it runs the optional before-callback,
 * restores the stored state, then runs the optional after-callback. On each such Hide after that,
 * it saves the state again. The keeper is a child QObject of the window, so the window owns it.
 */
#include "ui/common/WindowStateKeeper.h"

#include <QEvent>
#include <QWidget>

namespace gw {

// As a child of the window, the keeper is deleted along with it.
WindowStateKeeper::WindowStateKeeper(PrefStore &store, QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_state(store, window)
{
    window->installEventFilter(this);
}

WindowStateKeeper &WindowStateKeeper::keep(PrefStore &store, QWidget *window)
{
    // The new object is owned by the window through its QObject parent and is returned by
    // reference only so that calls can be chained.
    return *new WindowStateKeeper(store, window);
}

WindowStateKeeper &WindowStateKeeper::withToolbars(const QString &layoutName)
{
    m_state.withToolbars(layoutName);
    return *this;
}

WindowStateKeeper &WindowStateKeeper::withColumns(QHeaderView *header, const QString &gridName)
{
    m_state.withColumns(header, gridName);
    return *this;
}

WindowStateKeeper &WindowStateKeeper::placedBy(FormPlacement::Mode mode)
{
    m_state.placedBy(mode);
    return *this;
}

WindowStateKeeper &WindowStateKeeper::beforeRestoring(std::function<void()> work)
{
    m_before = std::move(work);
    return *this;
}

WindowStateKeeper &WindowStateKeeper::afterRestoring(std::function<void()> work)
{
    m_after = std::move(work);
    return *this;
}

bool WindowStateKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // A window minimised or brought back by the window manager is hidden
    // and shown without the program's doing: its state stays as it was.
    if (watched == m_window && !event->spontaneous()) {
        // Restores only once, on the first program-driven Show. A Hide saves only after restoring,
        // so a window hidden before it was ever shown writes nothing.
        if (event->type() == QEvent::Show && !m_restored)
            restore();
        else if (event->type() == QEvent::Hide && m_restored)
            m_state.save();
    }
    // The event is always passed on; the filter never consumes it.
    return QObject::eventFilter(watched, event);
}

void WindowStateKeeper::restore()
{
    // Set before the callbacks run, so a Show arriving while they run does not restore a second
    // time.
    m_restored = true;
    if (m_before)
        m_before();
    m_state.restore();
    if (m_after)
        m_after();
}

} // namespace gw
