/*
 * Stores a window's position as 25 little-endian bytes and reads it back, then decides where a
 * window is shown. A usable stored position is restored, with its size only when the pixel density
 * is unchanged. Otherwise, or when the restored window touches no monitor, the window is centred.
 */
#include "core/config/FormPlacement.h"

#include <QtEndian>

#include <cmath>

namespace gw {

QByteArray StoredFormPos::encode() const
{
    // Offsets: left 0, top 4, width 8, height 12, maximized byte 16, dpiX 17, dpiY 21, ending at
    // 25.
    QByteArray b(Size, '\0');
    auto *p = reinterpret_cast<uchar *>(b.data());
    qToLittleEndian<std::int32_t>(left, p);
    qToLittleEndian<std::int32_t>(top, p + 4);
    qToLittleEndian<std::int32_t>(width, p + 8);
    qToLittleEndian<std::int32_t>(height, p + 12);
    p[16] = maximized ? 1 : 0;
    qToLittleEndian<std::int32_t>(dpiX, p + 17);
    qToLittleEndian<std::int32_t>(dpiY, p + 21);
    return b;
}

std::optional<StoredFormPos> StoredFormPos::decode(const QByteArray &bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    StoredFormPos s;
    s.left = qFromLittleEndian<std::int32_t>(p);
    s.top = qFromLittleEndian<std::int32_t>(p + 4);
    s.width = qFromLittleEndian<std::int32_t>(p + 8);
    s.height = qFromLittleEndian<std::int32_t>(p + 12);
    // Only a byte of exactly 1 reads as maximized.
    s.maximized = p[16] == 1;
    s.dpiX = qFromLittleEndian<std::int32_t>(p + 17);
    s.dpiY = qFromLittleEndian<std::int32_t>(p + 21);
    return s;
}

namespace {

QRect centredRounded(const QRect &area, const QSize &size)
{
    // The spare space is halved and rounded half away from zero: an area 1001 wide and a window
    // 400 wide give 300.5, so x = left + 301.
    const int x = area.left() + int(std::lround((area.width() - size.width()) / 2.0));
    const int y = area.top() + int(std::lround((area.height() - size.height()) / 2.0));
    return QRect(QPoint(x, y), size);
}

} // namespace

FormPlacement::Result FormPlacement::place(const Input &in, const std::optional<StoredFormPos> &stored)
{
    Result r;
    r.geometry = in.window;
    if (stored) {
        r.restored = true;
        const StoredFormPos &s = *stored;
        // A place beyond the desktop on either side, or a size it cannot
        // hold, is not used; checking both ends keeps the arithmetic below
        // within range whatever the stored numbers are.
        const auto outside = [](std::int32_t v, int extent) { return v > extent || v < -extent; };
        if (outside(s.left, in.desktop.width()) || outside(s.top, in.desktop.height()) || s.width > in.desktop.width()
            || s.height > in.desktop.height()) {
            r.geometry = centredRounded(in.screen, in.window.size());
            return r;
        }
        // The stored place is always taken, but the stored size only for a resizable window whose
        // stored density matches the current one and whose size is positive.
        r.geometry.moveTo(s.left, s.top);
        if (in.resizable) {
            if (s.dpiX == in.dpiX && s.width > 0)
                r.geometry.setWidth(s.width);
            if (s.dpiY == in.dpiY && s.height > 0)
                r.geometry.setHeight(s.height);
        }
        r.maximized = in.canMaximize && s.maximized;
        bool onMonitor = false;
        for (const QRect &m : in.monitors)
            onMonitor = onMonitor || m.intersects(r.geometry);
        // A window that touches no monitor is centred on the screen, keeping the size chosen
        // above.
        if (!onMonitor)
            r.geometry = centredRounded(in.screen, r.geometry.size());
        return r;
    }
    // Without a stored position the window is centred with truncating division, so a 1000-wide
    // area and a 401-wide window give 599 / 2 = 299.
    if (in.mode == Mode::CentreOnOwner && in.ownerControl) {
        const QRect &o = *in.ownerControl;
        r.geometry.moveTo(
            o.left() + (o.width() - in.window.width()) / 2, o.top() + (o.height() - in.window.height()) / 2);
    } else {
        const QRect &w = in.ownerWorkArea;
        r.geometry.moveTo(
            w.left() + (w.width() - in.window.width()) / 2, w.top() + (w.height() - in.window.height()) / 2);
    }
    return r;
}

} // namespace gw
