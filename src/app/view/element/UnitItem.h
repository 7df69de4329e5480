#pragma once
// A unit row of the unit map: its name and one of three icons (download,
// expand, fold). The fold icon showing means the unit is open.
#include "platform/display/Sprite.h"
#include "platform/runtime/Value.h"

namespace kp {
class TextRenderer;
}

class UnitItem : public kp::Sprite {
public:
    static constexpr int DOWN = 2;
    static constexpr int EXPEND = 3;
    static constexpr int FOLD = 4;
    static constexpr double WIDTH = 638;
    static constexpr double HEIGHT = 100;

    explicit UnitItem(kp::Value data);
    void showBtn(int i);
    bool isOpen() const;
    int shownIcon() const; // DOWN, EXPEND, FOLD or 0
    int indexId() const { return _indexId; }

    kp::Value data;
    int _indexId = 0;
    kp::DisplayObjectPtr downImg, expendImg, foldImg;

private:
    std::shared_ptr<kp::TextRenderer> name_;
};
