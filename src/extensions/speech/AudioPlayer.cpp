/*
 * Plays one local file at a time through a QMediaPlayer and audio output that are built on the
 * first play() of an existing file and then reused. play() stops whatever is running before it
 * checks the new path, so a missing file also ends the old playback and leaves current_ empty. The
 * other controls go by the player's own state and do nothing while no player exists.
 */
#include "extensions/speech/AudioPlayer.h"

#include "platform/runtime/Log.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace kx {

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer()
{
    if (player_)
        player_->stop();
}

void AudioPlayer::ensurePlayer()
{
    if (player_)
        return;
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    // The player is its own context object, so the connection ends with it. The message names
    // current_ as it is when the error arrives.
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [this](QMediaPlayer::Error, const QString& text) {
                         kp::Log::line("speech player: " + current_ + ": " + text.toStdString());
                     });
}

void AudioPlayer::play(const std::string& path)
{
    stop();
    const QString file = QString::fromStdString(path);
    if (path.empty() || !QFileInfo(file).isFile()) {
        kp::Log::line("speech player: no such file: " + path);
        return;
    }
    ensurePlayer();
    current_ = path;
    player_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    player_->play();
}

void AudioPlayer::pause()
{
    if (player_ && player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
}

void AudioPlayer::resume()
{
    if (player_ && player_->playbackState() == QMediaPlayer::PausedState)
        player_->play();
}

void AudioPlayer::stop()
{
    current_.clear();
    if (player_ && player_->playbackState() != QMediaPlayer::StoppedState)
        player_->stop();
}

bool AudioPlayer::isPlaying() const { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }

bool AudioPlayer::isPaused() const { return player_ && player_->playbackState() == QMediaPlayer::PausedState; }

} // namespace kx
