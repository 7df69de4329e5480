#pragma once
// Loads queued picture and description files into textures and atlases, then
// looks them up by name. Names are file names without folder and extension
// ("asset/ui.xml" is "ui"). An atlas description takes the picture named by
// its imagePath, and that picture is then reached through the atlas only.
//   AssetManager am;
//   am.enqueue(appDir + "/asset/ui.xml");
//   am.enqueue(appDir + "/asset/ui.png");
//   am.loadQueue([](double ratio) { if (ratio == 1.0) ready(); });
// Loading runs on scheduler ticks, one file a tick, and reports progress after
// each file; 1.0 comes once, after the last file. A file that cannot be read
// or decoded is logged and skipped. Pictures are read and decoded on worker
// threads, all of them from loadQueue() on (or from prepare(), earlier), so that
// large atlases decode side by side; each tick takes its file's finished picture
// (waiting for it if need be) and makes the texture on the calling thread, which
// alone touches the manager.
// Sharper textures come from the atlas description alone: a root written
// <TextureAtlas imagePath="ui.png" scale="2"> makes every texture of it measure
// half its pixels, so callers keep using design sizes (see TextureAtlas.h).
// Loose pictures load at scale 1.
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kp {

class AssetManager {
public:
    AssetManager();
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    void enqueue(const QString& path);
    void enqueueWithName(const QString& path, const std::string& name);
    int numQueuedAssets() const { return static_cast<int>(queue_.size()); }
    bool isLoading() const { return loading_; }
    // Starts reading and decoding the queued pictures now; loadQueue() takes them up.
    // Nothing is reported or added before loadQueue().
    void prepare();
    // Starts loading what is queued. Calling it while loading does nothing.
    void loadQueue(std::function<void(double ratio)> onProgress);
    // Stops loading and forgets what is still queued.
    void cancel();

    TexturePtr getTexture(const std::string& name) const;
    // Every texture whose name starts with prefix, in natural order (a2 before a10).
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    TextureAtlasPtr getTextureAtlas(const std::string& name) const;
    // A description file that is not an atlas, as text.
    std::optional<std::string> getXml(const std::string& name) const;
    // Files that failed in the last load.
    const std::vector<std::string>& errors() const { return errors_; }

    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, TextureAtlasPtr atlas);
    void removeTexture(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    void purge(); // forgets everything loaded

    static std::string nameOf(const QString& path);

private:
    struct Item {
        QString path;
        std::string name;
    };
    // A picture file as a worker thread left it: decoded, or why not.
    struct Picture {
        QImage image;
        std::string error;
    };
    static std::future<Picture> startDecode(const QString& path); // on a worker thread
    static Picture decode(const QString& path);
    void stopDecoding();
    void step();
    void loadOne(size_t index);
    void finish();

    std::vector<Item> queue_;
    std::vector<Item> loadingItems_;
    std::map<QString, std::future<Picture>> prepared_; // queued pictures being decoded, by path
    std::map<size_t, std::future<Picture>> pictures_;  // by index in loadingItems_
    size_t next_ = 0;
    bool loading_ = false;
    std::uint64_t timer_ = 0;
    std::function<void(double)> onProgress_;
    std::map<std::string, TexturePtr> textures_;
    std::vector<std::pair<std::string, TextureAtlasPtr>> atlases_; // lookup in load order
    std::map<std::string, std::string> xmls_;
    std::vector<std::pair<std::string, std::string>> pendingXml_;
    std::vector<std::string> errors_;
    std::shared_ptr<bool> alive_;
};

} // namespace kp
