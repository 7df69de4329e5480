/*
 * Records from the default input by letting QAudioSource supply a stream: start() checks device
 * and format, and from then on each readyRead drains the stream into the data sink. The source
 * owns that stream, so device_ is only borrowed and is cleared whenever the source goes. Both
 * sinks are captured by value in the signal handlers and live as long as those connections.
 */
#include "extensions/speech/MicrophoneInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <cstring>
#include <vector>

namespace kx {

MicrophoneInput::MicrophoneInput() = default;

MicrophoneInput::~MicrophoneInput() { stop(); }

bool MicrophoneInput::start(DataSink data, ErrorSink error, std::string* why)
{
    stop();
    QAudioDevice dev = QMediaDevices::defaultAudioInput();
    if (dev.isNull()) {
        if (why)
            *why = "no audio input device";
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!dev.isFormatSupported(format)) {
        if (why)
            *why = "the input device does not record 16 kHz mono 16-bit";
        return false;
    }
    source_ = std::make_unique<QAudioSource>(dev, format);
    device_ = source_->start();
    if (!device_ || source_->error() != QAudio::NoError) {
        if (why)
            *why = "cannot open the audio input device";
        source_.reset();
        device_ = nullptr;
        return false;
    }
    QObject::connect(device_, &QIODevice::readyRead, device_, [this, data] {
        QByteArray bytes = device_->readAll();
        std::size_t n = std::size_t(bytes.size()) / 2;
        if (n == 0)
            return;
        std::vector<std::int16_t> buf(n);
        // Copied rather than cast, because a byte array promises no 16-bit alignment; n * 2 leaves
        // out an odd last byte.
        std::memcpy(buf.data(), bytes.constData(), n * 2);
        data(buf.data(), n);
    });
    QObject::connect(source_.get(), &QAudioSource::stateChanged, source_.get(), [this, error](QAudio::State) {
        if (source_ && source_->error() != QAudio::NoError)
            error("audio input failed");
    });
    return true;
}

void MicrophoneInput::stop()
{
    if (!source_)
        return;
    // Stopping the source can itself emit stateChanged, so both connections are cut first and
    // neither sink hears from a source being shut down.
    source_->disconnect();
    if (device_)
        device_->disconnect();
    source_->stop();
    // May run inside the source's own signal: let the event loop delete it.
    source_.release()->deleteLater();
    device_ = nullptr;
}

} // namespace kx
