#include "platform/display/AssetManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kp {

AssetManager::AssetManager() : alive_(std::make_shared<bool>(true)) {}

AssetManager::~AssetManager()
{
    *alive_ = false;
    cancel();
}

std::string AssetManager::nameOf(const QString& path) { return QFileInfo(path).completeBaseName().toStdString(); }

void AssetManager::enqueue(const QString& path) { enqueueWithName(path, nameOf(path)); }

void AssetManager::enqueueWithName(const QString& path, const std::string& name)
{
    queue_.push_back(Item{path, name});
}

void AssetManager::loadQueue(std::function<void(double)> onProgress)
{
    if (loading_)
        return;
    loading_ = true;
    onProgress_ = std::move(onProgress);
    loadingItems_ = std::move(queue_);
    queue_.clear();
    next_ = 0;
    errors_.clear();
    pendingXml_.clear();
    std::weak_ptr<bool> alive = alive_;
    timer_ = Scheduler::instance().setTimeout(1, [this, alive] {
        if (auto a = alive.lock(); a && *a)
            step();
    });
}

void AssetManager::cancel()
{
    if (timer_)
        Scheduler::instance().clear(timer_);
    timer_ = 0;
    loading_ = false;
    loadingItems_.clear();
    pendingXml_.clear();
    queue_.clear();
}

void AssetManager::step()
{
    timer_ = 0;
    if (next_ < loadingItems_.size()) {
        loadOne(loadingItems_[next_++]);
        const double ratio = static_cast<double>(next_) / (loadingItems_.size() + 1);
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

void AssetManager::loadOne(const Item& item)
{
    QFile f(item.path);
    if (!f.open(QIODevice::ReadOnly)) {
        errors_.push_back(item.path.toStdString());
        Log::line("assets: cannot read " + item.path.toStdString());
        return;
    }
    const QByteArray bytes = f.readAll();
    const QString suffix = QFileInfo(item.path).suffix().toLower();
    if (suffix == "xml" || suffix == "fnt") {
        pendingXml_.emplace_back(item.name, bytes.toStdString());
        return;
    }
    QImage img;
    if (!img.loadFromData(bytes)) {
        errors_.push_back(item.path.toStdString());
        Log::line("assets: cannot decode " + item.path.toStdString());
        return;
    }
    addTexture(item.name, Texture::fromImage(std::move(img)));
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
        const std::string textureName = nameOf(QString::fromStdString(imagePath));
        TexturePtr texture = getTexture(textureName);
        if (!texture) {
            errors_.push_back(name);
            Log::line("assets: atlas " + name + " has no picture " + imagePath);
            continue;
        }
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
    if (onProgress_) {
        auto cb = std::move(onProgress_);
        onProgress_ = nullptr;
        cb(1.0);
    }
}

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
    removeTextureAtlas(name);
    atlases_.emplace_back(name, std::move(atlas));
}

void AssetManager::removeTexture(const std::string& name) { textures_.erase(name); }

void AssetManager::removeTextureAtlas(const std::string& name)
{
    atlases_.erase(std::remove_if(atlases_.begin(), atlases_.end(), [&](auto& p) { return p.first == name; }),
                   atlases_.end());
}

void AssetManager::purge()
{
    cancel();
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
}

} // namespace kp
