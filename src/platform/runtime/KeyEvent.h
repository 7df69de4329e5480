#pragma once
// One key press as the runtime delivers it to the app's key listeners.
namespace kp {

struct KeyEvent {
    int keyCode = 0;
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

} // namespace kp
