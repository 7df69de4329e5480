#pragma once
// An authorisation page without a screen: follows the provider's redirects
// with plain HTTP until one reaches the redirect address. It serves where no
// web view can run (headless runs, tests) and providers that grant at once to
// a signed-in user; a page that asks for input fails.
#include "extensions/social/AuthorizationPage.h"

#include <QNetworkReply>
#include <QPointer>

class QNetworkAccessManager;

namespace kx {

class HttpAuthorizationPage : public AuthorizationPage {
public:
    static constexpr int MAX_HOPS = 10;

    explicit HttpAuthorizationPage(QNetworkAccessManager& network);
    ~HttpAuthorizationPage() override;

    void open(const QUrl& authorizeUrl, const QUrl& redirectUri, Handlers handlers) override;
    void close() override;

private:
    void fetch(const QUrl& url, int hop);

    QNetworkAccessManager& network_;
    QPointer<QNetworkReply> reply_;
    QUrl redirectUri_;
    Handlers handlers_;
};

} // namespace kx
