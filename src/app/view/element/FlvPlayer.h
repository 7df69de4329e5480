#pragma once
// The video cartoon ("cartoon.flv") full screen: it plays at once, the knob
// follows the playing time, and the bar hides itself 3000 ms after it shows.
#include "app/view/element/CartoonPlayer.h"

#include <functional>

class QAudioOutput;
class QGraphicsPixmapItem;
class QMediaPlayer;
class QVideoSink;

class FlvPlayer : public CartoonPlayer {
public:
    static constexpr int HIDE_DELAY_MS = 3000;
    static constexpr int CLOSE_DELAY_MS = 200;
    static constexpr int ENABLE_DELAY_MS = 1000;

    FlvPlayer();
    ~FlvPlayer() override;
    void loadAndPlay(const std::string& url) override;
    void unloadAndStop() override;

    QMediaPlayer* stream() const { return stream_; }
    QGraphicsPixmapItem* picture() const { return picture_; }
    int framesShown() const { return frames_; }
    double duration() const { return duration_; } // seconds, 0 until known
    bool isLoaded() const { return picture_ != nullptr; }
    // Sends the stream to this time and keeps it there as the wanted time until
    // the stream reports it: the stream ignores a seek made before it can seek
    // (while it still opens the file) and may drop one made while it settles
    // into a pause, so the seek is made again when it reports a new status,
    // state or seekability (a few times at most).
    void seek(qint64 ms);
    bool isSeekPending() const { return wantedMs_ >= 0; }
    static constexpr qint64 SEEK_TOLERANCE_MS = 100;
    static constexpr int SEEK_RETRIES = 3;
    // Runs after the back button's closing (the player off the native stage).
    std::function<void()> onClosed;

protected:
    int hideDelay() const override { return HIDE_DELAY_MS; }
    void onPlay() override;
    void onPause() override;
    void onBack() override;
    void onKnobPressed() override;
    void onKnobMoved(double fraction) override;
    void onKnobReleased() override;

private:
    void startKnob();
    void stopKnob();
    void onEnd();
    void playStream();
    void seekAgainIfDropped();
    void seekReported(qint64 ms);
    QMediaPlayer* stream_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QGraphicsPixmapItem* picture_ = nullptr;
    QVideoSink* sink_ = nullptr;
    int frames_ = 0;
    double duration_ = 0;
    std::uint64_t knobFrames_ = 0;
    bool closing_ = false;
    qint64 wantedMs_ = -1;
    int retries_ = 0;
    bool playWhenLoaded_ = false;
};
