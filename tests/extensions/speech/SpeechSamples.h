#pragma once
// Test recordings made on the spot: espeak-ng speaks a text, sox turns it into
// 16 kHz mono 16-bit with some room silence around it, optionally with noise.
#include <QTemporaryDir>

#include <string>

class SpeechSamples {
public:
    SpeechSamples();
    bool ok() const { return dir_.isValid(); }
    std::string dir() const { return dir_.path().toStdString(); }

    // Empty path when a tool failed. noise: the added white noise's amplitude (0 = none).
    std::string speak(const std::string& name, const std::string& text, const std::string& voice = "en-us",
                      int wordsPerMinute = 160, double noise = 0.0);
    std::string silence(const std::string& name, double seconds);
    std::string noise(const std::string& name, double seconds, double amplitude);

private:
    static bool run(const QString& program, const QStringList& args);
    QTemporaryDir dir_;
};
