#pragma once
// Where the pupil signs in and grants access: a page that starts at the
// provider's authorisation address and ends when the provider sends it to the
// app's redirect address. The page reports that address (with its query) and
// never loads it; a pupil who closes the page reports closed.
#include <QUrl>
#include <functional>
#include <string>

namespace kx {

class AuthorizationPage {
public:
    struct Handlers {
        std::function<void(const QUrl& redirect)> redirected;
        std::function<void()> closed;
        std::function<void(const std::string& why)> failed;
    };

    virtual ~AuthorizationPage() = default;

    virtual void open(const QUrl& authorizeUrl, const QUrl& redirectUri, Handlers handlers) = 0;
    // Stops without reporting anything.
    virtual void close() = 0;

    // Same scheme, host, port and path as the redirect address.
    static bool isRedirect(const QUrl& candidate, const QUrl& redirectUri);
};

} // namespace kx
