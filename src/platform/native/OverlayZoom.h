#pragma once
// Native widgets are made in device pixels; the window shows the device
// zoomed, so each overlay draws its content at the window's zoom, not only
// its place (the native window applies it to every overlay it shows):
// - a QGraphicsView shows its scene through a view transform of the zoom,
//   from the scene's top-left corner, as the canvas shows the engine;
// - a widget with a `zoomFactor` property (a web view) has it set, and set
//   again after each load, since a page may bring its own;
// - any other widget has the pixel lengths of its style sheet (fonts,
//   padding, borders), a pixel-sized font set in code, its layout's margins
//   and spacing and its size limits scaled, and so have its children.
// The window applies it whenever it adds, places or zooms an overlay.
// Applying again is cheap and safe: a widget's own values are kept, and a
// value the widget changed since is taken as its own (an editor setting its
// font for a new place, then placing itself, is zoomed at once). What a
// widget measures for itself in between is in window pixels: zoomOf() tells
// the zoom it is shown at.
class QWidget;

namespace kp {

void applyZoom(QWidget* root, double zoom);
// The zoom last applied to the widget or to the nearest of its parents; 1 before any.
double zoomOf(const QWidget* widget);

} // namespace kp
