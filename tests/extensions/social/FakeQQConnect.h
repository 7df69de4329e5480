/*
 * Runs an HTTP server on a loopback port that plays the four steps of an authorisation-code
 * sign-in, answering with fixed values. Each handler logs the request path through seen(), passes
 * its parameter tests to check(), which only sets a flag, and then answers whatever the result. A
 * test sets mode before the request it should affect, and afterwards reads the path list and the
 * flag. The handlers run from the event loop, so a test has to keep that loop turning to get an
 * answer.
 */
#pragma once
// A small stand-in for QQ Connect on loopback: authorise (granting at once),
// token, me and get_user_info, checking what a real provider checks.
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>
#include <string>
#include <vector>

class FakeQQConnect {
public:
    // Each value but Approve alters one answer and leaves the others valid, so a test knows which
    // step the client has to reject.
    enum class Mode { Approve, Deny, WrongState, OtherApp, UserInfoRefused };

    static constexpr const char* APP_ID = "101000001";
    // Holds a plus sign and a slash, which a client may percent-encode; the token handler
    // therefore compares the fully decoded value.
    static constexpr const char* APP_SECRET = "0f3a9c+secret/key";
    // Already carries a query of its own, so the answer has to extend that query instead of
    // replacing it.
    static constexpr const char* REDIRECT = "https://app.keltura.test/qq/callback?from=app";
    static constexpr const char* CODE = "C0DE-7781";
    static constexpr const char* TOKEN = "T0KEN-5a7c41e9";
    static constexpr const char* OPEN_ID = "8E1F02A7C3D94B6A";

    Mode mode = Mode::Approve;
    std::vector<std::string> paths; // every request, in order
    bool checksFailed = false;      // a request the real provider would refuse

    FakeQQConnect()
    {
        using Status = QHttpServerResponse::StatusCode;
        server_.route("/oauth2.0/authorize", [this](const QHttpServerRequest& req) {
            const QUrlQuery q = seen(req);
            check(q.queryItemValue("response_type") == "code" && q.queryItemValue("client_id") == APP_ID &&
                  decoded(q, "redirect_uri") == REDIRECT && !q.queryItemValue("state").isEmpty());
            QUrl to(REDIRECT);
            // Starting from the existing query keeps from=app; code or error and then state are
            // appended behind it.
            QUrlQuery back(to);
            // The code stays valid under WrongState, so only a comparison of the state can make
            // the client refuse.
            const QString state = mode == Mode::WrongState ? "forged" : decoded(q, "state");
            if (mode == Mode::Deny)
                back.addQueryItem("error", "access_denied");
            else
                back.addQueryItem("code", CODE);
            back.addQueryItem("state", state);
            to.setQuery(back);
            QHttpServerResponse resp(QByteArray("text/html"), QByteArray(), Status::Found);
            resp.setHeader("Location", to.toEncoded());
            return resp;
        });
        server_.route("/oauth2.0/token", [this](const QHttpServerRequest& req) {
            const QUrlQuery q = seen(req);
            check(q.queryItemValue("grant_type") == "authorization_code" && q.queryItemValue("client_id") == APP_ID &&
                  decoded(q, "client_secret") == APP_SECRET && q.queryItemValue("code") == CODE &&
                  decoded(q, "redirect_uri") == REDIRECT);
            return json(R"({"access_token":")" + std::string(TOKEN) +
                        R"(","expires_in":"7776000","refresh_token":"R3FRESH"})");
        });
        server_.route("/oauth2.0/me", [this](const QHttpServerRequest& req) {
            const QUrlQuery q = seen(req);
            check(q.queryItemValue("access_token") == TOKEN);
            const std::string client = mode == Mode::OtherApp ? "222222222" : APP_ID;
            return json(R"({"client_id":")" + client + R"(","openid":")" + OPEN_ID + R"("})");
        });
        server_.route("/user/get_user_info", [this](const QHttpServerRequest& req) {
            const QUrlQuery q = seen(req);
            check(q.queryItemValue("access_token") == TOKEN && q.queryItemValue("oauth_consumer_key") == APP_ID &&
                  q.queryItemValue("openid") == OPEN_ID);
            // The refusal comes in the body with HTTP status 200, so a client has to look at ret
            // and not only at the status.
            if (mode == Mode::UserInfoRefused)
                return json(R"({"ret":100030,"msg":"no permission"})");
            return json(std::string(R"({"ret":0,"msg":"","nickname":"小明同学","gender":"男",)") +
                        R"("figureurl_qq_1":"http://q.qlogo.cn/qqapp/)" + APP_ID + "/" + OPEN_ID + R"(/40"})");
        });
        // Port 0 lets the system pick a free port, and listen() returns the one chosen; base() is
        // built from it.
        port_ = server_.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const { return QString("http://127.0.0.1:%1").arg(port_); }
    quint16 port() const { return port_; }
    int count(const std::string& path) const
    {
        int n = 0;
        for (const auto& p : paths)
            n += p == path;
        return n;
    }

private:
    // The default form of queryItemValue can leave sequences such as %2B encoded, which would not
    // equal the plain constant.
    static QString decoded(const QUrlQuery& q, const char* key) { return q.queryItemValue(key, QUrl::FullyDecoded); }
    static QHttpServerResponse json(const std::string& text)
    {
        return QHttpServerResponse(QByteArray("application/json"), QByteArray::fromStdString(text),
                                   QHttpServerResponse::StatusCode::Ok);
    }
    QUrlQuery seen(const QHttpServerRequest& req)
    {
        paths.push_back(req.url().path().toStdString());
        return req.query();
    }
    // Sticky: one bad request keeps the flag set, whatever good ones follow.
    void check(bool ok) { checksFailed = checksFailed || !ok; }

    // Declared after the public fields its handlers use, so it is destroyed before them.
    QHttpServer server_;
    quint16 port_ = 0;
};
