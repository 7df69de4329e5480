/*
 * Shows texts in one reused label and hides it through a scheduler timer. show() measures and
 * places the label, then restarts the timer; timer_ is 0 when none is pending.
 */
#include "extensions/expand/Toast.h"

#include "extensions/overlay/OverlayHost.h"
#include "platform/native/OverlayZoom.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace kx {

// The timer's callback holds this, so it has to be cancelled before the object goes.
Toast::~Toast()
{
    kp::Scheduler::instance().clear(timer_);
    OverlayHost::discard(label_);
}

void Toast::show(const QString& text, double seconds)
{
    // Written as a negated comparison so that NaN takes the default too; infinity is caught by the
    // second test.
    if (!(seconds > 0) || !std::isfinite(seconds))
        seconds = DEFAULT_SECONDS;
    if (!label_) {
        label_ = new QLabel;
        label_->setObjectName("toast");
        label_->setAlignment(Qt::AlignCenter);
        label_->setWordWrap(true);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setStyleSheet("background: rgba(40, 40, 40, 220); color: white; font-size: 26px;"
                              " border-radius: 10px; padding: 14px 24px;");
    }
    label_->setText(text);

    // Measured in device pixels: a label shown before measures at the window's zoom.
    const double zoom = kp::zoomOf(label_);
    const QSize screen = OverlayHost::deviceSize();
    // With a screen 720 wide the width lies between 200 and 576. A hint of 900 at zoom 1.5 is 600
    // device pixels, cut to 576; the height is then asked for at 864 window pixels and divided
    // back by 1.5.
    const int width = std::min(screen.width() * 4 / 5, std::max(200, qRound(label_->sizeHint().width() / zoom)));
    const int height = std::max(72, qRound(label_->heightForWidth(qRound(width * zoom)) / zoom));
    OverlayHost::show(label_, QRectF((screen.width() - width) / 2.0, screen.height() * 0.78, width, height));

    auto& scheduler = kp::Scheduler::instance();
    // Without this the previous toast's timer would hide the new text too early.
    scheduler.clear(timer_);
    // At most a minute: a wrong unit on the caller's side must not pin it to the screen.
    const auto ms = static_cast<std::int64_t>(std::min(seconds, 60.0) * 1000.0);
    timer_ = scheduler.setTimeout(ms, [this] {
        timer_ = 0;
        if (label_)
            label_->hide();
    });
}

void Toast::hide()
{
    kp::Scheduler::instance().clear(timer_);
    timer_ = 0;
    if (label_)
        label_->hide();
}

bool Toast::isShowing() const { return label_ && label_->isVisible(); }

QString Toast::text() const { return label_ ? label_->text() : QString(); }

} // namespace kx
