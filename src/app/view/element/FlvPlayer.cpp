/*
 * Plays a film through a QMediaPlayer whose decoded frames reach a video sink and are drawn as a
 * pixmap in the scene. loadAndPlay() builds stream, sink and picture, and unloadAndStop() takes
 * them down again; in between, the bar's callbacks pause, play and seek. A pending seek is kept in
 * wantedMs_ and checked again on the stream's signals until it has landed or the retries run out.
 * A frame listener moves the knob along, except while it is being dragged.
 */
#include "app/view/element/FlvPlayer.h"

#include "app/manager/UiManager.h"
#include "app/view/element/ControlBarMc.h"
#include "platform/runtime/AudioPlayback.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Scheduler.h"

#include <QAudioOutput>
#include <QGraphicsRectItem>
#include <QGraphicsPixmapItem>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdlib>

FlvPlayer::FlvPlayer() = default;

// Unloads here, while the base class's scene and background still exist. Stopping the knob twice
// does no harm, as knobFrames_ is 0 the second time.
FlvPlayer::~FlvPlayer()
{
    stopKnob();
    unloadAndStop();
}

void FlvPlayer::loadAndPlay(const std::string& url)
{
    closing_ = false;
    _isPaused = false;
    kp::Device::setDisplayState(kp::Device::FULL_SCREEN_INTERACTIVE);
    bar_->showPlaying(true);
    showBar();

    stream_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    stream_->setAudioOutput(audio_);
    duration_ = 0;
    QObject::connect(stream_, &QMediaPlayer::durationChanged, this,
                     [this](qint64 ms) { duration_ = double(ms) / 1000.0; });
    QObject::connect(stream_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        // The end is handled apart from the retries: onEnd() starts a new seek of its own, back to
        // 0.
        if (s == QMediaPlayer::EndOfMedia) {
            onEnd();
            return;
        }
        seekAgainIfDropped();
        if (s == QMediaPlayer::LoadedMedia && playWhenLoaded_) {
            // Cleared before playing, so that a later LoadedMedia report can't start the film by
            // itself.
            playWhenLoaded_ = false;
            stream_->play();
        }
    });
    QObject::connect(stream_, &QMediaPlayer::playbackStateChanged, this, [this] { seekAgainIfDropped(); });
    QObject::connect(stream_, &QMediaPlayer::seekableChanged, this, [this] { seekAgainIfDropped(); });
    QObject::connect(stream_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) { seekReported(ms); });

    // Each decoded frame is drawn as a 720 x 576 picture.
    picture_ = new QGraphicsPixmapItem();
    picture_->setTransformationMode(Qt::SmoothTransformation);
    picture_->setRotation(90);
    picture_->setScale(pictureScale());
    picture_->setPos(picturePos());
    picture_->setZValue(1);
    scene_.addItem(picture_);
    frames_ = 0;
    sink_ = new QVideoSink(this);
    QObject::connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // unloadAndStop() deletes the picture before the sink, so a frame may still arrive with
        // nothing to draw on.
        if (!picture_ || !frame.isValid())
            return;
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        // Every frame is stretched to the same size, whatever the film's own, because the item's
        // scale and position are set once for 720 x 576.
        picture_->setPixmap(QPixmap::fromImage(
            image.scaled(int(PICTURE_W), int(PICTURE_H), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        ++frames_;
    });
    stream_->setVideoSink(sink_);
    const QString u = QString::fromStdString(url);
    // Set after the signals and the sink are connected, so that no early report or frame is
    // missed. Text without "://" is taken as a path on the local disk.
    stream_->setSource(u.contains("://") ? QUrl(u) : QUrl::fromLocalFile(u));
    playStream();

    bg_->setVisible(true);
    bar_->setKnobY(ControlBarMc::TRACK_START);
    startKnob();
    kp::AudioPlayback::setMode(kp::AudioPlayback::MEDIA);
    kp::AudioPlayback::setUseSpeakerphoneForVoice(false);
    scheduleHide();
}

// Can be called with nothing loaded. It also puts back the display state, sound mode and speaker
// setting that loadAndPlay() changed.
void FlvPlayer::unloadAndStop()
{
    stopKnob();
    if (kp::Device::displayState() != kp::Device::NORMAL)
        kp::Device::setDisplayState(kp::Device::NORMAL);
    if (picture_) {
        scene_.removeItem(picture_);
        delete picture_;
        picture_ = nullptr;
    }
    if (stream_) {
        stream_->stop();
        // The stream lets go of the sink before either is deleted, and the sink and sound output
        // go only after the stream that used them.
        stream_->setVideoSink(nullptr);
        delete stream_;
        stream_ = nullptr;
    }
    delete sink_;
    sink_ = nullptr;
    delete audio_;
    audio_ = nullptr;
    duration_ = 0;
    wantedMs_ = -1;
    kp::AudioPlayback::setMode(kp::AudioPlayback::VOICE);
    kp::AudioPlayback::setUseSpeakerphoneForVoice(true);
    bg_->setVisible(false);
}

