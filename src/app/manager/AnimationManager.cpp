/*
 * Fills the shared frame lists from the atlases in number order, so that position i holds frame i.
 */
#include "app/manager/AnimationManager.h"

#include "app/enum/AtlasEnum.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/display/Image.h"

#include <string>

std::vector<std::shared_ptr<kp::Image>> AnimationManager::progressCircles;
std::vector<std::shared_ptr<kp::Image>> AnimationManager::parsings;
std::vector<kp::TexturePtr> AnimationManager::waitings;

void AnimationManager::init()
{
    // Emptying first keeps a second init from appending the frames again.
    reset();
    for (int i = 0; i < AtlasEnum::PROGRESS_CIRCLE_NUMBER; ++i)
        progressCircles.push_back(TextureUtil::getImage(AtlasEnum::PROGRESS_CIRCLE + std::to_string(i)));
    for (int i = 0; i < AtlasEnum::PARSING_NUMBER; ++i) {
        auto frame = TextureUtil::getImage(AtlasEnum::PARSING + std::to_string(i));
        // Size and position are set once here on the shared image, so each user of the frame gets
        // them.
        frame->setWidth(59);
        frame->setX(-3.5);
        parsings.push_back(frame);
    }
    for (int i = 0; i < AtlasEnum::WAITING_NUMBER; ++i) {
        const std::string name = AtlasEnum::WAITING + std::to_string(i);
        kp::TexturePtr t = TextureUtil::getTexture(name);
        // Stops at the first missing texture and names it; lists filled before that stay filled
        // until the next reset.
        if (!t)
            throw std::invalid_argument("no texture named \"" + name + "\" in the loaded atlases");
        waitings.push_back(t);
    }
}

void AnimationManager::reset()
{
    progressCircles.clear();
    parsings.clear();
    waitings.clear();
}
