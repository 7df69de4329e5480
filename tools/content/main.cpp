// Build-time audio and content generator.
//   keltura-gen-content sounds <app-dir>
//       the five feedback sounds, asset/<name>.mp3
//   keltura-gen-content unit <source-dir> <out.zip> <work-dir>
//       one unit's content package
#include "UnitPackage.h"
#include "common/ExternalTool.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Prints the message to stderr and returns 1, so a caller can report and leave with one return
// statement. Wrong usage exits with 2 instead.
int fail(const QString& message)
{
    std::fprintf(stderr, "keltura-gen-content: %s\n", qPrintable(message));
    return 1;
}

// Stops at the first sound that fails; the MP3s finished before it stay in the folder.
int makeSounds(const QString& appDir)
{
    struct Sound {
        const char* file;
        const char* words;
    };
    const Sound sounds[] = {{"try_again", "Try again!"}, {"not_bad", "Not bad!"}, {"good", "Good!"},
                            {"very_good", "Very good!"}, {"excellent", "Excellent!"}};
    const QString dir = appDir + "/asset";
    QDir().mkpath(dir);
    for (const Sound& s : sounds) {
        QString error;
        const QString wav = dir + "/" + s.file + ".wav";
        // The encoder runs only if speaking succeeded, so error describes the step that failed.
        const bool ok = ExternalTool::speak(s.words, "en-us+f3", 150, wav, &error)
            && ExternalTool::encodeMp3(wav, dir + "/" + s.file + ".mp3", &error);
        // The WAV is only an intermediate, so it goes before ok is tested and a failed encode
        // doesn't leave it behind.
        QFile::remove(wav);
        if (!ok)
            return fail(error);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "sounds")
        return makeSounds(args[2]);
    if (args.size() == 5 && args[1] == "unit") {
        // The command line puts the zip before the work folder, so args[4] goes to the constructor
        // and args[3] to build().
        UnitPackage unit(args[2], args[4]);
        QString error;
        if (!unit.build(args[3], &error))
            return fail(error);
        return 0;
    }
    std::fprintf(stderr, "usage: keltura-gen-content sounds <app-dir>\n"
                         "       keltura-gen-content unit <source-dir> <out.zip> <work-dir>\n");
    return 2;
}
