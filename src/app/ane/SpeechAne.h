#pragma once
// Owns the speech extension's context and makes its native calls. The context
// is made at the first call; without one every call does nothing and init and
// GetResult give none.
#include <optional>
#include <string>

namespace kp {
class ExtensionContext;
}

class SpeechAne {
public:
    static constexpr const char* EXTENSION_ID = "com.tavrin.nativeExtensions.SpeechAne";

    static std::optional<std::string> init();
    static void StartRecord(const std::string& xmlString);
    static void EndRecord();
    static std::optional<std::string> GetResult();
    static void PlayAudio(const std::string& file);
    static void PauseAudio();
    static void ResumeAudio();
    static void StopPlayAudio();

    // Tests: forget the context so that the next call makes a new one.
    static void reset();

private:
    static kp::ExtensionContext* context();
};
