/*
 * Loads a texture from a file or over HTTP and scales it into the control. Each setSource() first
 * cancels the load in progress, then sets a texture at once or starts a timer or a network reply
 * that ends in loaded() or failed(). Every asynchronous callback carries the serial it started
 * with and is ignored once serial_ has moved on.
 */
#include "platform/controls/ImageLoader.h"

#include "platform/controls/ControlEvents.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace kp {

namespace {
QNetworkAccessManager& network()
{
    static QNetworkAccessManager* m = new QNetworkAccessManager(); // lives with the process
    return *m;
}
} // namespace

ImageLoader::~ImageLoader() { cancel(); }

void ImageLoader::cancel()
{
    // Makes callbacks of the earlier load stale, and must come before abort(), which emits
    // finished at once.
    ++serial_;
    if (timer_) {
        Scheduler::instance().clear(timer_);
        timer_ = 0;
    }
    if (reply_) {
        QNetworkReply* r = reply_;
        reply_ = nullptr;
        r->abort();
        r->deleteLater();
    }
}

// Nothing is loaded here, so no COMPLETE event follows.
void ImageLoader::setSource(TexturePtr texture)
{
    cancel();
    sourceText_.clear();
    texture_ = std::move(texture);
    invalidate();
}

void ImageLoader::setSource(const std::string& pathOrUrl)
{
    cancel();
    sourceText_ = pathOrUrl;
    texture_ = nullptr;
    invalidate();
    if (pathOrUrl.empty())
        return;
    const QString text = QString::fromStdString(pathOrUrl);
    const QUrl url(text);
    const std::uint64_t serial = serial_;
    // Empty unless a shared_ptr owns the loader, in which case the callbacks below would drop
    // their result.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QNetworkRequest request(url);
        // Follows redirects, but not from https to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        reply_ = network().get(request);
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [this, weak, serial, r = reply_] {
            if (r)
                r->deleteLater();
            // The weak pointer is tested first, since serial_ may be read only while the loader is
            // alive.
            if (!weak.lock() || serial != serial_ || !r)
                return;
            reply_ = nullptr;
            if (r->error() != QNetworkReply::NoError) {
                failed(r->errorString().toStdString());
                return;
            }
            TexturePtr t = Texture::fromImage(QImage::fromData(r->readAll()));
            t ? loaded(t) : failed("not a picture");
        });
        return;
    }
    // A plain path is used as it stands; "C:/a.png" parses as a URL with scheme "c" and so ends up
    // here too.
    const QString path = url.isLocalFile() ? url.toLocalFile() : text;
    // Read on a later turn of the loop, as a file request on the device would answer.
    timer_ = Scheduler::instance().setTimeout(0, [this, weak, serial, path] {
        if (!weak.lock() || serial != serial_)
            return;
        // The timer has fired, so a later cancel() must not clear its id.
        timer_ = 0;
        TexturePtr t = Texture::fromFile(path);
        t ? loaded(t) : failed("cannot read " + path.toStdString());
    });
}

void ImageLoader::loaded(TexturePtr t)
{
    // Set before the event, so a COMPLETE listener finds isLoaded() true.
    texture_ = std::move(t);
    invalidate();
    dispatchEventWith(Event::COMPLETE);
}

void ImageLoader::failed(const std::string& why)
{
    Log::line("ImageLoader: " + sourceText_ + ": " + why);
    dispatchEventWith(ControlEvents::ERROR, false, why);
}

void ImageLoader::draw()
{
    if (!texture_) {
        if (image_)
            image_->setVisible(false);
        setActualSize(pick(explicitWidth(), 0), pick(explicitHeight(), 0));
        return;
    }
    if (!image_) {
        image_ = std::make_shared<Image>(texture_);
        image_->setTouchable(false);
        DisplayObjectContainer::addChild(image_);
    } else if (image_->texture() != texture_) {
        image_->setTexture(texture_);
        image_->readjustSize();
    }
    image_->setVisible(true);
    const double tw = texture_->width(), th = texture_->height();
    double w = pick(explicitWidth(), NaN), h = pick(explicitHeight(), NaN);
    if (std::isnan(w) && std::isnan(h)) {
        w = tw;
        // With one side set, the other follows the aspect ratio: a 200 by 100 texture at width 100
        // gets height 50.
        h = th;
    } else if (std::isnan(w)) {
        w = th > 0 ? tw * h / th : 0;
    } else if (std::isnan(h)) {
        h = tw > 0 ? th * w / tw : 0;
    }
    // The smaller ratio makes both sides fit: 200 by 100 in a 100 by 100 control gives scale 0.5,
    // and the picture is centred at y = 25. An empty texture keeps scale 1 to avoid dividing by
    // zero.
    const double scale = tw > 0 && th > 0 ? std::min(w / tw, h / th) : 1.0;
    image_->setScale(scale);
    image_->setPosition((w - tw * scale) / 2, (h - th * scale) / 2);
    setActualSize(w, h);
}

void ImageLoader::dispose()
{
    // No load may finish into a disposed control.
    cancel();
    Control::dispose();
}

} // namespace kp
