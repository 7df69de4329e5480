#include "extensions/webview/WebView.h"

#include "extensions/overlay/OverlayHost.h"
#include "extensions/social/WebAuthorizationPage.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace kx {

namespace {
int live = 0;
}

WebView::WebView()
{
    WebAuthorizationPage::prepareEngine();
    view_ = new QWebEngineView;
    ++live;
    QObject::connect(view_, &QObject::destroyed, [] { --live; });
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
        if (loaded_)
            loaded_(ok);
    });
}

WebView::~WebView() { dispose(); }

void WebView::setRect(const QRectF& deviceRect)
{
    rect_ = deviceRect;
    if (view_ && view_->isVisible())
        OverlayHost::show(view_, rect_);
}

void WebView::attach()
{
    if (view_)
        OverlayHost::show(view_, rect_);
}

void WebView::load(const std::string& url)
{
    url_ = QUrl(QString::fromStdString(url));
    if (view_)
        view_->load(url_);
}

void WebView::dispose()
{
    if (!view_)
        return;
    QObject::disconnect(view_, &QWebEngineView::loadFinished, nullptr, nullptr);
    view_->stop();
    OverlayHost::discard(view_);
    view_ = nullptr;
}

int WebView::liveCount() { return live; }

} // namespace kx
