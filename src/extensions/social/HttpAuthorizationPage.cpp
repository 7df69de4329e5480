/*
 * Walks a chain of HTTP redirects one request at a time and tells the handlers how it ended.
 * open() drops any earlier walk and starts fetch() at hop 0; fetch() calls itself for a further
 * hop. reply_ is the request in flight, and the finished handler compares itself with it to ignore
 * stale replies.
 */
#include "extensions/social/HttpAuthorizationPage.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kx {

HttpAuthorizationPage::HttpAuthorizationPage(QNetworkAccessManager& network) : network_(network) {}

HttpAuthorizationPage::~HttpAuthorizationPage() { close(); }

void HttpAuthorizationPage::open(const QUrl& authorizeUrl, const QUrl& redirectUri, Handlers handlers)
{
    close();
    redirectUri_ = redirectUri;
    handlers_ = std::move(handlers);
    fetch(authorizeUrl, 0);
}

void HttpAuthorizationPage::close()
{
    if (reply_) {
        // Disconnected first, because abort() emits finished and would run the handler set up in
        // fetch().
        reply_->disconnect();
        reply_->abort();
        reply_->deleteLater();
    }
    reply_ = nullptr;
}

void HttpAuthorizationPage::fetch(const QUrl& url, int hop)
{
    QNetworkRequest request(url);
    // Each hop is looked at here, so the redirect address is never requested.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    reply_ = network_.get(request);
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this, reply = reply_.data(), hop] {
        reply->deleteLater();
        if (reply != reply_)
            return;
        // Cleared before going on, since fetch() or a new open() from a handler sets it again.
        reply_ = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (status >= 300 && status < 400 && location.isValid()) {
            // A relative target is resolved against the address that just answered.
            const QUrl next = reply->url().resolved(location);
            if (isRedirect(next, redirectUri_)) {
                handlers_.redirected(next);
            } else if (hop + 1 >= MAX_HOPS) {
                // Hops count from 0, so with a limit of 10 the tenth answer (hop 9) may still
                // point to the redirect address but cannot start an eleventh request.
                handlers_.failed("too many redirects");
            } else {
                fetch(next, hop + 1);
            }
            return;
        }
        if (status == 0)
            handlers_.failed("the sign-in page could not be reached");
        else
            handlers_.failed("the sign-in page needs a browser (HTTP " + std::to_string(status) + ")");
    });
}

} // namespace kx
