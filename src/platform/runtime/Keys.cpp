/*
 * Passes a key code to the registered listeners in one KeyEvent handed on by reference, so a
 * listener that prevents the default is seen by those after it and by the caller.
 */
#include "platform/runtime/Keys.h"

#include "platform/runtime/ListenerList.h"

#include <Qt>

namespace kp {

namespace {
ListenerList<KeyEvent&>& listeners()
{
    static ListenerList<KeyEvent&> l;
    return l;
}
} // namespace

Keys::Id Keys::addKeyDownListener(std::function<void(KeyEvent&)> fn) { return listeners().add(std::move(fn)); }

void Keys::removeKeyDownListener(Id id) { listeners().remove(id); }

bool Keys::dispatchKeyDown(int keyCode)
{
    KeyEvent e;
    e.keyCode = keyCode;
    listeners().notify(e);
    return e.defaultPrevented;
}

int Keys::fromQtKey(int qtKey)
{
    if (qtKey == Qt::Key_Escape || qtKey == Qt::Key_Back)
        return BACK;
    // Other Qt codes pass through unchanged.
    return qtKey;
}

void Keys::reset() { listeners().clear(); }

} // namespace kp
