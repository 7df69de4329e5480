#pragma once
// The extension's one player for MP3 and WAV files: a new file replaces what
// plays. Missing files and missing audio devices are logged, never fatal.
#include <memory>
#include <string>

class QMediaPlayer;
class QAudioOutput;

namespace kx {

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    void play(const std::string& path);
    void pause();
    void resume();
    void stop();
    std::string currentFile() const { return current_; }
    bool isPlaying() const;
    bool isPaused() const;

private:
    void ensurePlayer();

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    std::string current_;
};

} // namespace kx
