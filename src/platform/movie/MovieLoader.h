#pragma once
// Plays one movie file. Frames advance on the Scheduler's frame ticks at the
// movie's own frame rate, so tests drive it with the manual clock.
//   kp::movie::MovieLoader loader;
//   loader.onComplete = [&] { scene->addItem(loader.display()); loader.content()->play(); };
//   loader.load("cartoon.swf");
#include "platform/movie/Clip.h"
#include "platform/movie/Movie.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kp::movie {

class MovieLoader {
public:
    MovieLoader();
    ~MovieLoader();
    MovieLoader(const MovieLoader&) = delete;
    MovieLoader& operator=(const MovieLoader&) = delete;

    // Reads the file on the next Scheduler turn and reports through exactly one callback.
    void load(const std::string& path);
    // The same from bytes in memory (tests, tools).
    void loadBytes(const QByteArray& bytes);
    std::function<void()> onComplete;
    std::function<void(const std::string& reason)> onError;

    bool isLoaded() const;
    Clip* content() const;               // the root timeline; null until loaded and after unloadAndStop()
    // The stage at 1 px per 20 twips, (0,0) at its top left; the caller places it, the loader owns it.
    QGraphicsItem* display() const;
    QSizeF stageSize() const;            // pixels
    double frameRate() const;
    int version() const;
    const Movie* movie() const;
    const std::string& warning() const;  // what was wrong with a file that still loaded
    void unloadAndStop();                // stops every clip and every sound of the movie

    // Event sounds now sounding, by sound id (the model the audio output follows).
    std::vector<int> playingSounds() const;
    // Whether any sound of the movie plays: event sounds or a clip's stream.
    bool anySoundPlaying() const;

    Player* player() const { return player_.get(); }

private:
    void finish(std::shared_ptr<const Movie> movie, const std::string& error);
    std::unique_ptr<Player> player_;
    QPointer<QGraphicsObject> display_;
    std::uint64_t pending_ = 0;
    std::string warning_;
};

// The stage at `scale` pixels per (twips / 20), not turned.
QImage renderStage(const MovieLoader& loader, double scale = 1.0);

} // namespace kp::movie
