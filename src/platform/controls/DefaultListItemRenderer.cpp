/*
 * Turns one data item into a row: label, icon and accessory are worked out again by refresh()
 * whenever the item or a setting changes, and draw() then adds the accessory to the toggle
 * button's own layout. Settings may be made before or after setData(), since either order ends in
 * the same refresh. The row listens to its accessory's RESIZE for as long as it holds it.
 */
#include "platform/controls/DefaultListItemRenderer.h"

#include "platform/display/Touch.h"

namespace kp {

DefaultListItemRenderer::DefaultListItemRenderer()
{
    setIsToggle(false); // the list selects
    setHorizontalAlign(ALIGN_LEFT);
}

DefaultListItemRenderer::~DefaultListItemRenderer()
{
    if (accessory_) // the accessory may outlive the row (a screen keeps it)
        accessory_->removeEventListener(Event::RESIZE, this);
}

void DefaultListItemRenderer::setData(const Value& item)
{
    // Binding an equal item again, as the list does while scrolling, keeps the icon and accessory;
    // null data is refreshed even when it was null before.
    if (item == data_ && !data_.is_null())
        return;
    data_ = item;
    refresh();
}

void DefaultListItemRenderer::setLabelField(std::string field)
{
    labelField_ = std::move(field);
    refresh();
}

void DefaultListItemRenderer::setLabelFunction(LabelFunction fn)
{
    labelFunction_ = std::move(fn);
    refresh();
}

void DefaultListItemRenderer::setIconFunction(ObjectFunction fn)
{
    iconFunction_ = std::move(fn);
    refresh();
}

void DefaultListItemRenderer::setAccessoryFunction(ObjectFunction fn)
{
    accessoryFunction_ = std::move(fn);
    refresh();
}

void DefaultListItemRenderer::setAccessoryLabelField(std::string field)
{
    accessoryLabelField_ = std::move(field);
    refresh();
}

void DefaultListItemRenderer::setAccessoryTextFormat(const TextFormat& f)
{
    accessoryFormat_ = f;
    refresh();
}

std::string DefaultListItemRenderer::labelOf(const Value& item) const
{
    // The function wins over the field. An item that is itself a string is its own label, and a
    // field that is no string is shown as JSON, so 12 gives "12", while null gives an empty label.
    if (labelFunction_)
        return labelFunction_(item);
    if (!item.is_object() || !item.contains(labelField_))
        return item.is_string() ? item.get<std::string>() : std::string();
    const Value& v = item[labelField_];
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

void DefaultListItemRenderer::refresh()
{
    setLabel(labelOf(data_));
    setDefaultIcon(iconFunction_ && !data_.is_null() ? iconFunction_(data_) : nullptr);
    DisplayObjectPtr acc;
    if (accessoryFunction_ && !data_.is_null())
        acc = accessoryFunction_(data_);
    if (!acc && !accessoryLabelField_.empty() && data_.is_object() && data_.contains(accessoryLabelField_) &&
        data_[accessoryLabelField_].is_string()) {
        auto text = std::make_shared<TextRenderer>();
        text->setTextFormat(accessoryFormat_);
        text->setText(data_[accessoryLabelField_].get<std::string>());
        acc = text;
    }
    // A function that returns the same object again keeps it attached with its listener.
    if (acc != accessory_) {
        if (accessory_) {
            accessory_->removeEventListener(Event::RESIZE, this);
            // The accessory may have moved to another parent by now, which must keep it.
            if (accessory_->parent() == this)
                DisplayObjectContainer::removeChild(accessory_.get());
        }
        accessory_ = std::move(acc);
        if (accessory_) {
            DisplayObjectContainer::addChild(accessory_);
            // A value set after the row was laid out (a text filled in later) is placed anew.
            accessory_->addEventListener(Event::RESIZE, this, [this](Event&) { invalidate(); });
        }
    }
    invalidate();
}

bool DefaultListItemRenderer::acceptsPress(const Touch& t) const
{
    // A touch counts as the accessory's when it hits the accessory itself or something nested in
    // it.
    auto* c = dynamic_cast<const DisplayObjectContainer*>(accessory_.get());
    return !(accessory_ && (t.target() == accessory_.get() || (c && c->contains(t.target()))));
}

void DefaultListItemRenderer::draw()
{
    // The base draw comes first because it settles the actual size used below. In a row 600 wide
    // with right padding 20, an accessory 40 wide goes to x = 540.
    ToggleButton::draw();
    if (accessory_) {
        const QSizeF s = sizeOf(accessory_.get());
        placeAt(accessory_.get(), actualWidth() - paddingRight() - s.width(), (actualHeight() - s.height()) / 2);
    }
}

} // namespace kp
