// keltura-swf FILE.swf: prints the movie's header and its root's named clips as one JSON line.
// keltura-swf FILE.swf --frame N --png OUT.png: sends the picture and subtitle clips
// (main_mc and zimu_mc, else the root timeline) to frame N, stopped, as the cartoon
// player does, and writes the stage at one pixel per 20 twips.
#include "platform/movie/MovieLoader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QFile>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int fail(const std::string& why)
{
    std::fprintf(stderr, "keltura-swf: %s\n", why.c_str());
    return 1;
}

nlohmann::ordered_json number(double v)
{
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return static_cast<long long>(v);
    return v;
}

// Each named sprite placed anywhere on the root timeline, with its frame count.
nlohmann::ordered_json namedClips(const kp::movie::Movie& movie)
{
    nlohmann::ordered_json clips = nlohmann::ordered_json::object();
    std::map<int, int> atDepth; // depth -> character
    for (const auto& frame : movie.root.frames) {
        for (const auto& p : frame.places) {
            if (p.remove) {
                atDepth.erase(p.depth);
                continue;
            }
            if (p.characterId >= 0)
                atDepth[p.depth] = p.characterId;
            if (!p.hasName || p.name.empty() || !atDepth.count(p.depth))
                continue;
            const auto* c = movie.character(atDepth[p.depth]);
            if (c && c->kind == kp::movie::Character::SpriteKind && !clips.contains(p.name))
                clips[p.name] = c->sprite->frames.size();
        }
    }
    return clips;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    kp::Log::setQuiet(true);
    std::string file, png;
    int frame = 0;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame") == 0 && i + 1 < argc)
            frame = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
            png = argv[++i];
        else if (file.empty() && argv[i][0] != '-')
            file = argv[i];
        else
            bad = true;
    }
    if (bad || file.empty() || (png.empty() != (frame == 0))) {
        std::fprintf(stderr, "usage: keltura-swf FILE.swf [--frame N --png OUT.png]\n");
        return 2;
    }
    kp::movie::MovieLoader loader;
    std::string error;
    bool loaded = false;
    loader.onComplete = [&] { loaded = true; };
    loader.onError = [&](const std::string& why) { error = why; };
    loader.load(file);
    kp::Scheduler::instance().advance(0);
    if (!loaded)
        return fail(error.empty() ? "cannot read " + file : error);
    // A damaged or cut file still plays what it holds; what is wrong goes to stderr.
    if (!loader.warning().empty())
        std::fprintf(stderr, "keltura-swf: %s: %s\n", file.c_str(), loader.warning().c_str());

    if (png.empty()) {
        const kp::movie::Movie& movie = *loader.movie();
        nlohmann::ordered_json out;
        out["version"] = movie.version;
        out["frames"] = loader.content()->totalFrames();
        out["rate"] = number(movie.frameRate);
        out["width"] = number(loader.stageSize().width());
        out["height"] = number(loader.stageSize().height());
        out["clips"] = namedClips(movie);
        std::printf("%s\n", out.dump().c_str());
        return 0;
    }
    kp::movie::Clip* root = loader.content();
    kp::movie::Clip* main = root->getChildByName("main_mc");
    if (main) {
        main->gotoAndStop(frame);
        if (kp::movie::Clip* zimu = root->getChildByName("zimu_mc"))
            zimu->gotoAndStop(frame);
    } else {
        root->gotoAndStop(frame);
    }
    QImage img = kp::movie::renderStage(loader, 1.0);
    if (img.isNull() || !img.save(QString::fromStdString(png), "PNG"))
        return fail("cannot write " + png);
    return 0;
}
