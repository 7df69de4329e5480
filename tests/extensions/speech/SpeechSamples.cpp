/*
 * Makes test WAV files by running espeak-ng and sox as child processes inside a temporary
 * directory that lives as long as the object. The steps of a recording run one after another, each
 * reading the file the previous one wrote, and the first failing step ends the work with an empty
 * path.
 */
#include "SpeechSamples.h"

#include <QProcess>

SpeechSamples::SpeechSamples() = default;

bool SpeechSamples::run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // The order matters: waitForFinished is false if the program did not start or ran longer than
    // two minutes, and only a finished process has a meaningful exit status and code.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::string SpeechSamples::speak(const std::string& name, const std::string& text, const std::string& voice,
                                 int wordsPerMinute, double noise)
{
    const QString base = dir_.path() + "/" + QString::fromStdString(name);
    const QString raw = base + ".raw.wav", clean = base + ".clean.wav", out = base + ".wav";
    if (!run("espeak-ng", {"-v", QString::fromStdString(voice), "-s", QString::number(wordsPerMinute), "-w", raw,
                           QString::fromStdString(text)}))
        return {};
    // The -R option keeps sox's random numbers the same from run to run, so samples are
    // repeatable. Without noise this step already writes the final file.
    if (!run("sox", {"-R", raw, "-r", "16000", "-c", "1", "-b", "16", noise > 0 ? clean : out, "pad", "0.4", "0.4"}))
        return {};
    if (noise > 0) {
        const QString hiss = base + ".hiss.wav";
        // Given an input file, synth takes its length from it, so the hiss is as long as the
        // speech. In the mix, -v scales only the hiss.
        if (!run("sox", {"-R", clean, hiss, "synth", "whitenoise"}) ||
            !run("sox", {"-R", "-m", clean, "-v", QString::number(noise), hiss, out}))
            return {};
    }
    return out.toStdString();
}

std::string SpeechSamples::silence(const std::string& name, double seconds)
{
    const QString out = dir_.path() + "/" + QString::fromStdString(name) + ".wav";
    if (!run("sox", {"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", out, "trim", "0", QString::number(seconds)}))
        return {};
    return out.toStdString();
}

std::string SpeechSamples::noise(const std::string& name, double seconds, double amplitude)
{
    const QString out = dir_.path() + "/" + QString::fromStdString(name) + ".wav";
    if (!run("sox", {"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", out, "synth", QString::number(seconds),
                     "whitenoise", "vol", QString::number(amplitude)}))
        return {};
    return out.toStdString();
}