void FlvPlayer::startKnob()
{
    stopKnob();
    knobFrames_ = kp::Scheduler::instance().addFrameListener([this](double) {
        // Waits for a known length, which also keeps the division from meeting zero. At 30000 ms
        // of 120 s the fraction is 0.25 and the knob stands at -450 + 218.75 = -231.25.
        if (stream_ && duration_ > 0)
            bar_->setKnobY(ControlBarMc::knobAt(double(stream_->position()) / 1000.0 / duration_));
    });
}

void FlvPlayer::stopKnob()
{
    if (knobFrames_)
        kp::Scheduler::instance().removeFrameListener(knobFrames_);
    knobFrames_ = 0;
}

void FlvPlayer::onPause()
{
    // Without this, a pause made while the file is still opening would be undone by the
    // LoadedMedia report.
    playWhenLoaded_ = false;
    if (stream_)
        stream_->pause();
    bar_->showPlaying(false);
    _isPaused = true;
}

void FlvPlayer::playStream()
{
    if (!stream_)
        return;
    // Played as soon as the stream has opened the file: the GStreamer backend can
    // deadlock when playing starts while it is still adding the file's decoders.
    playWhenLoaded_ = stream_->mediaStatus() == QMediaPlayer::LoadingMedia;
    if (!playWhenLoaded_)
        stream_->play();
}

void FlvPlayer::onPlay()
{
    playStream();
    bar_->showPlaying(true);
    _isPaused = false;
    scheduleHide();
}

void FlvPlayer::onKnobPressed()
{
    playWhenLoaded_ = false;
    if (stream_)
        stream_->pause();
    // The listener would otherwise pull the knob back to the playing time under the finger.
    stopKnob();
}

void FlvPlayer::onKnobMoved(double fraction)
{
    // Fraction 0.5 of 80 s asks for 40000 ms. Until the length is known a drag moves no film.
    if (stream_ && duration_ > 0)
        seek(qint64(fraction * duration_ * 1000.0));
}

void FlvPlayer::seek(qint64 ms)
{
    if (!stream_)
        return;
    wantedMs_ = ms;
    // A new target replaces the one still pending and gets its full number of retries.
    retries_ = 0;
    stream_->setPosition(ms);
}

// Landed when both the report and the stream's own position agree: the report
// alone may only echo the request.
void FlvPlayer::seekReported(qint64 ms)
{
    if (stream_ && wantedMs_ >= 0 && std::abs(ms - wantedMs_) <= SEEK_TOLERANCE_MS &&
        std::abs(stream_->position() - wantedMs_) <= SEEK_TOLERANCE_MS)
        wantedMs_ = -1;
}

void FlvPlayer::seekAgainIfDropped()
{
    if (!stream_ || wantedMs_ < 0)
        return;
    if (std::abs(stream_->position() - wantedMs_) <= SEEK_TOLERANCE_MS) {
        wantedMs_ = -1;
        return;
    }
    if (!stream_->isSeekable() || stream_->mediaStatus() == QMediaPlayer::LoadingMedia)
        return; // not yet; its next report comes
    // The count is compared before it grows, so three repeats go out and the fourth attempt gives
    // up.
    if (retries_++ >= SEEK_RETRIES) {
        wantedMs_ = -1; // it stays where the stream put it
        return;
    }
    stream_->setPosition(wantedMs_);
}

void FlvPlayer::onKnobReleased()
{
    bar_->showPlaying(true);
    playStream();
    startKnob();
    scheduleHide();
}

void FlvPlayer::onEnd()
{
    if (!stream_)
        return;
    stream_->pause();
    // Rewinds through seek() rather than setPosition(), so that it is made again if the stream
    // drops it while settling into the pause.
    seek(0);
    bar_->showPlaying(false);
    bar_->setKnobY(ControlBarMc::TRACK_START);
}

void FlvPlayer::onBack()
{
    if (closing_)
        return; // a second tap before it has closed
    closing_ = true;
    cancelPending();
    // The unload comes after 200 ms and the views are enabled after 1000 ms, both counted from the
    // tap. The second timer captures nothing of the player, so it doesn't matter whether the
    // player still exists by then.
    scheduleClose(CLOSE_DELAY_MS, [this] {
        unloadAndStop();
        if (onClosed)
            onClosed();
    });
    kp::Scheduler::instance().setTimeout(ENABLE_DELAY_MS, [] { UiManager::enableView(); });
}
