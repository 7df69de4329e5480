#pragma once
// Input made by the X server itself (XTest) for the tests that run the app's
// real window on an X server (the test entry starts a private one when
// KELTURA_XVFB_SCREEN is set), and the server's own pictures:
//   support::XInput::moveTo(window.mapToGlobal(QPoint(100, 200)));
//   support::XInput::button(true);  support::XInput::button(false);
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace support {

// The screen size of the private X server asked for (empty when there is none).
QSize requestedScreen();

// Input made by the X server itself (XTest), on the connection Qt reads, so it
// reaches whichever window lies there and has the focus, in order with Qt's
// own requests. Positions are on the root window.
namespace XInput {
bool available();
void moveTo(QPoint root);
void button(bool press);
// A key by its X key symbol (Latin-1 characters are their own), with Shift when the
// keyboard gives the symbol only shifted.
void key(unsigned keysym, bool press);
// The X server's picture of a rectangle of the root window (what the screen shows).
QImage rootPicture(const QRect& area);
} // namespace XInput

} // namespace support
