#include "platform/native/NativeWindow.h"

#include "platform/display/Engine.h"
#include "platform/native/Canvas.h"
#include "platform/native/OverlayZoom.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Keys.h"
#include "platform/runtime/Lifecycle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWidget>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QCoreApplication>
#include <algorithm>

namespace kp {

namespace {
NativeWindow*& currentWindow()
{
    static NativeWindow* w = nullptr;
    return w;
}

// Largest zoom (at most 1) that fits the device screen into the desktop.
double fittingZoom(QSize device)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || device.isEmpty())
        return 1.0;
    const QRect avail = screen->availableGeometry();
    const double margin = 0.92; // room for the window frame
    double z = std::min(avail.width() * margin / device.width(), avail.height() * margin / device.height());
    return std::clamp(z, 0.1, 1.0);
}
} // namespace

NativeWindow::NativeWindow(Engine& engine, const DeviceProfile& profile, bool headless)
    : QWidget(nullptr), engine_(engine), headless_(headless), device_(profile.resolutionX, profile.resolutionY)
{
    setWindowTitle(QStringLiteral("Keltura"));
    canvas_ = new Canvas(engine_, this);
    setZoom(headless_ ? 1.0 : fittingZoom(device_));
    engine_.setRepaintHandler([c = QPointer<Canvas>(canvas_)] {
        if (c)
            c->refresh();
    });
    if (headless_)
        setAttribute(Qt::WA_DontShowOnScreen); // exists and lays out, never appears
    else
        composeOnGpu();
    qApp->installEventFilter(this);
    currentWindow() = this;
}

// A web view draws through the GPU, and the first one shown in a window makes
// Qt destroy and recreate the window's native window for that. On X the focus
// dies with the old one: the app is deactivated (the engine stops drawing) and
// nothing gives the new one the focus until a click. A GPU-drawn child from the
// start (never shown; drawn as a web view draws) has the window made that way at once.
void NativeWindow::composeOnGpu()
{
    auto* gpu = new QQuickWidget(this);
    gpu->setObjectName(QStringLiteral("gpuComposition"));
    gpu->setAttribute(Qt::WA_DontShowOnScreen);
    gpu->hide();
}

NativeWindow::~NativeWindow()
{
    qApp->removeEventFilter(this);
    engine_.setRepaintHandler(nullptr);
    if (currentWindow() == this)
        currentWindow() = nullptr;
}

NativeWindow* NativeWindow::instance() { return currentWindow(); }

void NativeWindow::setZoom(double zoom)
{
    zoom_ = zoom > 0 ? zoom : 1.0;
    canvas_->setZoom(zoom_);
    const QSize windowSize(qRound(device_.width() * zoom_), qRound(device_.height() * zoom_));
    setFixedSize(windowSize);
    canvas_->setGeometry(0, 0, windowSize.width(), windowSize.height());
    layoutOverlays();
}

QEvent::Type NativeWindow::backKeyEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Children are in stacking order: the last shown overlay lies on top.
bool NativeWindow::overlayTakesBackKey()
{
    const QObjectList stack = children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || !w->isVisible() || !find(w))
            continue;
        QEvent back(backKeyEvent());
        back.setAccepted(false); // any widget returns true for an event of a user type; only a taker accepts it
        QCoreApplication::sendEvent(w, &back);
        if (back.isAccepted())
            return true;
    }
    return false;
}

NativeWindow::Overlay* NativeWindow::find(const QWidget* w)
{
    for (auto& o : overlays_)
        if (o.widget == w)
            return &o;
    return nullptr;
}

const NativeWindow::Overlay* NativeWindow::find(const QWidget* w) const
{
    return const_cast<NativeWindow*>(this)->find(w);
}

void NativeWindow::addOverlay(QWidget* widget, QRectF deviceRect)
{
    if (!widget)
        return;
    // Drop entries of widgets deleted meanwhile.
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](auto& o) { return o.widget.isNull(); }),
                    overlays_.end());
    if (!find(widget)) {
        widget->setParent(this);
        overlays_.push_back(Overlay{widget, deviceRect});
    }
    placeOverlay(widget, deviceRect);
    widget->raise();
    widget->show();
}

