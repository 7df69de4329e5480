/*
 * Reads the sign-in settings into a plain struct, checks them and builds request addresses from
 * them. fromSettings() validates nothing, so missing() has to be asked before the values are used.
 */
#include "extensions/social/QQConnectConfig.h"

#include "platform/native/NativeWindow.h"
#include "platform/runtime/Settings.h"

namespace kx {

namespace {
QString setting(const char* key) { return QString::fromStdString(kp::Settings::value(key)).trimmed(); }
} // namespace

QQConnectConfig QQConnectConfig::fromSettings()
{
    QQConnectConfig c;
    const QString base = setting(BASE);
    c.base = QUrl(base.isEmpty() ? QStringLiteral("https://graph.qq.com") : base);
    c.appId = setting(APP_ID);
    c.appSecret = setting(APP_KEY);
    c.redirectUri = QUrl(setting(REDIRECT_URI));
    const QString browser = setting(BROWSER);
    // Any value other than these two, a misspelt one included, ends in the window check.
    if (browser == "web")
        c.useWebView = true;
    else if (browser == "http")
        c.useWebView = false;
    else
        c.useWebView = kp::NativeWindow::instance() && !kp::NativeWindow::instance()->isHeadless();
    return c;
}

QString QQConnectConfig::missing() const
{
    // Names only the first setting at fault; a later one surfaces once this one is right.
    if (!base.isValid() || (base.scheme() != "https" && base.scheme() != "http"))
        return BASE;
    if (appId.isEmpty())
        return APP_ID;
    if (appSecret.isEmpty())
        return APP_KEY;
    if (!redirectUri.isValid() || redirectUri.host().isEmpty())
        return REDIRECT_URI;
    return {};
}

QUrl QQConnectConfig::endpoint(const QString& path) const
{
    QUrl u = base;
    QString p = u.path();
    // Avoids a double slash: base path "/api/" with "/token" gives "/api/token".
    if (p.endsWith('/'))
        p.chop(1);
    u.setPath(p + path);
    return u;
}

} // namespace kx
