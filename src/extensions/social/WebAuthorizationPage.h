#pragma once
// The authorisation page in a web view over the app's screen, with a header
// bar whose "取消" closes it. Its browser profile lives in memory only, so a
// cancelled authorisation leaves no provider cookies behind.
#include "extensions/social/AuthorizationPage.h"

#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

namespace kx {

class WebAuthorizationPage : public AuthorizationPage {
public:
    ~WebAuthorizationPage() override;

    void open(const QUrl& authorizeUrl, const QUrl& redirectUri, Handlers handlers) override;
    void close() override;

    QWidget* widget() const { return panel_; }

    // Chromium refuses to run as root with its sandbox on: turn it off then, and only then.
    static void prepareEngine();

private:
    QPointer<QWidget> panel_;
    QPointer<QWebEngineView> view_;
    QPointer<QWebEngineProfile> profile_;
    Handlers handlers_;
};

} // namespace kx
