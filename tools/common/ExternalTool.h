#pragma once
// Runs the command-line programs the generators lean on (espeak-ng, lame, sox,
// ffmpeg) and reports a failure with the program's own message.
#include <QByteArray>
#include <QString>
#include <QStringList>

class ExternalTool {
public:
    // Runs program with args, feeding input on stdin; true on exit code 0.
    // On failure, error holds the command and what it wrote to stderr.
    static bool run(const QString& program, const QStringList& args, QString* error,
                    const QByteArray& input = {}, int timeoutMs = 60000);

    // Speaks text into a mono WAV file with espeak-ng.
    static bool speak(const QString& text, const QString& voice, int wordsPerMinute,
                      const QString& wavPath, QString* error);

    // Encodes a WAV file to a small mono MP3 with lame.
    static bool encodeMp3(const QString& wavPath, const QString& mp3Path, QString* error);
};
