/*
 * WindowState gathers, through chained calls, which parts of a window persist: a tool bar layout
 * name, any number of header/grid-name pairs and a placement mode. restore() loads the tool bar
 * and column layouts from the PrefStore, then has the store place the window from its stored
 * position and placementInput(). save() writes those layouts, the window's normal geometry and its
 * screen's DPI back. Every key comes from the window's object name, read at the moment of use, so
 * that name must be set before restore() or save() runs.
 */
#include "ui/common/WindowState.h"

#include "core/config/PrefStore.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>

namespace gw {

WindowState::WindowState(PrefStore &store, QWidget *window)
    : m_store(store)
    , m_window(window)
{
}

QString WindowState::name() const { return m_window->objectName(); }

WindowState &WindowState::withToolbars(const QString &layoutName)
{
    m_toolbars = layoutName;
    return *this;
}

WindowState &WindowState::withColumns(QHeaderView *header, const QString &gridName)
{
    m_columns.emplace_back(header, gridName);
    return *this;
}

WindowState &WindowState::placedBy(FormPlacement::Mode mode)
{
    m_mode = mode;
    return *this;
}

// A label such as "frmPrefs.RestoreColumns": the window name, a dot and the step, passed with each
// layout load or save.
QString WindowState::operation(const QString &step) const { return name() + QLatin1Char('.') + step; }

FormPlacement::Input WindowState::placementInput() const
{
    FormPlacement::Input in;
    in.window = m_window->geometry();
    // A window whose minimum and maximum sizes are equal, as after setFixedSize, counts as not
    // resizable.
    in.resizable = m_window->minimumSize() != m_window->maximumSize();
    const Qt::WindowFlags flags = m_window->windowFlags();
    // Maximizing needs both the maximize and the minimize hints as well as a resizable window.
    in.canMaximize
        = in.resizable && flags.testFlag(Qt::WindowMaximizeButtonHint) && flags.testFlag(Qt::WindowMinimizeButtonHint);
    in.mode = m_mode;
    // A window is centred on its owner's screen, a window without an owner
    // on its own.
    const QWidget *owner = m_window->parentWidget() ? m_window->parentWidget()->window() : m_window;
    // With no screen at all, the desktop, screen, work area, DPI and monitor fields keep the
    // defaults of FormPlacement::Input.
    QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        in.desktop = screen->virtualGeometry().size();
        in.screen = screen->geometry();
        in.ownerWorkArea = screen->availableGeometry();
        in.dpiX = int(screen->logicalDotsPerInchX());
        in.dpiY = int(screen->logicalDotsPerInchY());
        // Every attached screen's geometry, not only the owner's.
        for (QScreen *s : QGuiApplication::screens())
            in.monitors << s->geometry();
    }
    return in;
}

bool WindowState::restore()
{
    if (auto *main = qobject_cast<QMainWindow *>(m_window); main && !m_toolbars.isEmpty()) {
        const QByteArray state = m_store.loadLayout(
            PrefStore::LayoutKind::Toolbars, m_toolbars, operation(QStringLiteral("RestoreToolbars")));
        // An empty stored state is skipped, so the window keeps the layout it was built with.
        if (!state.isEmpty())
            main->restoreState(state);
    }
    for (const auto &[header, grid] : m_columns) {
        const QByteArray state
            = m_store.loadLayout(PrefStore::LayoutKind::Columns, grid, operation(QStringLiteral("RestoreColumns")));
        if (!state.isEmpty())
            header->restoreState(state);
    }
    // The position is placed after the tool bars and columns have been restored.
    const auto placed = m_store.adjustFormPos(name(), placementInput());
    m_window->setGeometry(placed.geometry);
    if (placed.maximized)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    return placed.restored;
}

void WindowState::save()
{
    if (auto *main = qobject_cast<QMainWindow *>(m_window); main && !m_toolbars.isEmpty())
        m_store.saveLayout(
            PrefStore::LayoutKind::Toolbars, m_toolbars, main->saveState(), operation(QStringLiteral("SaveToolbars")));
    for (const auto &[header, grid] : m_columns)
        m_store.saveLayout(
            PrefStore::LayoutKind::Columns, grid, header->saveState(), operation(QStringLiteral("SaveColumns")));
    StoredFormPos pos;
    const bool maximized = m_window->isMaximized();
    // A maximized window stores its normal geometry, so that un-maximizing after the next restore
    // returns it to that size.
    const QRect g = maximized ? m_window->normalGeometry() : m_window->geometry();
    pos.left = g.left();
    pos.top = g.top();
    pos.width = g.width();
    pos.height = g.height();
    pos.maximized = maximized;
    // Without a screen, the DPI fields keep the StoredFormPos defaults.
    if (QScreen *s = m_window->screen()) {
        pos.dpiX = int(s->logicalDotsPerInchX());
        pos.dpiY = int(s->logicalDotsPerInchY());
    }
    m_store.saveFormPos(name(), pos);
}

} // namespace gw
