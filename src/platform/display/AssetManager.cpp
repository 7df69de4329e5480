/*
 * Turns queued paths into named textures and atlases: worker threads read and decode the pictures,
 * scheduler ticks do the rest. loadQueue() moves the queue into loadingItems_ and gives each
 * picture a future keyed by its index. step() then handles one entry a tick through loadOne(), and
 * finish() gets a tick of its own to pair the descriptions with their pictures. A progress
 * listener can destroy the manager, so the ticks check the shared alive_ flag before touching
 * members.
 */
#include "platform/display/AssetManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {
bool isDescription(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "xml" || suffix == "fnt";
}

// Decodes use Qt's image code and its thread pool, which do not outlive the
// application object: its destructor waits for those still running (a quick
// exit can come while the atlases decode).
struct Running {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
    const QCoreApplication* waitedBy = nullptr;
};

Running& running()
{
    static auto* r = new Running; // used from the application's destructor and from workers: never destroyed
    return *r;
}

// Runs as a Qt post routine, so inside the application's destructor. Clearing waitedBy lets a
// later application object register afresh, even one created at the same address.
void waitForDecodes()
{
    Running& r = running();
    std::unique_lock lock(r.mutex);
    r.idle.wait(lock, [&r] { return r.count == 0; });
    r.waitedBy = nullptr;
}
} // namespace

namespace kp {

AssetManager::AssetManager() : alive_(std::make_shared<bool>(true)) {}

// The flag drops first, then cancel() blocks until running decodes end, so destruction can take as
// long as the slowest picture still decoding.
AssetManager::~AssetManager()
{
    *alive_ = false;
    cancel();
}

// completeBaseName() cuts at the last dot: "a.b.png" becomes "a.b".
std::string AssetManager::nameOf(const QString& path) { return QFileInfo(path).completeBaseName().toStdString(); }

void AssetManager::enqueue(const QString& path) { enqueueWithName(path, nameOf(path)); }

void AssetManager::enqueueWithName(const QString& path, const std::string& name)
{
    queue_.push_back(Item{path, name});
}

void AssetManager::loadQueue(std::function<void(double)> onProgress)
{
    // Paths queued during a load stay in queue_ and need another loadQueue() once this one has
    // finished.
    if (loading_)
        return;
    loading_ = true;
    onProgress_ = std::move(onProgress);
    loadingItems_ = std::move(queue_);
    queue_.clear();
    for (size_t i = 0; i < loadingItems_.size(); ++i) {
        // Prepared pictures are taken up (the first entry of a path queued twice); the rest start now.
        auto it = prepared_.find(loadingItems_[i].path);
        if (it != prepared_.end()) {
            pictures_.emplace(i, std::move(it->second));
            prepared_.erase(it);
        } else if (!isDescription(loadingItems_[i].path)) {
            pictures_.emplace(i, startDecode(loadingItems_[i].path));
        }
    }
    next_ = 0;
    errors_.clear();
    pendingXml_.clear();
    std::weak_ptr<bool> alive = alive_;
    timer_ = Scheduler::instance().setTimeout(1, [this, alive] {
        if (auto a = alive.lock(); a && *a)
            step();
    });
}

// Blocks in stopDecoding() until the workers are done. The timer goes first so that no tick runs
// on the emptied lists; step() reads loading_ to notice a cancel made by its progress listener.
void AssetManager::cancel()
{
    if (timer_)
        Scheduler::instance().clear(timer_);
    timer_ = 0;
    loading_ = false;
    stopDecoding();
    loadingItems_.clear();
    pendingXml_.clear();
    queue_.clear();
}

std::future<AssetManager::Picture> AssetManager::startDecode(const QString& path)
{
    Running& r = running();
    {
        // Counted before the thread starts, so a shutdown that begins in between still waits for
        // it. The wait is registered once for each application object; with none there, decoding
        // goes ahead unregistered.
        std::lock_guard lock(r.mutex);
        ++r.count;
        if (QCoreApplication::instance() && r.waitedBy != QCoreApplication::instance()) {
            r.waitedBy = QCoreApplication::instance();
            qAddPostRoutine(waitForDecodes);
        }
    }
    return std::async(std::launch::async, [path] {
        Picture picture = decode(path);
        Running& r = running();
        // The picture is finished before the count drops, and the drop happens under the mutex, so
        // the waiter cannot miss the moment it reaches 0.
        std::lock_guard lock(r.mutex);
        if (--r.count == 0)
            r.idle.notify_all();
        return picture;
    });
}

AssetManager::Picture AssetManager::decode(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QImage(), "cannot read"};
    QImage img;
    if (!img.loadFromData(f.readAll()))
        return {QImage(), "cannot decode"};
    // The texture's own format, converted in place while still off the main thread.
    img.convertTo(QImage::Format_ARGB32_Premultiplied);
    return {std::move(img), {}};
}

void AssetManager::prepare()
{
    for (const Item& item : queue_)
        if (!isDescription(item.path) && !prepared_.count(item.path))
            prepared_.emplace(item.path, startDecode(item.path));
}

void AssetManager::stopDecoding()
{
    // A worker only touches its own picture; waiting here keeps none running past the manager.
    for (auto& [index, picture] : pictures_)
        picture.wait();
    for (auto& [path, picture] : prepared_)
        picture.wait();
    pictures_.clear();
    prepared_.clear();
}

