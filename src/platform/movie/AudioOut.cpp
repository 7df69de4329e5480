/*
 * Plays a movie's sounds by giving Qt's media player files to read. A request finds or makes the
 * track for its key, then records whether sound is wanted and from where, and the track applies
 * that once its media is ready. Files are kept by sound and tracks by key, so clips that share one
 * sound share its file but have players of their own.
 */
#include "platform/movie/AudioOut.h"

#include "platform/media/Sound.h"
#include "platform/runtime/Log.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>
#include <QtEndian>

#include <cstring>

namespace kp::movie {

struct AudioOut::Track {
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    // Position still to be set, in milliseconds; -1 when there is none.
    qint64 pendingMs = -1;
    bool wanted = false;
    void apply()
    {
        if (!wanted) {
            player->pause();
            return;
        }
        // A position set before the media is loaded would be lost; it is set once it is.
        if (player->mediaStatus() == QMediaPlayer::LoadingMedia || player->mediaStatus() == QMediaPlayer::NoMedia)
            return;
        // Used once: a later apply() without a new position goes on from where the player is
        // instead of jumping back.
        if (pendingMs >= 0) {
            player->setPosition(pendingMs);
            pendingMs = -1;
        }
        player->play();
    }
};

AudioOut::AudioOut()
{
    (void)kp::Sound::mp3DecoderPrepared(); // MP3 needs the decoder the sound path chooses
}

AudioOut::~AudioOut() { stopAll(); }

QString AudioOut::fileFor(const void* source, int format, int rate, int bits, int channels, const QByteArray& data)
{
    // The answer is remembered by the sound's address, empty paths included, so a sound that
    // cannot be played is tried and logged just once.
    auto it = files_.find(source);
    if (it != files_.end())
        return it->second;
    QString path;
    if (format == 2 || format == 0 || format == 3) {
        if (!dir_)
            dir_ = std::make_unique<QTemporaryDir>();
        // files_ gains an entry after each new name, so the numbers do not collide: sound0.mp3,
        // then sound1.wav.
        path = dir_->filePath(QString("sound%1.%2").arg(files_.size()).arg(format == 2 ? "mp3" : "wav"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            if (format != 2) {
                // A WAV header around the samples (little-endian PCM; 8-bit is unsigned in both).
                QByteArray h(44, '\0');
                auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, h.data() + at); };
                auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, h.data() + at); };
                std::memcpy(h.data(), "RIFF", 4);
                // The RIFF size leaves out the first 8 bytes of the header: 44 - 8 = 36, so 1000
                // bytes of samples give 1036.
                put32(4, quint32(36 + data.size()));
                std::memcpy(h.data() + 8, "WAVEfmt ", 8);
                put32(16, 16);
                put16(20, 1);
                put16(22, quint16(channels));
                put32(24, quint32(rate));
                // Bytes per second, then bytes per sample frame: 22050 Hz, 2 channels and 16 bits
                // give 88200 and 4.
                put32(28, quint32(rate * channels * bits / 8));
                put16(32, quint16(channels * bits / 8));
                put16(34, quint16(bits));
                std::memcpy(h.data() + 36, "data", 4);
                put32(40, quint32(data.size()));
                f.write(h);
            }
            f.write(data);
        } else {
            path.clear();
        }
    } else {
        Log::line("movie: a sound in a format that is not played (" + std::to_string(format) + ")");
    }
    files_[source] = path;
    return path;
}

AudioOut::Track* AudioOut::track(const void* key, const void* source, int format, int rate, int bits, int channels,
                                 const QByteArray& data)
{
    auto it = tracks_.find(key);
    if (it != tracks_.end())
        return it->second.get();
    QString path = fileFor(source, format, rate, bits, channels, data);
    if (path.isEmpty())
        return nullptr;
    auto t = std::make_unique<Track>();
    t->player = std::make_unique<QMediaPlayer>();
    t->output = std::make_unique<QAudioOutput>();
    t->player->setAudioOutput(t->output.get());
    Track* raw = t.get();
    // Completes a request made while the file was still loading. The raw pointer holds because the
    // track owns the player that sends the signal.
    QObject::connect(t->player.get(), &QMediaPlayer::mediaStatusChanged, t->player.get(),
                     [raw](QMediaPlayer::MediaStatus s) {
                         if (s == QMediaPlayer::LoadedMedia && raw->wanted)
                             raw->apply();
                     });
    t->player->setSource(QUrl::fromLocalFile(path));
    return tracks_.emplace(key, std::move(t)).first->second.get();
}

void AudioOut::stream(const void* clip, const StreamSound& sound, bool playing, double ms)
{
    // Silencing never creates a track; an existing one is paused and kept for the next start.
    if (!playing) {
        auto it = tracks_.find(clip);
        if (it != tracks_.end()) {
            it->second->wanted = false;
            it->second->apply();
        }
        return;
    }
    Track* t = track(clip, &sound, sound.format, sound.rate, sound.bits, sound.channels, sound.joined());
    if (!t)
        return;
    t->wanted = true;
    t->pendingMs = qint64(ms);
    t->apply();
}

void AudioOut::event(const Sound& sound, bool playing)
{
    if (!playing) {
        auto it = tracks_.find(&sound);
        if (it != tracks_.end()) {
            it->second->wanted = false;
            it->second->apply();
        }
        return;
    }
    Track* t = track(&sound, &sound, sound.format, sound.rate, sound.bits, sound.channels, sound.data);
    if (!t)
        return;
    t->wanted = true;
    // An event sound goes back to its beginning at each request, even when it is already playing.
    t->pendingMs = 0;
    t->apply();
}

void AudioOut::forget(const void* key)
{
    // Just the player goes: the file stays in files_, so the sound can play again without being
    // rewritten.
    auto it = tracks_.find(key);
    if (it != tracks_.end()) {
        it->second->player->stop();
        tracks_.erase(it);
    }
}

void AudioOut::stopAll()
{
    for (auto& [key, t] : tracks_) {
        // Cleared before stop(), so a status change arriving meanwhile cannot start the player
        // again.
        t->wanted = false;
        t->player->stop();
    }
    tracks_.clear();
}

} // namespace kp::movie
