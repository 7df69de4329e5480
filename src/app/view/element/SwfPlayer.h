#pragma once
// The animation cartoon ("cartoon.swf"). No SWF movie loader exists on this
// platform, so an animation never loads: the pupil is told so with a toast and
// the player stays idle (the screen keeps its touches, nothing to pause).
#include <string>

class SwfPlayer {
public:
    static constexpr const char* CANNOT_PLAY = "本机无法播放此动画";
    void loadAndPlay(const std::string& url);
    bool isLoaded() const { return false; }
};
