/*
 * Keeps the playback mode and the speakerphone flag in one process-wide state and logs a line only
 * when a setter really changes a value. reset() puts both back to their defaults without logging.
 */
#include "platform/runtime/AudioPlayback.h"

#include "platform/runtime/Log.h"

#include <stdexcept>

namespace kp {

namespace {
struct State {
    std::string mode = AudioPlayback::MEDIA;
    bool speakerphone = false;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

void AudioPlayback::setMode(const std::string& mode)
{
    // Checked before the state is touched, so a rejected mode leaves the current one in force.
    if (mode != MEDIA && mode != VOICE)
        throw std::invalid_argument("unknown audio playback mode \"" + mode + "\"");
    if (state().mode == mode)
        return;
    state().mode = mode;
    Log::line("audio playback mode " + mode);
}

std::string AudioPlayback::mode() { return state().mode; }

void AudioPlayback::setUseSpeakerphoneForVoice(bool on)
{
    if (state().speakerphone == on)
        return;
    state().speakerphone = on;
    Log::line(std::string("speakerphone for voice ") + (on ? "on" : "off"));
}

bool AudioPlayback::useSpeakerphoneForVoice() { return state().speakerphone; }

void AudioPlayback::reset() { state() = State(); }

} // namespace kp
