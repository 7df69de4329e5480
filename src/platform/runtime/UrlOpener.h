#pragma once
// The runtime's opening of an outside address ("tel:", "http:"): handed to the
// device. The desktop has no dialler, so without a handler the request only
// goes to the developer log; the shell or a test may install a handler.
//   kp::UrlOpener::open("tel:4000000000");
#include <functional>
#include <string>

namespace kp {

class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    static void open(const std::string& url);
    static void setHandler(Handler handler); // nullptr: back to logging only
    static void reset();                     // tests
};

} // namespace kp
