/*
 * Logs a requested address, then passes it to the one process-wide handler if there is one.
 */
#include "platform/runtime/UrlOpener.h"

#include "platform/runtime/Log.h"

namespace kp {

namespace {

UrlOpener::Handler& handler()
{
    static UrlOpener::Handler h;
    return h;
}

} // namespace

void UrlOpener::open(const std::string& url)
{
    Log::line("open url: " + url);
    // Calling an empty std::function would throw.
    if (handler())
        handler()(url);
}

void UrlOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

void UrlOpener::reset()
{
    handler() = nullptr;
}

} // namespace kp
