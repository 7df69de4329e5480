/*
 * Starts an outside program, feeds it through stdin, waits for it to end and turns each kind of
 * failure into a false result with a message. The speech and MP3 helpers only build argument lists
 * and go through the same call, which blocks until the program is done.
 */
#include "ExternalTool.h"

#include <QProcess>

// Arguments go to the program as they are, with no shell between, so spaces and quotes need no
// escaping. timeoutMs bounds each wait, not the whole call.
bool ExternalTool::run(const QString& program, const QStringList& args, QString* error,
                       const QByteArray& input, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = program + ": cannot start (" + p.errorString() + ")";
        return false;
    }
    if (!input.isEmpty()) {
        qint64 written = 0;
        while (written < input.size()) {
            const qint64 n = p.write(input.constData() + written, input.size() - written);
            if (n < 0)
                break;
            written += n;
            p.waitForBytesWritten(timeoutMs);
        }
    }
    // Signals end of input; a program that reads stdin to its end would otherwise wait until the
    // timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        if (error)
            *error = program + ": timed out";
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program + " " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

bool ExternalTool::speak(const QString& text, const QString& voice, int wordsPerMinute,
                         const QString& wavPath, QString* error)
{
    // Text goes on stdin so that no sentence is ever taken for an option.
    return run("espeak-ng", {"-v", voice, "-s", QString::number(wordsPerMinute), "-w", wavPath, "--stdin"},
               error, text.toUtf8() + "\n");
}

bool ExternalTool::encodeMp3(const QString& wavPath, const QString& mp3Path, QString* error)
{
    return run("lame", {"--quiet", "-m", "m", "-b", "48", "--noreplaygain", wavPath, mp3Path}, error);
}
