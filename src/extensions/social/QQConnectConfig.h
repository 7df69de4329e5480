#pragma once
// Where and as whom the QQ sign-in talks to QQ Connect, from the settings:
//   qqConnectBase  the provider's base address (https://graph.qq.com when unset)
//   qqAppId        the app's id at QQ Connect (client_id)
//   qqAppKey       the app's secret at QQ Connect (client_secret)
//   qqRedirectUri  the redirect address registered for the app
//   socialBrowser  "web" (web view) or "http" (no screen); unset: the web view
//                  when a visible native window exists, else "http"
#include <QString>
#include <QUrl>

namespace kx {

struct QQConnectConfig {
    static constexpr const char* BASE = "qqConnectBase";
    static constexpr const char* APP_ID = "qqAppId";
    static constexpr const char* APP_KEY = "qqAppKey";
    static constexpr const char* REDIRECT_URI = "qqRedirectUri";
    static constexpr const char* BROWSER = "socialBrowser";

    QUrl base;
    QString appId;
    QString appSecret;
    QUrl redirectUri;
    bool useWebView = false;

    static QQConnectConfig fromSettings();

    // What is missing for a sign-in, or empty when nothing is.
    QString missing() const;
    QUrl endpoint(const QString& path) const;
};

} // namespace kx
