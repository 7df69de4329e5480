#include "platform/media/Sound.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFileInfo>
#include <QObject>
#include <QTimer>
#include <QUrl>

namespace kp {

namespace {
// Qt's GStreamer pipeline refuses the planar samples of libav's MP3 decoder
// ("not-negotiated"), so MP3 files neither decode nor play; mpg123's decoder
// gives interleaved samples. GStreamer reads this when the first media object
// starts it, so it is set when the program starts, unless the user set it.
const bool mp3DecoderChosen = [] {
    if (!qEnvironmentVariableIsSet("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "mpg123audiodec:MAX");
    return true;
}();
} // namespace

bool Sound::mp3DecoderPrepared() { return mp3DecoderChosen; }

// The length comes from decoding, which needs no audio device: the stream's
// own duration as soon as the decoder knows it, else the decoded samples'.
struct Sound::Backend {
    // The decoder may be the one whose signal is running: it goes later.
    struct Later {
        void operator()(QObject* o) const { o->deleteLater(); }
    };
    std::unique_ptr<QAudioDecoder, Later> decoder;
    std::unique_ptr<QObject, Later> context{new QObject};
    std::unique_ptr<QTimer, Later> missing; // reports a missing file a moment later
    qint64 decodedUs = 0;

    ~Backend()
    {
        // Nothing may call back into a Sound that is going away.
        if (missing)
            missing->stop();
        if (decoder) {
            QObject::disconnect(decoder.get(), nullptr, nullptr, nullptr);
            decoder->stop();
        }
    }
};

Sound::Sound() = default;

Sound::~Sound() = default;

void Sound::load(const std::string& path, Loaded onLoaded, Failed onFailed)
{
    backend_.reset();
    path_ = path;
    onLoaded_ = std::move(onLoaded);
    onFailed_ = std::move(onFailed);
    loaded_ = false;
    length_ = 0;
    backend_ = std::make_unique<Backend>();
    QObject* context = backend_->context.get();

    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) {
        // Reported later, as a load would be.
        backend_->missing.reset(new QTimer);
        backend_->missing->setSingleShot(true);
        QObject::connect(backend_->missing.get(), &QTimer::timeout, context,
                         [this] { finish(false, 0, "no sound file " + path_); });
        backend_->missing->start(0);
        return;
    }
    backend_->decoder.reset(new QAudioDecoder);
    QAudioDecoder* decoder = backend_->decoder.get();
    QObject::connect(decoder, &QAudioDecoder::durationChanged, context, [this](qint64 ms) {
        if (ms > 0)
            finish(true, double(ms), {});
    });
    QObject::connect(decoder, &QAudioDecoder::bufferReady, context, [this, decoder] {
        const QAudioBuffer buffer = decoder->read();
        if (buffer.isValid())
            backend_->decodedUs += buffer.duration();
        if (decoder->duration() > 0)
            finish(true, double(decoder->duration()), {});
    });
    QObject::connect(decoder, &QAudioDecoder::finished, context, [this] {
        if (backend_->decodedUs > 0)
            finish(true, double(backend_->decodedUs) / 1000, {});
        else
            finish(false, 0, "no sound in " + path_);
    });
    QObject::connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), context,
                     [this, decoder](QAudioDecoder::Error) {
                         finish(false, 0, "cannot read the sound " + path_ + ": " + decoder->errorString().toStdString());
                     });
    decoder->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    decoder->start();
}

void Sound::finish(bool ok, double lengthMs, const std::string& why)
{
    if (!backend_)
        return;
    backend_.reset();
    Loaded loaded = std::move(onLoaded_);
    Failed failed = std::move(onFailed_);
    loaded_ = ok;
    length_ = lengthMs;
    // The callback may destroy this Sound: nothing of it is touched afterwards.
    if (ok) {
        if (loaded)
            loaded(lengthMs);
    } else if (failed) {
        failed(why);
    }
}

} // namespace kp