void NativeWindow::placeOverlay(QWidget* widget, QRectF deviceRect)
{
    Overlay* o = find(widget);
    if (!o)
        return;
    o->rect = deviceRect;
    const QPointF tl = deviceToWindow(deviceRect.topLeft());
    const QPointF br = deviceToWindow(deviceRect.bottomRight());
    widget->setGeometry(QRectF(tl, br).toAlignedRect());
    applyZoom(widget, zoom_); // and what the widget changed since, such as a font set for its new place
}

void NativeWindow::removeOverlay(QWidget* widget)
{
    auto it = std::find_if(overlays_.begin(), overlays_.end(), [widget](auto& o) { return o.widget == widget; });
    if (it == overlays_.end())
        return;
    overlays_.erase(it);
    widget->hide();
    widget->setParent(nullptr);
}

bool NativeWindow::hasOverlay(const QWidget* widget) const { return find(widget) != nullptr; }

QRectF NativeWindow::overlayRect(const QWidget* widget) const
{
    const Overlay* o = find(widget);
    return o ? o->rect : QRectF();
}

void NativeWindow::layoutOverlays()
{
    for (auto& o : overlays_)
        if (o.widget)
            placeOverlay(o.widget, o.rect);
}

void NativeWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    canvas_->setGeometry(rect());
    layoutOverlays();
}

QImage NativeWindow::screenshot()
{
    QImage img = engine_.renderToImage(device_);
    QPainter p(&img);
    for (auto& o : overlays_) {
        if (!o.widget || o.widget->isHidden())
            continue;
        // Overlays are drawn at window size; scale them back to device pixels.
        p.save();
        p.translate(o.rect.topLeft());
        p.scale(1.0 / zoom_, 1.0 / zoom_);
        // A widget's background only where it fills one: a translucent mask shows the screen under it.
        QWidget::RenderFlags flags = QWidget::DrawChildren;
        if (o.widget->autoFillBackground())
            flags |= QWidget::DrawWindowBackground;
        o.widget->render(&p, QPoint(), QRegion(), flags);
        p.restore();
    }
    p.end();
    return img;
}

QImage NativeWindow::shownImage()
{
    // The canvas shows the engine's next frame, painted on a copy: the
    // frame's own paint stays for the next frame, as without this picture.
    QRegion changed;
    const QImage next = canvas_->nextPicture(&changed);
    canvas_->showInstead(&next);
    QImage shot;
    // Offscreen, the screen is the backing store; a window system's screen
    // shows Qt's paints some time later, so there the widgets paint as they are.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && isVisible() &&
        !testAttribute(Qt::WA_DontShowOnScreen) && windowHandle() && windowHandle()->isExposed()) {
        // Qt paints what it has marked, and what the next frame changes, at an
        // update request, which a platform may hold back for a few
        // milliseconds: ask for it now, then read the screen back.
        canvas_->update(changed);
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(this, &request);
        if (QScreen* s = windowHandle()->screen())
            shot = s->grabWindow(winId()).toImage();
    }
    if (shot.isNull())
        shot = grab().toImage();
    canvas_->showInstead(nullptr);
    return shot.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage NativeWindow::repaintedImage()
{
    const QImage full = canvas_->zoomedPicture(engine_.renderToImage(device_));
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    // The widgets paint as they would into the window, the canvas from the full repaint.
    canvas_->showInstead(&full);
    render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    canvas_->showInstead(nullptr);
    return img;
}

bool NativeWindow::saveScreenshot(const QString& path) { return screenshot().save(path, "PNG"); }

bool NativeWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        Lifecycle::instance().activate();
        break;
    case QEvent::WindowDeactivate:
        engine_.stage().cancelTouches();
        Lifecycle::instance().deactivate();
        break;
    case QEvent::WindowStateChange:
        if (windowState() & Qt::WindowMinimized)
            Lifecycle::instance().deactivate();
        else if (isActiveWindow())
            Lifecycle::instance().activate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

// The back key is taken before any widget of the window sees it, whichever has
// the focus: a web page would hand it back later, unhandled, once per press and
// per repeat; an editor or the video would pass it up to us as well.
bool NativeWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, e);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(e);
    if (!widget || (widget != this && !isAncestorOf(widget)) || Keys::fromQtKey(key->key()) != Keys::BACK)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress && !key->isAutoRepeat() && !overlayTakesBackKey())
        Keys::dispatchKeyDown(Keys::BACK);
    key->accept();
    return true;
}

} // namespace kp
