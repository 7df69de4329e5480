#pragma once
// Shows a picture from a texture, a file path (or file: URL) or an http(s)
// URL. Files and downloads load asynchronously and end in "complete" or
// "error". Its size is the picture's unless set; with a size set the picture
// is scaled to fit inside it, keeping its aspect ratio.
//   auto l = std::make_shared<ImageLoader>();
//   l->addEventListener(Event::COMPLETE, ...);
//   l->setSource("http://127.0.0.1:8080/cover.png");   // or a path, or
//   l->setSource(texture);                              // shown at once
#include "platform/controls/Control.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

#include <QPointer>
#include <cstdint>
#include <string>

class QNetworkReply;

namespace kp {

class ImageLoader : public Control {
public:
    ImageLoader() = default;
    ~ImageLoader() override;

    void setSource(TexturePtr texture);
    void setSource(const std::string& pathOrUrl);
    const std::string& sourceText() const { return sourceText_; }
    const TexturePtr& texture() const { return texture_; }
    bool isLoaded() const { return texture_ != nullptr; }
    void dispose() override;

protected:
    void draw() override;

private:
    void cancel();
    void loaded(TexturePtr t);
    void failed(const std::string& why);

    std::string sourceText_;
    TexturePtr texture_;
    ImagePtr image_;
    std::uint64_t timer_ = 0;
    QPointer<QNetworkReply> reply_;
    std::uint64_t serial_ = 0;
};

using ImageLoaderPtr = std::shared_ptr<ImageLoader>;

} // namespace kp
