#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <cstdint>
#include <optional>

namespace gw {

// The stored position of a window: 25 bytes, little-endian: Left, Top,
// Width, Height (int32), Maximized (byte), horizontal and vertical pixels
// per inch (int32).
struct StoredFormPos
{
    static constexpr int Size = 25;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool maximized = false;
    std::int32_t dpiX = 96;
    std::int32_t dpiY = 96;

    QByteArray encode() const;
    // Nothing unless the value is exactly 25 bytes.
    static std::optional<StoredFormPos> decode(const QByteArray &bytes);
};

// Where a window goes when it is shown, from plain geometry so that the rules
// can be tested without widgets.
class FormPlacement
{
public:
    enum class Mode { CentreOnMonitor = 1, CentreOnOwner = 2 };

    struct Input
    {
        QRect window; // the window's designed geometry
        bool resizable = true; // the user can change its size
        bool canMaximize = true; // sizeable or single border with maximise and minimise buttons
        QSize desktop; // the whole desktop
        QRect screen; // the screen to centre on when the stored place is unusable
        QList<QRect> monitors; // every monitor's rectangle
        int dpiX = 96;
        int dpiY = 96;
        Mode mode = Mode::CentreOnOwner;
        std::optional<QRect> ownerControl; // set when the owner is a control, not a window
        QRect ownerWorkArea; // work area of the owner's monitor (or the one under the pointer)
    };

    struct Result
    {
        QRect geometry;
        bool maximized = false;
        bool restored = false; // a stored position was used
    };

    static Result place(const Input &in, const std::optional<StoredFormPos> &stored);
};

} // namespace gw
