#pragma once
// A bar across the top of a screen: a background skin, a centred title in its
// text format, items on the left and on the right (vertically centred).
//   auto h = std::make_shared<Header>();
//   h->setBackgroundSkin(std::make_shared<Quad>(640, 88, 0x3B9EE3));
//   h->setTitle("设置"); h->setTitleTextFormat({"sans", 36, 0xFFFFFF, true});
//   h->setLeftItems({backButton}); h->setRightItems({syncButton});
// Size: the background's unless set (setWidth/setHeight).
#include "platform/controls/Control.h"
#include "platform/controls/TextFormat.h"
#include "platform/controls/TextRenderer.h"

#include <vector>

namespace kp {

class Header : public Control {
public:
    Header();

    const std::string& title() const { return title_; }
    void setTitle(std::string t);
    const TextFormat& titleTextFormat() const { return titleFormat_; }
    void setTitleTextFormat(const TextFormat& f);
    TextRenderer& titleRenderer() { return *titleRenderer_; }

    const DisplayObjectPtr& backgroundSkin() const { return background_; }
    void setBackgroundSkin(DisplayObjectPtr skin);
    const std::vector<DisplayObjectPtr>& leftItems() const { return left_; }
    void setLeftItems(std::vector<DisplayObjectPtr> items);
    const std::vector<DisplayObjectPtr>& rightItems() const { return right_; }
    void setRightItems(std::vector<DisplayObjectPtr> items);

    void setPaddingLeft(double p);
    void setPaddingRight(double p);
    double gap() const { return gap_; }
    void setGap(double g);

protected:
    void draw() override;

private:
    void replaceItems(std::vector<DisplayObjectPtr>& slot, std::vector<DisplayObjectPtr> items);

    std::string title_;
    TextFormat titleFormat_;
    TextRendererPtr titleRenderer_;
    DisplayObjectPtr background_;
    QSizeF backgroundSize_;
    std::vector<DisplayObjectPtr> left_, right_;
    double gap_ = 0;
};

using HeaderPtr = std::shared_ptr<Header>;

} // namespace kp