void AssetManager::step()
{
    timer_ = 0;
    if (next_ < loadingItems_.size()) {
        loadOne(next_++);
        // The extra 1 stands for the finish() tick and keeps 1.0 for it: three files report 0.25,
        // 0.5 and 0.75. An empty queue goes straight to finish().
        const double ratio = static_cast<double>(next_) / (loadingItems_.size() + 1);
        // Taken onto the stack before the call, like the copy of the callback, because the members
        // are gone once the listener has destroyed the manager.
        std::weak_ptr<bool> alive = alive_;
        if (onProgress_) {
            auto cb = onProgress_;
            cb(ratio);
            if (auto a = alive.lock(); !a || !*a)
                return; // the listener destroyed the manager
        }
        if (!loading_)
            return; // cancelled by the progress listener
        timer_ = Scheduler::instance().setTimeout(1, [this, alive] {
            if (auto a = alive.lock(); a && *a)
                step();
        });
        return;
    }
    finish();
}

void AssetManager::loadOne(size_t index)
{
    const Item& item = loadingItems_[index];
    auto failed = [&](const std::string& why) {
        errors_.push_back(item.path.toStdString());
        Log::line("assets: " + why + " " + item.path.toStdString());
    };
    auto picture = pictures_.find(index);
    // No future under this index means a description: its text is read here on the calling thread
    // and held back until finish().
    if (picture == pictures_.end()) {
        QFile f(item.path);
        if (!f.open(QIODevice::ReadOnly))
            return failed("cannot read");
        pendingXml_.emplace_back(item.name, f.readAll().toStdString());
        return;
    }
    Picture decoded = picture->second.get();
    pictures_.erase(picture);
    if (!decoded.error.empty())
        return failed(decoded.error);
    addTexture(item.name, Texture::fromImage(std::move(decoded.image)));
}

void AssetManager::finish()
{
    // Descriptions come last: an atlas needs its picture.
    for (auto& [name, xml] : pendingXml_) {
        const std::string imagePath = TextureAtlas::imagePathOf(xml);
        if (imagePath.empty()) {
            xmls_[name] = xml;
            continue;
        }
        // The picture is looked up by its base name, so "img/ui.png" needs a texture called "ui",
        // from this load or already in the manager.
        const std::string textureName = nameOf(QString::fromStdString(imagePath));
        TexturePtr texture = getTexture(textureName);
        if (!texture) {
            errors_.push_back(name);
            Log::line("assets: atlas " + name + " has no picture " + imagePath);
            continue;
        }
        // If the atlas constructor throws, removeTexture() is skipped and the picture stays
        // available as a loose texture.
        try {
            addTextureAtlas(name, std::make_shared<TextureAtlas>(texture, xml));
            removeTexture(textureName);
        } catch (const std::exception& e) {
            errors_.push_back(name);
            Log::line("assets: atlas " + name + ": " + e.what());
        }
    }
    pendingXml_.clear();
    loadingItems_.clear();
    loading_ = false;
    // The load is closed and the callback moved out before the call, so the listener may start
    // another load or destroy the manager; nothing here touches members afterwards.
    if (onProgress_) {
        auto cb = std::move(onProgress_);
        onProgress_ = nullptr;
        cb(1.0);
    }
}

// A loose texture hides an atlas texture of the same name; among atlases the one added first wins.
TexturePtr AssetManager::getTexture(const std::string& name) const
{
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    for (auto& [atlasName, atlas] : atlases_)
        if (auto t = atlas->getTexture(name))
            return t;
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const
{
    std::vector<std::string> names;
    for (auto it = textures_.lower_bound(prefix);
         it != textures_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        names.push_back(it->first);
    for (auto& [atlasName, atlas] : atlases_)
        for (auto& n : atlas->getNames(prefix))
            names.push_back(n);
    std::sort(names.begin(), names.end(), naturalLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) const
{
    std::vector<TexturePtr> out;
    for (auto& n : getTextureNames(prefix))
        out.push_back(getTexture(n));
    return out;
}

TextureAtlasPtr AssetManager::getTextureAtlas(const std::string& name) const
{
    for (auto& [n, atlas] : atlases_)
        if (n == name)
            return atlas;
    return nullptr;
}

std::optional<std::string> AssetManager::getXml(const std::string& name) const
{
    auto it = xmls_.find(name);
    if (it == xmls_.end())
        return std::nullopt;
    return it->second;
}

void AssetManager::addTexture(const std::string& name, TexturePtr texture)
{
    if (texture)
        textures_[name] = std::move(texture);
}

void AssetManager::addTextureAtlas(const std::string& name, TextureAtlasPtr atlas)
{
    if (!atlas)
        return;
    // Replacing an atlas moves it to the end, behind the others in getTexture()'s search order.
    removeTextureAtlas(name);
    atlases_.emplace_back(name, std::move(atlas));
}

void AssetManager::removeTexture(const std::string& name) { textures_.erase(name); }

void AssetManager::removeTextureAtlas(const std::string& name)
{
    atlases_.erase(std::remove_if(atlases_.begin(), atlases_.end(), [&](auto& p) { return p.first == name; }),
                   atlases_.end());
}

// cancel() goes first, so no pending tick can add textures after the maps are emptied. errors_
// keeps the last load's list.
void AssetManager::purge()
{
    cancel();
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
}

} // namespace kp
