#pragma once
// The app's speech operations; each passes straight to SpeechAne.
#include <optional>
#include <string>

class Speech {
public:
    static std::optional<std::string> init();
    static void StartRecord(const std::string& xmlString);
    static void EndRecord();
    static std::optional<std::string> GetResult();
    static void PlayAudio(const std::string& file);
    static void PauseAudio();
    static void ResumeAudio();
    static void StopPlayAudio();
};
