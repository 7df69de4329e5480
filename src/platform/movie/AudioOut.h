#pragma once
// The movie's sounds on the speaker: one media player per sounding stream or
// event sound, fed from files written once per sound into a temporary folder.
// It follows the loader's sound state; nothing reads it back.
#include "platform/movie/Movie.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace kp::movie {

class AudioOut {
public:
    AudioOut();
    ~AudioOut();
    // A clip's stream from `ms` into its sound, or silent.
    void stream(const void* clip, const StreamSound& sound, bool playing, double ms);
    void event(const Sound& sound, bool playing);
    void forget(const void* key);
    void stopAll();

private:
    struct Track;
    Track* track(const void* key, const void* source, int format, int rate, int bits, int channels,
                 const QByteArray& data);
    QString fileFor(const void* source, int format, int rate, int bits, int channels, const QByteArray& data);
    std::unique_ptr<QTemporaryDir> dir_;
    std::map<const void*, QString> files_;
    std::map<const void*, std::unique_ptr<Track>> tracks_;
};

} // namespace kp::movie
