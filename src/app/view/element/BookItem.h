#pragma once
// One book tile: background, cover, name (broken after its first "）") and the
// current-book mark. A tap makes it stop taking touches and announces
// "bookItemSelected" with the book object.
#include "platform/display/Sprite.h"
#include "platform/runtime/Value.h"

namespace kp {
class TextRenderer;
}

class BookItem : public kp::Sprite {
public:
    static constexpr double NAME_TOP = 235;
    static constexpr double NAME_BAND = 72;

    explicit BookItem(kp::Value book);
    const kp::Value& book() const { return book_; }
    kp::TextRenderer* nameText() const { return name_.get(); }
    bool isCurrent() const { return current_ != nullptr; }
    // The tile's size: its background's.
    double tileWidth() const { return tileW_; }
    double tileHeight() const { return tileH_; }
    // The name as shown: a line break after the first full-width right parenthesis.
    static std::string displayName(const std::string& name);

private:
    kp::Value book_;
    std::shared_ptr<kp::TextRenderer> name_;
    kp::DisplayObjectPtr current_;
    double tileW_ = 0, tileH_ = 0;
};
