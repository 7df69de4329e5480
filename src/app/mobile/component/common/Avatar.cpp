/*
 * Keeps one image loader as the button's icon and feeds it from a texture or a string; the
 * constructor sets its first picture and name through update().
 */
#include "app/mobile/component/common/Avatar.h"

Avatar::Avatar(Source avatar, const std::string& name, kp::TextFormatPtr format)
    : loader_(std::make_shared<kp::ImageLoader>())
{
    setIconPosition(ICON_LEFT);
    if (format)
        setLabelTextFormat(*format);
    update(std::move(avatar), name);
}

void Avatar::update(Source avatar, const std::string& name)
{
    // The generic lambda calls setSource with whichever alternative the variant holds.
    std::visit([this](auto& source) { loader_->setSource(source); }, avatar);
    setDefaultIcon(loader_);
    if (!name.empty())
        setLabel(name);
}

void Avatar::setName(const std::string& name)
{
    setLabel(name);
}

void Avatar::dispose()
{
    // The loader goes before the base is disposed; the null test lets a repeated call skip this
    // block.
    if (loader_) {
        loader_->removeFromParent();
        loader_->dispose();
        loader_.reset();
    }
    kp::Button::dispose();
}
