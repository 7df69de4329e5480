#pragma once
// The window as the X server shows it, against full repaints: the window's
// own (its tree and its native widgets at their size, zoomed as the window
// shows them), pixel for pixel; and the zoom-1 screen (each native widget
// laid out at its size on the device) scaled to the window's zoom, within
// resampling, compared by the mean colour of small blocks: scaling moves
// edges by a pixel and hints text differently, while a missing widget, a
// stale area or a widget drawn at 1:1 changes whole blocks.
#include "support/ScreenCheck.h"
#include "support/XInput.h"

#include "platform/display/Engine.h"
#include "platform/native/Canvas.h"
#include "platform/native/NativeWindow.h"
#include "platform/native/OverlayZoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace xscreen {

constexpr int BLOCK = 16;           // window pixels a side
constexpr int BLOCK_TOLERANCE = 40; // of a block's mean, in any channel (0..255)

// The window as the X server shows it, once Qt has painted what it has marked.
inline QImage shown(kp::NativeWindow& window)
{
    // A graphics scene marks its view for a repaint in a queued call (the
    // video's picture and its bar's knob move while it plays): those first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QEvent request(QEvent::UpdateRequest); // Qt paints now what the platform's update request would soon
    QCoreApplication::sendEvent(&window, &request);
    return support::XInput::rootPicture(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()))
        .convertToFormat(QImage::Format_RGB32);
}

// The screen at zoom 1 in device pixels: the tree, and each native widget
// laid out at its device size and zoom 1 for the picture (a web page, which
// Chromium draws later, as it shows now).
inline QImage zoomOne(kp::NativeWindow& window)
{
    QImage img = window.engine().renderToImage(window.deviceSize());
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (QObject* child : window.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden() || !window.hasOverlay(w))
            continue;
        const QRectF rect = window.overlayRect(w);
        QWidget::RenderFlags flags = QWidget::DrawChildren;
        if (w->autoFillBackground())
            flags |= QWidget::DrawWindowBackground;
        if (w->findChild<QWebEngineView*>() || qobject_cast<QWebEngineView*>(w)) {
            QImage own(w->size(), QImage::Format_ARGB32_Premultiplied);
            own.fill(Qt::transparent);
            w->render(&own, QPoint(), QRegion(), flags);
            p.drawImage(rect, own);
            continue;
        }
        const QSize was = w->size();
        kp::applyZoom(w, 1.0);
        w->resize(rect.size().toSize());
        p.save();
        p.translate(rect.topLeft());
        w->render(&p, QPoint(), QRegion(), flags);
        p.restore();
        w->resize(was);
        kp::applyZoom(w, window.zoom());
    }
    p.end();
    return img;
}

// Pixels differing by more than `tolerance` in a channel ("" when none).
inline std::string difference(const QImage& a0, const QImage& b0, int tolerance)
{
    if (a0.size() != b0.size()) {
        std::ostringstream out;
        out << "size " << a0.width() << "x" << a0.height() << " against " << b0.width() << "x" << b0.height();
        return out.str();
    }
    const QImage a = a0.convertToFormat(QImage::Format_RGB32), b = b0.convertToFormat(QImage::Format_RGB32);
    long count = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            if (std::abs(qRed(pa) - qRed(pb)) > tolerance || std::abs(qGreen(pa) - qGreen(pb)) > tolerance ||
                std::abs(qBlue(pa) - qBlue(pb)) > tolerance) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    if (!count)
        return {};
    std::ostringstream out;
    out << count << " in " << box.width() << "x" << box.height() << " at (" << box.x() << ", " << box.y() << ")";
    return out.str();
}

// Each picture's blocks by their mean colour, one pixel a block.
inline QImage blocks(const QImage& img)
{
    const QImage src = img.convertToFormat(QImage::Format_RGB32);
    QImage out((src.width() + BLOCK - 1) / BLOCK, (src.height() + BLOCK - 1) / BLOCK, QImage::Format_RGB32);
    for (int by = 0; by < out.height(); ++by)
        for (int bx = 0; bx < out.width(); ++bx) {
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = by * BLOCK; y < std::min(src.height(), (by + 1) * BLOCK); ++y)
                for (int x = bx * BLOCK; x < std::min(src.width(), (bx + 1) * BLOCK); ++x) {
                    const QRgb c = src.pixel(x, y);
                    r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                }
            out.setPixel(bx, by, qRgb(int(r / n), int(g / n), int(b / n)));
        }
    return out;
}

// Where two block pictures differ over two by two blocks or more ("" when nowhere).
inline std::string areaDifference(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return difference(a, b, tolerance);
    const auto differs = [&](int x, int y) {
        const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
        return std::abs(qRed(pa) - qRed(pb)) > tolerance || std::abs(qGreen(pa) - qGreen(pb)) > tolerance ||
               std::abs(qBlue(pa) - qBlue(pb)) > tolerance;
    };
    long count = 0;
    QRect box;
    for (int y = 0; y + 1 < a.height(); ++y)
        for (int x = 0; x + 1 < a.width(); ++x)
            if (differs(x, y) && differs(x + 1, y) && differs(x, y + 1) && differs(x + 1, y + 1)) {
                ++count;
                box |= QRect(x, y, 2, 2);
            }
    if (!count)
        return {};
    std::ostringstream out;
    out << count << " areas of 2x2 blocks in " << box.width() << "x" << box.height() << " blocks at (" << box.x()
        << ", " << box.y() << ")";
    return out.str();
}

inline void keep(const QString& name, const QImage& shown, const QImage& expected)
{
    const QString dir = QStringLiteral(KELTURA_BINARY_DIR "/screen-check");
    QDir().mkpath(dir);
    shown.save(dir + "/" + name + "-shown.png");
    expected.save(dir + "/" + name + "-expected.png");
}

// The X server's picture of the window against both repaints, once it
// settles: the server shows what Chromium draws some time after Qt has it,
// so a difference is looked at again, Qt's events heard between, for a
// bounded time (a negative bound: once); a real fault stays. `name` names
// the pictures kept.
inline ::testing::AssertionResult isCurrent(kp::NativeWindow& window, QString name, int boundMs = 10000)
{
    name.replace(QRegularExpression("[^A-Za-z0-9_-]"), "_");
    QElapsedTimer wall;
    wall.start();
    for (;;) {
        const QImage onScreen = shown(window);
        const QImage repainted = window.repaintedImage();
        std::string d = difference(onScreen, repainted, 2);
        QImage expected = repainted;
        const char* against = "the window's full repaint";
        if (d.empty()) {
            // Scaled as the window scales the tree, so that only the widgets can differ.
            expected = window.canvas()->zoomedPicture(zoomOne(window));
            d = areaDifference(blocks(onScreen), blocks(expected), BLOCK_TOLERANCE);
            against = "the zoom-1 screen scaled to the window's zoom (blocks of 16 pixels)";
        }
        if (d.empty())
            return ::testing::AssertionSuccess();
        if (wall.elapsed() > boundMs) {
            keep(name, onScreen, expected);
            return ::testing::AssertionFailure() << "the X server's picture at zoom " << window.zoom()
                                                 << " differs from " << against << ": " << d << " (pictures in "
                                                 << KELTURA_BINARY_DIR << "/screen-check/" << name.toStdString()
                                                 << "-*.png)";
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

} // namespace xscreen
