/*
 * Sends pointer and key events through the X server's test extension and reads pictures of the
 * screen back. Every event goes through one helper on the xcb connection that Qt already holds.
 * Without an X11 application that connection is null and the input calls quietly do nothing, which
 * is what available reports. Key symbols are looked up in the server's keyboard map on each call.
 */
#include "support/XInput.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>

namespace support {

QSize requestedScreen()
{
    // "1920x1080x24" splits into three parts and gives 1920 by 1080; the depth is ignored. An
    // unset variable gives fewer than two parts, hence the empty size.
    const QList<QByteArray> whd = qgetenv("KELTURA_XVFB_SCREEN").split('x');
    if (whd.size() < 2)
        return {};
    return QSize(whd[0].toInt(), whd[1].toInt());
}

namespace XInput {

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

void fake(std::uint8_t type, std::uint8_t detail, QPoint at = {})
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // Only motion uses the root window and the position; its detail 0 means absolute coordinates.
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root(c) : XCB_NONE,
                        std::int16_t(at.x()), std::int16_t(at.y()), 0);
    // xcb buffers requests, so without the flush the event could wait unsent.
    xcb_flush(c);
}

struct KeyCode {
    std::uint8_t code = 0;
    bool shifted = false;
};

// The keycode that gives the symbol, unshifted or shifted, from the server's keyboard map.
KeyCode keyFor(unsigned keysym)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(c);
    const std::uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, std::uint8_t(count)), nullptr);
    if (!map)
        return {};
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int per = map->keysyms_per_keycode;
    KeyCode found;
    // The map has one row of per symbols for each keycode: with first 8 and per 7, keycode 38 is
    // row 30 and starts at index 210. Only columns 0 (plain) and 1 (Shift) are searched, and the
    // lowest matching keycode wins.
    for (int i = 0; i < count && !found.code; ++i)
        for (int col = 0; col < std::min(per, 2); ++col)
            if (syms[i * per + col] == keysym) {
                found = {std::uint8_t(first + i), col == 1};
                break;
            }
    std::free(map);
    return found;
}

constexpr unsigned SHIFT_L = 0xffe1;

} // namespace

bool available() { return connection() != nullptr; }

void moveTo(QPoint at) { fake(XCB_MOTION_NOTIFY, 0, at); }

void button(bool press) { fake(press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1); }

void key(unsigned keysym, bool press)
{
    const KeyCode k = keyFor(keysym);
    if (!k.code)
        return;
    // Shift goes down before the key and comes up after it, so it is held for the whole stroke.
    const std::uint8_t shift = k.shifted ? keyFor(SHIFT_L).code : 0;
    if (press && shift)
        fake(XCB_KEY_PRESS, shift);
    fake(press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, k.code);
    if (!press && shift)
        fake(XCB_KEY_RELEASE, shift);
}

QImage rootPicture(const QRect& area)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

} // namespace XInput

} // namespace support
