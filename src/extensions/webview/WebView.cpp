/*
 * Owns one browser widget, hands its placement to OverlayHost and swaps in the caller's failure
 * page when an address cannot be reached. That swap is a second load in the same view, so
 * failureLoading_ keeps it apart from the caller's own load: the caller hears of the failure, not
 * of the replacement page's success.
 */
#include "extensions/webview/WebView.h"

#include "extensions/overlay/OverlayHost.h"
#include "extensions/social/WebAuthorizationPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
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
    // The count follows the widget's destruction, not the call to dispose().
    QObject::connect(view_, &QObject::destroyed, [] { --live; });
    // The engine's error page is English and names the address: never shown.
    view_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus && !failureLoading_)
            showsFailure_ = false;
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || failurePage_.isEmpty() ||
            info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            return;
        // Both flags are set before setHtml, whose own load start would otherwise clear
        // showsFailure_ again.
        showsFailure_ = failureLoading_ = true;
        view_->setHtml(failurePage_, info.url());
    });
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
        if (failureLoading_ && ok) {
            failureLoading_ = false;
            return;
        }
        if (loaded_)
            loaded_(ok);
    });
}

WebView::~WebView() { dispose(); }

void WebView::setRect(const QRectF& deviceRect)
{
    rect_ = deviceRect;
    // A hidden view only remembers the rectangle; attach() applies it.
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
    showsFailure_ = failureLoading_ = false;
    if (view_)
        view_->load(url_);
}

void WebView::dispose()
{
    if (!view_)
        return;
    // The handlers capture this, so they are cut off before stop() and before the widget is handed
    // over; neither can then call back into this object.
    QObject::disconnect(view_, &QWebEngineView::loadFinished, nullptr, nullptr);
    QObject::disconnect(view_->page(), &QWebEnginePage::loadingChanged, view_, nullptr);
    view_->stop();
    OverlayHost::discard(view_);
    view_ = nullptr;
}

int WebView::liveCount() { return live; }

} // namespace kx
