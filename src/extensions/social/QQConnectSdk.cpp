/*
 * Runs one sign-in at a time as a chain of asynchronous steps: getUserInfo() either reuses a held
 * token or goes through authorize(), onRedirect(), requestToken() and requestOpenId() before
 * requestUserInfo(). The three server requests share get(), whose answer callback carries the flow
 * on. Success, failure and cancellation all pass through finish(). flow_ changes at the start and
 * at the end of a flow, and page and reply callbacks compare their captured copy with it, so late
 * answers are ignored.
 */
#include "extensions/social/QQConnectSdk.h"

#include "extensions/social/HttpAuthorizationPage.h"
#include "extensions/social/WebAuthorizationPage.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <cstdlib>
#include <utility>

namespace kx {

namespace {

constexpr int TIMEOUT_MS = 30000;

// 16 bytes from the system's random source become 32 hex digits, which need no escaping in a
// query.
std::string randomState()
{
    QByteArray bytes(16, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes.toHex().toStdString();
}

// QQ Connect answers JSON, sometimes wrapped as "callback( {...} );".
kp::Value parseJson(const QByteArray& body)
{
    QByteArray text = body.trimmed();
    const int open = text.indexOf('{');
    const int close = text.lastIndexOf('}');
    // Bare JSON has its brace at index 0 and skips this; only the wrapped form is cut down to the
    // outermost braces.
    if (open > 0 && close > open && text.startsWith("callback"))
        text = text.mid(open, close - open + 1);
    kp::Value v = kp::Value::parse(text.toStdString(), nullptr, false);
    // Anything but an object, a parse failure included, becomes an empty value, which callers
    // recognise with is_null().
    return v.is_object() ? v : kp::Value();
}

std::string textField(const kp::Value& obj, const char* key)
{
    auto it = obj.find(key);
    if (it == obj.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    // Numbers come back as text, so a result of 0 and one of "0" look alike to callers.
    if (it->is_number())
        return it->dump();
    return {};
}

bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differences of all bytes instead of stopping at the first, so the time taken
    // does not tell where the texts part.
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return diff == 0;
}

void log(const std::string& text) { kp::Log::line("qq sign-in: " + text); }

// Every value fully percent-encoded ("+" too, which servers read as a space).
QUrl withQuery(QUrl url, std::initializer_list<std::pair<const char*, QString>> items)
{
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(QString::fromLatin1(key), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    return url;
}

} // namespace

std::shared_ptr<SocialSdk> SocialSdk::create() { return std::make_shared<QQConnectSdk>(); }

QQConnectSdk::QQConnectSdk() = default;

QQConnectSdk::~QQConnectSdk()
{
    // The page goes first because an HTTP page keeps a reference to the network manager, which is
    // a child of the anchor. Deleting the anchor also drops calls still queued by later(), which
    // would otherwise use this object after its end.
    page_.reset();
    // The anchor belongs to the application and may already be gone with it.
    if (anchor_ && QCoreApplication::instance())
        delete anchor_.data();
}

QObject* QQConnectSdk::anchor()
{
    if (!anchor_)
        anchor_ = new QObject(QCoreApplication::instance());
    return anchor_;
}

QNetworkAccessManager& QQConnectSdk::network()
{
    if (!network_)
        network_ = new QNetworkAccessManager(anchor());
    return *network_;
}

void QQConnectSdk::later(std::function<void()> fn)
{
    // Runs from the event loop, after the current call has returned, and not at all if the anchor
    // is deleted before that.
    QMetaObject::invokeMethod(anchor(), std::move(fn), Qt::QueuedConnection);
}

void QQConnectSdk::open(const std::string& appKey)
{
    opened_ = !appKey.empty();
    kp::Log::line(opened_ ? "social sdk opened" : "social sdk not opened: no application key");
}

bool QQConnectSdk::isAuthorized(int platform)
{
    if (platform != QQ || token_.empty())
        return false;
    return expiresAt_ == 0 || kp::Scheduler::instance().now() < expiresAt_;
}

void QQConnectSdk::cancelAuthorize(int platform)
{
    if (platform != QQ)
        return;
    // Overwrites the characters first, since clear() alone only resets the length.
    token_.assign(token_.size(), '\0');
    token_.clear();
    openId_.clear();
    expiresAt_ = 0;
}

void QQConnectSdk::getUserInfo(int platform)
{
    // Reports without calling fail(), whose finish() would end a sign-in already under way. The
    // report is queued, so the caller hears it only after getUserInfo() has returned.
    auto refuse = [this, platform](std::string why) {
        log(why);
        later([this, platform, why] {
            reportError(platform, ACTION_USER_INFO, {{"error_code", -1}, {"error_msg", why}});
        });
    };
    if (!opened_)
        return refuse("the SDK was not opened with an application key");
    if (platform != QQ)
        return refuse("platform " + std::to_string(platform) + " is not supported");
    if (busy_)
        return refuse("a sign-in is already under way");
    // Read again for each accepted request, but only after the busy check, so a running flow keeps
    // the configuration it began with.
    config_ = QQConnectConfig::fromSettings();
    if (const QString missing = config_.missing(); !missing.isEmpty())
        return refuse("not configured: " + missing.toStdString());

    busy_ = true;
    ++flow_;
    // Both are needed to skip the sign-in page: a token without its open id has not been confirmed
    // as this app's.
    if (isAuthorized(QQ) && !openId_.empty())
        requestUserInfo();
    else
        authorize();
}

void QQConnectSdk::authorize()
{
    // Drops an expired or half-confirmed token before a new one is requested.
    cancelAuthorize(QQ);
    state_ = randomState();
    const QUrl url = withQuery(config_.endpoint("/oauth2.0/authorize"),
                               {{"response_type", "code"},
                                {"client_id", config_.appId},
                                {"redirect_uri", config_.redirectUri.toString()},
                                {"state", QString::fromStdString(state_)},
                                {"scope", "get_user_info"},
                                {"display", "mobile"}});

    if (config_.useWebView)
        page_ = std::make_unique<WebAuthorizationPage>();
    else
        page_ = std::make_unique<HttpAuthorizationPage>(network());
    // Captured by value: a page that reports after its flow has ended finds a different flow_ and
    // changes nothing.
    const std::uint64_t flow = flow_;
    AuthorizationPage::Handlers handlers;
    handlers.redirected = [this, flow](const QUrl& redirect) {
        if (flow == flow_)
            onRedirect(redirect);
    };
    handlers.closed = [this, flow] {
        if (flow == flow_)
            cancelSignIn();
    };
    handlers.failed = [this, flow](const std::string& why) {
        if (flow == flow_)
            fail(why);
    };
    log("authorisation page opened");
    page_->open(url, config_.redirectUri, std::move(handlers));
}

void QQConnectSdk::onRedirect(const QUrl& redirect)
{
    const QUrlQuery query(redirect);
    const std::string state = query.queryItemValue("state", QUrl::FullyDecoded).toStdString();
    // Taken out before comparing, so a state serves once; a second redirect finds it empty and
    // fails.
    const std::string expected = std::exchange(state_, std::string());
    if (expected.empty() || !sameText(state, expected))
        return fail("the redirect's state does not match this sign-in");
    const QString error = query.queryItemValue("error");
    // A refusal by the user ends as a cancellation; any other error, or a redirect without a code,
    // ends as a failure.
    if (error == "access_denied" || query.hasQueryItem("usercancel")) {
        log("authorisation refused by the user");
        return cancelSignIn();
    }
    const QString code = query.queryItemValue("code", QUrl::FullyDecoded);
    if (!error.isEmpty() || code.isEmpty())
        return fail("no authorisation code in the redirect");
    requestToken(code);
}

void QQConnectSdk::requestToken(const QString& code)
{
    const QUrl url = withQuery(config_.endpoint("/oauth2.0/token"),
                               {{"grant_type", "authorization_code"},
                                {"client_id", config_.appId},
                                {"client_secret", config_.appSecret},
                                {"code", code},
                                {"redirect_uri", config_.redirectUri.toString()},
                                {"fmt", "json"}});
    get(url, "token", [this](int, const QByteArray& body) {
        kp::Value answer = parseJson(body);
        std::string token = textField(answer, "access_token");
        std::string expires = textField(answer, "expires_in");
        if (answer.is_null()) { // the older form answer: access_token=...&expires_in=...
            const QUrlQuery form(QString::fromUtf8(body.trimmed()));
            token = form.queryItemValue("access_token", QUrl::FullyDecoded).toStdString();
            expires = form.queryItemValue("expires_in").toStdString();
        }
        // An answer with error 5 is reported as code 5; without a numeric error atoi gives 0,
        // which fail() turns into -1.
        if (token.empty())
            return fail("no access token", std::atoi(textField(answer, "error").c_str()));
        token_ = std::move(token);
        const long long seconds = std::atoll(expires.c_str());
        // Seconds become a deadline in milliseconds: 3600 gives now plus 3,600,000. A missing or
        // unreadable value gives 0, which isAuthorized() takes as no expiry.
        expiresAt_ = seconds > 0 ? kp::Scheduler::instance().now() + seconds * 1000 : 0;
        requestOpenId();
    });
}

void QQConnectSdk::requestOpenId()
{
    const QUrl url = withQuery(config_.endpoint("/oauth2.0/me"),
                               {{"access_token", QString::fromStdString(token_)}, {"fmt", "json"}});
    get(url, "open id", [this](int, const QByteArray& body) {
        const kp::Value answer = parseJson(body);
        const std::string openId = textField(answer, "openid");
        // A token issued to another app must not sign the pupil in here.
        if (openId.empty() || textField(answer, "client_id") != config_.appId.toStdString()) {
            // fail() leaves the token in place, so it is dropped here; otherwise isAuthorized()
            // would go on answering true for it.
            cancelAuthorize(QQ);
            return fail("the token does not belong to this app");
        }
        openId_ = openId;
        log("authorised");
        requestUserInfo();
    });
}

void QQConnectSdk::requestUserInfo()
{
    const QUrl url = withQuery(config_.endpoint("/user/get_user_info"),
                               {{"access_token", QString::fromStdString(token_)},
                                {"oauth_consumer_key", config_.appId},
                                {"openid", QString::fromStdString(openId_)}});
    get(url, "user info", [this](int, const QByteArray& body) {
        const kp::Value answer = parseJson(body);
        const std::string ret = textField(answer, "ret");
        // An answer without "ret" counts as success; one that is present must be 0.
        if (answer.is_null() || (!ret.empty() && ret != "0"))
            return fail("user info refused: " + textField(answer, "msg"), std::atoi(ret.c_str()));
        log("user info received");
        // Ends the flow before reporting, so a listener may call getUserInfo() again from its
        // callback without being refused as busy.
        finish();
        reportComplete(QQ, ACTION_USER_INFO, answer);
    });
}

// Sends one request and passes the body on only for status 200. No answer, or any other status,
// ends the flow through fail(), with the step's name in the message.
void QQConnectSdk::get(const QUrl& url, const char* step, Answer answer)
{
    QNetworkRequest request(url);
    // Limits silence, not total time: the transfer is aborted when no bytes move for 30 seconds.
    request.setTransferTimeout(TIMEOUT_MS);
    reply_ = network().get(request);
    const std::uint64_t flow = flow_;
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this, reply = reply_.data(), flow, step, answer] {
        reply->deleteLater();
        if (flow != flow_ || !busy_)
            return;
        // Cleared before the answer runs, because the answer may start the next request and store
        // it here, or reach finish(), which would abort whatever is still held.
        reply_ = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Not the reply's error text: it quotes the address, which carries the token.
        if (reply->error() != QNetworkReply::NoError && status == 0)
            return fail(std::string(step) + " request failed (no answer)");
        if (status != 200)
            return fail(std::string(step) + " request failed (HTTP " + std::to_string(status) + ")");
        answer(status, reply->readAll());
    });
}

void QQConnectSdk::cancelSignIn()
{
    // Without a running sign-in there is nothing to answer, so a repeated cancel reports once.
    if (!busy_)
        return;
    finish();
    log("cancelled");
    later([this] { reportCancel(QQ, ACTION_USER_INFO); });
}

void QQConnectSdk::fail(const std::string& why, int code)
{
    finish();
    log(why);
    // A code of 0 is replaced by -1, so an error is not reported with a code that reads as
    // success.
    reportError(QQ, ACTION_USER_INFO, {{"error_code", code == 0 ? -1 : code}, {"error_msg", why}});
}

// Releases what belongs to the running flow but keeps the token and open id, which lets the next
// profile request go straight to requestUserInfo().
void QQConnectSdk::finish()
{
    busy_ = false;
    ++flow_;
    state_.clear();
    if (page_) {
        page_->close();
        // Not deleted here: this may run inside the page's own handler.
        later([page = std::shared_ptr<AuthorizationPage>(std::move(page_))] {});
    }
    if (reply_) {
        // Disconnected before abort(), which emits finished and would otherwise enter the handler
        // from here.
        reply_->disconnect();
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
}

} // namespace kx
