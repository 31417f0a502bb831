#include "ui/common/WindowStateKeeper.h"

#include "ui/common/WindowState.h"

#include <QEvent>
#include <QWidget>

namespace gw {

WindowStateKeeper::WindowStateKeeper(PrefStore &store, QWidget *window)
    : QObject(window)
    , m_store(store)
    , m_window(window)
{
    window->installEventFilter(this);
}

WindowStateKeeper &WindowStateKeeper::keep(PrefStore &store, QWidget *window)
{
    return *new WindowStateKeeper(store, window);
}

WindowStateKeeper &WindowStateKeeper::withToolbars(const QString &layoutName)
{
    m_toolbars = layoutName;
    return *this;
}

WindowStateKeeper &WindowStateKeeper::withColumns(QHeaderView *header, const QString &gridName)
{
    m_columns.emplace_back(header, gridName);
    return *this;
}

WindowStateKeeper &WindowStateKeeper::placedBy(FormPlacement::Mode mode)
{
    m_mode = mode;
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
        if (event->type() == QEvent::Show && !m_restored)
            restore();
        else if (event->type() == QEvent::Hide && m_restored)
            save();
    }
    return QObject::eventFilter(watched, event);
}

WindowState WindowStateKeeper::state() const
{
    WindowState state(m_store, m_window);
    if (!m_toolbars.isEmpty())
        state.withToolbars(m_toolbars);
    for (const auto &[header, grid] : m_columns)
        state.withColumns(header, grid);
    state.placedBy(m_mode);
    return state;
}

void WindowStateKeeper::restore()
{
    m_restored = true;
    if (m_before)
        m_before();
    state().restore();
    if (m_after)
        m_after();
}

void WindowStateKeeper::save() { state().save(); }

} // namespace gw
