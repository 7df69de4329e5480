#pragma once
// A course row under an open unit: the course's (or cartoon's) name.
#include "platform/display/Sprite.h"
#include "platform/runtime/Value.h"

namespace kp {
class TextRenderer;
}

class UnitTestItem : public kp::Sprite {
public:
    static constexpr double WIDTH = 638;
    static constexpr double HEIGHT = 88;

    explicit UnitTestItem(kp::Value data);
    kp::Value data;
    std::shared_ptr<kp::TextRenderer> titleTxt;
};
