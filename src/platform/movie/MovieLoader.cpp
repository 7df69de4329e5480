/*
 * Turns a file path or a byte array into a playing movie and an item that draws it. Both load
 * calls drop the current movie and queue a Scheduler callback, which parses the data and hands the
 * result to finish(). That builds the Player, then the item, starts playback and only then calls
 * onComplete. The item reads the Player through a raw pointer, so unloading deletes the item
 * before the Player. renderStage() draws the same stage into an image without the item.
 */
#include "platform/movie/MovieLoader.h"

#include "platform/movie/Player.h"
#include "platform/movie/Render.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace kp::movie {

namespace {
// The stage as an item: (0,0) at its top left, one unit per stage pixel.
class MovieItem : public QGraphicsObject {
public:
    explicit MovieItem(Player* player) : player_(player) {}
    QRectF boundingRect() const override
    {
        QSizeF s = player_->movie->stageSize();
        return QRectF(0, 0, s.width(), s.height());
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override { drawStage(*painter, *player_); }

private:
    Player* player_;
};
} // namespace

MovieLoader::MovieLoader() = default;

MovieLoader::~MovieLoader()
{
    // The queued callback captures this, so it must not outlive the loader.
    if (pending_)
        Scheduler::instance().clear(pending_);
    unloadAndStop();
}

void MovieLoader::load(const std::string& path)
{
    unloadAndStop();
    if (pending_)
        Scheduler::instance().clear(pending_);
    pending_ = Scheduler::instance().setTimeout(0, [this, path] {
        // Zeroed before finish(), since onError or onComplete may call load() again: the new id
        // stored there must not be overwritten, nor the timer that has already fired be cleared.
        pending_ = 0;
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) {
            finish(nullptr, "cannot open " + path);
            return;
        }
        // Bounded: a compressed file is never larger than what it may decompress to.
        if (f.size() > qint64(Limits::maxDecompressed) + 8) {
            finish(nullptr, path + " is too large");
            return;
        }
        std::string error;
        auto movie = readMovie(f.readAll(), &error);
        finish(std::move(movie), error);
    });
}

void MovieLoader::loadBytes(const QByteArray& bytes)
{
    unloadAndStop();
    if (pending_)
        Scheduler::instance().clear(pending_);
    pending_ = Scheduler::instance().setTimeout(0, [this, bytes] {
        pending_ = 0;
        std::string error;
        auto movie = readMovie(bytes, &error);
        finish(std::move(movie), error);
    });
}

// A null movie means failure, with error as the reason; a movie with a non-empty error did load,
// and the text becomes its warning. After a failure the loader stays empty, because the load call
// had already unloaded the previous movie.
void MovieLoader::finish(std::shared_ptr<const Movie> movie, const std::string& error)
{
    if (!movie) {
        if (onError)
            onError(error);
        return;
    }
    warning_ = error;
    if (!warning_.empty())
        Log::line("movie: " + warning_); // it plays what was read; the log says what was not
    player_ = std::make_unique<Player>(std::move(movie));
    auto* item = new MovieItem(player_.get());
    display_ = item;
    // The caller's scene may delete the item first; then nothing is drawn.
    player_->changed = [p = QPointer<QGraphicsObject>(item)] {
        if (p)
            p->update();
    };
    // Started before onComplete, so content() already gives the root clip inside the callback.
    player_->start();
    if (onComplete)
        onComplete();
}

bool MovieLoader::isLoaded() const { return player_ != nullptr; }
Clip* MovieLoader::content() const { return player_ ? player_->root.get() : nullptr; }
QGraphicsItem* MovieLoader::display() const { return display_.data(); }
QSizeF MovieLoader::stageSize() const { return player_ ? player_->movie->stageSize() : QSizeF(); }
double MovieLoader::frameRate() const { return player_ ? player_->movie->frameRate : 0; }
int MovieLoader::version() const { return player_ ? player_->movie->version : 0; }
const Movie* MovieLoader::movie() const { return player_ ? player_->movie.get() : nullptr; }
const std::string& MovieLoader::warning() const { return warning_; }

void MovieLoader::unloadAndStop()
{
    // display_ is a QPointer and turns null if a scene deleted the item, which avoids a second
    // delete.
    if (display_) {
        if (display_->scene())
            display_->scene()->removeItem(display_);
        delete display_.data();
    }
    if (player_) {
        player_->stopAll();
        player_.reset();
    }
    warning_.clear();
}

std::vector<int> MovieLoader::playingSounds() const { return player_ ? player_->playingSounds() : std::vector<int>{}; }

bool MovieLoader::anySoundPlaying() const
{
    return player_ && (!player_->playingSounds().empty() || player_->anyStreamPlaying());
}

QImage renderStage(const MovieLoader& loader, double scale)
{
    if (!loader.player())
        return {};
    QSizeF s = loader.stageSize() * scale;
    // Rounds up to keep a partial pixel, and to at least 1: a stage 2010 twips wide is 100.5
    // pixels, so the image is 101 wide at scale 1.
    QImage img(std::max(1, int(std::ceil(s.width()))), std::max(1, int(std::ceil(s.height()))),
               QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {}; // too large to hold at this scale
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    drawStage(p, *loader.player());
    p.end();
    return img;
}

} // namespace kp::movie
