/*
 * Holds the process-wide device profile, a copy of a table entry, and the listeners for its
 * display state. setDisplayState() changes that copy and notifies; setCurrent() and reset()
 * replace it without notifying.
 */
#include "platform/runtime/Device.h"

#include "platform/runtime/ListenerList.h"

#include <stdexcept>

namespace kp {

namespace {
struct State {
    DeviceProfile current = DeviceProfile::get("android");
    ListenerList<const std::string&> listeners;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

const DeviceProfile& Device::current() { return state().current; }

void Device::setCurrent(const std::string& name)
{
    // get() throws before the assignment, so an unknown name keeps the present profile.
    state().current = DeviceProfile::get(name);
}

void Device::setDisplayState(const std::string& s)
{
    if (s != NORMAL && s != FULL_SCREEN_INTERACTIVE)
        throw std::invalid_argument("unknown display state \"" + s + "\"");
    State& st = state();
    if (st.current.displayState == s)
        return;
    // Stored before the listeners run, so one that asks displayState() already gets the new value.
    st.current.displayState = s;
    st.listeners.notify(s);
}

std::string Device::displayState() { return state().current.displayState; }

Device::Id Device::onDisplayStateChange(std::function<void(const std::string&)> fn)
{
    return state().listeners.add(std::move(fn));
}

void Device::removeListener(Id id) { state().listeners.remove(id); }

void Device::reset()
{
    state().listeners.clear();
    state().current = DeviceProfile::get("android");
}

} // namespace kp
