#pragma once
// One grade: a title bar over its books in two columns, by ascending sequence.
#include "platform/display/Sprite.h"
#include "platform/runtime/Value.h"

#include <vector>

class BookItem;

class BookGroup : public kp::Sprite {
public:
    static constexpr double TITLE_HEIGHT = 50;
    static constexpr double BOTTOM_GAP = 20;

    BookGroup(const std::string& title, kp::Value books);
    const std::vector<std::shared_ptr<BookItem>>& items() const { return items_; }
    // Height of the group, bottom gap included.
    double groupHeight() const { return height_; }

private:
    std::vector<std::shared_ptr<BookItem>> items_;
    double height_ = TITLE_HEIGHT + BOTTOM_GAP;
};
