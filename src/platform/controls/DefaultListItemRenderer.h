#pragma once
// The standard row of a List: a toggle button whose label is a field of the
// item, with an optional icon (left of the label) and accessory (at the
// right end) made from the item, and skins from its creator.
//   list->setItemRendererFactory([] {
//       auto r = std::make_shared<DefaultListItemRenderer>();
//       r->setDefaultSkin(rowSkin()); r->setDefaultSelectedSkin(selectedSkin());
//       r->setLabelField("name"); r->setLabelTextFormat({"sans", 30, 0});
//       r->setPadding(0, 20, 0, 20);
//       r->setAccessoryFunction([](const Value& item) { return arrowImage(); });
//       return r;
//   });
// A touch that begins on the accessory does not select the row (the
// accessory answers it itself).
#include "platform/controls/IListItemRenderer.h"
#include "platform/controls/ToggleButton.h"

#include <functional>

namespace kp {

class DefaultListItemRenderer : public ToggleButton, public IListItemRenderer {
public:
    using ObjectFunction = std::function<DisplayObjectPtr(const Value& item)>;
    using LabelFunction = std::function<std::string(const Value& item)>;

    DefaultListItemRenderer();
    ~DefaultListItemRenderer() override;

    const Value& data() const override { return data_; }
    void setData(const Value& item) override;
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    bool isSelected() const override { return ToggleButton::isSelected(); }
    void setIsSelected(bool on) override { ToggleButton::setIsSelected(on); }
    void setOwner(List* owner) override { owner_ = owner; }
    List* owner() const { return owner_; }

    void setLabelField(std::string field);
    void setLabelFunction(LabelFunction fn);
    void setIconFunction(ObjectFunction fn);
    void setAccessoryFunction(ObjectFunction fn);
    // A text field of the item shown as the accessory when no function gives one.
    void setAccessoryLabelField(std::string field);
    void setAccessoryTextFormat(const TextFormat& f);
    DisplayObject* accessory() const { return accessory_.get(); }
    DisplayObject* icon() const { return defaultIcon().get(); }

protected:
    void draw() override;
    bool acceptsPress(const Touch& t) const override;

private:
    void refresh();
    std::string labelOf(const Value& item) const;

    Value data_;
    int index_ = -1;
    List* owner_ = nullptr;
    std::string labelField_ = "label";
    LabelFunction labelFunction_;
    ObjectFunction iconFunction_, accessoryFunction_;
    std::string accessoryLabelField_;
    TextFormat accessoryFormat_;
    DisplayObjectPtr accessory_;
};

using DefaultListItemRendererPtr = std::shared_ptr<DefaultListItemRenderer>;

} // namespace kp
