#pragma once
// The runtime's audio playback mode: "media" (music and films, through the
// loudspeaker) or "voice" (calls and speech, through the earpiece unless the
// speakerphone is used for voice). A phone routes its audio by it; the desktop
// keeps it as state the app and the tests read, and logs each change.
#include <string>

namespace kp {

class AudioPlayback {
public:
    static constexpr const char* MEDIA = "media";
    static constexpr const char* VOICE = "voice";

    // "media" or "voice"; anything else throws std::invalid_argument.
    static void setMode(const std::string& mode);
    static std::string mode();
    static void setUseSpeakerphoneForVoice(bool on);
    static bool useSpeakerphoneForVoice();

    static void reset(); // tests: media, no speakerphone
};

} // namespace kp
