#pragma once
// The social SDK over QQ Connect's OAuth 2.0 web flow. A profile request for
// QQ without a held token opens the authorisation page (web view, or plain
// HTTP where no screen exists) with a fresh random state; the redirect must
// bring that state back with the code. Then: code -> access token -> open id
// (which must belong to this app's id) -> get_user_info, whose answer (with
// "nickname" and "figureurl_qq_1") completes the request. The token is held in
// memory for the process, never logged or written.
#include "extensions/social/AuthorizationPage.h"
#include "extensions/social/QQConnectConfig.h"
#include "extensions/social/SocialSdk.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>


namespace kx {

class QQConnectSdk : public SocialSdk {
public:
    QQConnectSdk();
    ~QQConnectSdk() override;

    void open(const std::string& appKey) override;
    void getUserInfo(int platform) override;
    bool isAuthorized(int platform) override;
    void cancelAuthorize(int platform) override;

    // The pupil closed the sign-in page: answers the cancellation callback.
    void cancelSignIn();
    bool isSigningIn() const { return busy_; }
    AuthorizationPage* page() const { return page_.get(); }

private:
    using Answer = std::function<void(int status, const QByteArray& body)>;

    void authorize();
    void onRedirect(const QUrl& redirect);
    void requestToken(const QString& code);
    void requestOpenId();
    void requestUserInfo();
    void get(const QUrl& url, const char* step, Answer answer);

    void fail(const std::string& why, int code = -1);
    void finish();
    void later(std::function<void()> fn);
    QObject* anchor();
    QNetworkAccessManager& network();

    bool opened_ = false;
    QQConnectConfig config_;
    std::string state_;
    std::string token_;
    std::string openId_;
    std::int64_t expiresAt_ = 0; // app clock ms; 0: no expiry given
    bool busy_ = false;
    std::uint64_t flow_ = 0; // answers of an ended flow are dropped
    std::unique_ptr<AuthorizationPage> page_;
    QPointer<QObject> anchor_;
    QPointer<QNetworkAccessManager> network_;
    QPointer<QNetworkReply> reply_;
};

} // namespace kx
