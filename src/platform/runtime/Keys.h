#pragma once
// The application's key presses. The window turns Escape (and a real back key)
// into the runtime's back key code and hands it to the listeners; the window
// itself does nothing more with it, prevented or not.
#include "platform/runtime/KeyEvent.h"

#include <cstdint>
#include <functional>

namespace kp {

class Keys {
public:
    static constexpr int BACK = 16777238;
    using Id = std::uint64_t;

    static Id addKeyDownListener(std::function<void(KeyEvent&)> fn);
    static void removeKeyDownListener(Id id);
    // Listeners run in the order they were added; true when one prevented the default.
    static bool dispatchKeyDown(int keyCode);

    // A Qt key (Qt::Key_*) as the runtime's key code: Escape and Back are the back key.
    static int fromQtKey(int qtKey);

    static void reset(); // tests: no listeners
};

} // namespace kp
