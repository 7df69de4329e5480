#pragma once
// The native web view: a browser widget placed over the app's screen in device
// pixels, above everything the display engine draws.
//   kx::WebView view;                          // nothing shown yet
//   view.setRect(QRectF(0, 99, 720, 1181));
//   view.attach();                             // onto the native stage
//   view.load("http://host/about.html");
//   view.dispose();                            // gone (also on destruction)
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

#include <QWebEngineView>

namespace kx {

class WebView {
public:
    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void setRect(const QRectF& deviceRect);
    QRectF rect() const { return rect_; }
    void attach();
    void load(const std::string& url);
    void dispose();

    // Called once per load with whether it succeeded.
    void onLoadFinished(std::function<void(bool)> done) { loaded_ = std::move(done); }
    // Shown in place of the engine's own error page when an address cannot be
    // reached (an answer of the site, even an error status, shows as it is).
    void setFailurePage(const std::string& html) { failurePage_ = QString::fromStdString(html); }
    bool showsFailurePage() const { return showsFailure_; }
    QWebEngineView* widget() const { return view_; }
    // The address last asked for (the view's own url() follows only once loading starts).
    QUrl url() const { return url_; }

    // Views alive now, in the whole process.
    static int liveCount();

private:
    QPointer<QWebEngineView> view_;
    QRectF rect_;
    QUrl url_;
    std::function<void(bool)> loaded_;
    QString failurePage_;
    bool showsFailure_ = false;
    bool failureLoading_ = false; // the failure page's own load, not reported
};

} // namespace kx
