// FileUtil's picture reads, apart from its file and zip functions so that those
// link without the display engine.
#include "app/mobile/framework/util/BitmapEncoder.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "platform/display/Image.h"

QImage FileUtil::getBitmapData(const std::string& url)
{
    return BitmapEncoder::decodeFromByteArray(getByteArray(url));
}

std::shared_ptr<kp::Image> FileUtil::getBitmap(const std::string& url)
{
    auto image = std::make_shared<kp::Image>(kp::Texture::fromImage(getBitmapData(url)));
    image->setSmoothing(kp::TextureSmoothing::BILINEAR);
    return image;
}
