/*
 * Checks how a form's rectangle and maximised state are chosen, from a stored position or from the
 * screen when none is stored, and that a stored position encodes to exactly 25 bytes and decodes
 * back. Each test builds an Input from screen1280, changes a few fields and calls
 * FormPlacement::place. place returns the geometry, the maximised flag and whether a stored
 * position was used.
 */
#include "core/config/FormPlacement.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// A single 1280×1024 monitor that is also the screen and the desktop, a work area 40 pixels
// shorter, and a designed window of 400×300; the centred results below all follow from these
// sizes.
FormPlacement::Input screen1280()
{
    FormPlacement::Input in;
    in.window = QRect(0, 0, 400, 300);
    in.desktop = QSize(1280, 1024);
    in.screen = QRect(0, 0, 1280, 1024);
    in.monitors = {QRect(0, 0, 1280, 1024)};
    in.ownerWorkArea = QRect(0, 0, 1280, 984);
    return in;
}

TEST(FormPlacement, StoredPositionCases)
{
    struct Case
    {
        const char *name;
        StoredFormPos stored;
        bool resizable, canMaximize;
        QRect expected;
        bool maximized;
    };
    // Stored positions that cannot be used fall back to the designed 400×300 centred on the
    // screen: (1280 − 400) / 2 = 440 and (1024 − 300) / 2 = 362. A position on no monitor keeps
    // its stored 500×350 and is centred instead: (1280 − 500) / 2 = 390, (1024 − 350) / 2 = 337.
    // The stored size gives way to the designed one when its dpi differs or the window is not
    // resizable.
    const Case cases[] = {
        {"restored", {100, 50, 500, 350, false, 96, 96}, true, true, QRect(100, 50, 500, 350), false},
        {"other dpi keeps the designed size", {100, 50, 500, 350, false, 120, 120}, true, true,
            QRect(100, 50, 400, 300), false},
        {"fixed size window", {100, 50, 500, 350, false, 96, 96}, false, true, QRect(100, 50, 400, 300), false},
        {"maximised", {100, 50, 500, 350, true, 96, 96}, true, true, QRect(100, 50, 500, 350), true},
        {"dialog cannot maximise", {100, 50, 500, 350, true, 96, 96}, true, false, QRect(100, 50, 500, 350), false},
        {"left beyond the desktop", {1500, 50, 500, 350, false, 96, 96}, true, true, QRect(440, 362, 400, 300), false},
        {"taller than the desktop", {0, 0, 500, 2000, false, 96, 96}, true, true, QRect(440, 362, 400, 300), false},
        {"on no monitor", {-900, 50, 500, 350, false, 96, 96}, true, true, QRect(390, 337, 500, 350), false},
        // Hostile stored numbers fall back to the centre of the screen.
        {"far left", {INT32_MIN, 50, 500, 350, false, 96, 96}, true, true, QRect(440, 362, 400, 300), false},
        {"far up", {100, INT32_MIN, 500, 350, false, 96, 96}, true, true, QRect(440, 362, 400, 300), false},
        {"far right", {INT32_MAX, 50, 500, 350, false, 96, 96}, true, true, QRect(440, 362, 400, 300), false},
        {"negative size", {100, 50, INT32_MIN, INT32_MIN, false, 96, 96}, true, true, QRect(100, 50, 400, 300), false},
    };
    for (const Case &c : cases) {
        FormPlacement::Input in = screen1280();
        in.resizable = c.resizable;
        in.canMaximize = c.canMaximize;
        const auto r = FormPlacement::place(in, c.stored);
        EXPECT_EQ(r.geometry, c.expected) << c.name;
        EXPECT_EQ(r.maximized, c.maximized) << c.name;
        // Even a stored position that falls back to the centre counts as restored.
        EXPECT_TRUE(r.restored) << c.name;
    }
}

TEST(FormPlacement, WithoutAStoredPosition)
{
    FormPlacement::Input in = screen1280();
    // Without a stored position the window is centred in the 1280×984 work area, so the top is
    // (984 − 300) / 2 = 342 rather than the 362 of the screen centre.
    auto r = FormPlacement::place(in, std::nullopt);
    EXPECT_FALSE(r.restored);
    EXPECT_EQ(r.geometry, QRect(440, 342, 400, 300)) << "centred in the work area";

    in.ownerControl = QRect(100, 100, 201, 101);
    r = FormPlacement::place(in, std::nullopt);
    // The owner control is smaller than the window: (201 − 400) / 2 truncates toward zero to −99,
    // and 100 − 99 gives the expected top left (1, 1).
    EXPECT_EQ(r.geometry.topLeft(), QPoint(100 + (201 - 400) / 2, 100 + (101 - 300) / 2)) << "centred on the owner";

    // In this mode the owner control set above no longer decides the place, and the result is the
    // work-area centre again.
    in.mode = FormPlacement::Mode::CentreOnMonitor;
    r = FormPlacement::place(in, std::nullopt);
    EXPECT_EQ(r.geometry, QRect(440, 342, 400, 300));
}

TEST(StoredFormPos, OnlyTwentyFiveBytesDecode)
{
    const StoredFormPos pos{1, 2, 3, 4, true, 96, 144};
    const QByteArray bytes = pos.encode();
    // The encoding has a fixed length, and decode refuses input one byte shorter or one byte
    // longer instead of reading what it can.
    ASSERT_EQ(bytes.size(), 25);
    const auto back = StoredFormPos::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dpiY, 144);
    EXPECT_TRUE(back->maximized);
    EXPECT_FALSE(StoredFormPos::decode(bytes.left(24)));
    EXPECT_FALSE(StoredFormPos::decode(bytes + 'x'));
}

} // namespace
} // namespace gw
