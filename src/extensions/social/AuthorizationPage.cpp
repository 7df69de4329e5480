/*
 * Decides whether a visited address is the app's redirect address, leaving query and fragment out
 * of the comparison.
 */
#include "extensions/social/AuthorizationPage.h"

namespace kx {

bool AuthorizationPage::isRedirect(const QUrl& candidate, const QUrl& redirectUri)
{
    // A missing port counts as 443 for https and as 80 otherwise, so https without a port equals
    // https with 443.
    auto defaultPort = [](const QUrl& u) { return u.port(u.scheme() == "https" ? 443 : 80); };
    auto path = [](const QUrl& u) { return u.path().isEmpty() ? QStringLiteral("/") : u.path(); };
    return candidate.isValid() && candidate.scheme().compare(redirectUri.scheme(), Qt::CaseInsensitive) == 0 &&
           candidate.host().compare(redirectUri.host(), Qt::CaseInsensitive) == 0 &&
           defaultPort(candidate) == defaultPort(redirectUri) && path(candidate) == path(redirectUri);
}

} // namespace kx
