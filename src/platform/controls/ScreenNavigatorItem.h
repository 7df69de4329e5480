#pragma once
// One screen registered with a navigator: a ready-made display object that
// the navigator shows and hides but never disposes on its own.
#include "platform/display/DisplayObject.h"

namespace kp {

struct ScreenNavigatorItem {
    DisplayObjectPtr screen;
};

} // namespace kp
