#include "app/view/element/SwfPlayer.h"

#include "app/ane/Expand.h"
#include "platform/runtime/Log.h"

void SwfPlayer::loadAndPlay(const std::string& url)
{
    kp::Log::line("animation cartoon cannot be played here: " + url);
    Expand::Tip(CANNOT_PLAY);
}
