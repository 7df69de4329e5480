#pragma once
// The avatar button: a picture (a texture, or a file or web address) as its
// icon left of the pupil's name.
#include "platform/controls/Button.h"
#include "platform/controls/ImageLoader.h"

#include <variant>

class Avatar : public kp::Button {
public:
    using Source = std::variant<kp::TexturePtr, std::string>;

    explicit Avatar(Source avatar, const std::string& name = "", kp::TextFormatPtr format = nullptr);

    // An empty name keeps the label as it is.
    void update(Source avatar, const std::string& name = "");
    // Sets the label, an empty one too.
    void setName(const std::string& name);

    kp::ImageLoader* loader() const { return loader_.get(); }
    void dispose() override;

private:
    kp::ImageLoaderPtr loader_;
};
