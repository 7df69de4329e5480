#pragma once
// The score badge: the score as a number on a disc of its band's colour, or,
// when the pupil chose level icons, the band's icon; with the band's feedback
// sound on request. Bands: 0-59, 60-79, 80-100 for numbers; 0-59, 60-79, 80-89,
// 90-99, 100 for icons. A score outside 0 to 100 is shown as the nearest end.
#include "platform/controls/TextFormat.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace kp {
class Image;
class TextRenderer;
}

class ScoreCircle : public kp::Sprite {
public:
    static constexpr double GROW_SECONDS = 0.8;

    struct Band {
        const char* image;
        const char* sound; // relative to the storage folder
    };
    // The band of a score in number mode or in icon mode.
    static Band bandOf(int score, bool icons);

    ScoreCircle(double r, const kp::TextFormat& format);

    void show(int score = 0, bool isSound = false, bool isTween = true);

    double r() const { return r_; }
    kp::TextRenderer* text() const { return text_.get(); }
    kp::Image* image() const { return image_.get(); }

    void dispose() override;

private:
    double r_;
    std::shared_ptr<kp::TextRenderer> text_;
    std::shared_ptr<kp::Image> image_;
};
