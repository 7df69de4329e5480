#pragma once
// What a List needs of a row: the item it shows, its index and whether it is
// selected. A renderer is also a display object; it dispatches "triggered"
// when the pupil taps it (not when a drag scrolled the list).
#include "platform/runtime/Value.h"

namespace kp {

class List;

class IListItemRenderer {
public:
    virtual ~IListItemRenderer() = default;
    virtual const Value& data() const = 0;
    virtual void setData(const Value& item) = 0;
    virtual int index() const = 0;
    virtual void setIndex(int index) = 0;
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool on) = 0;
    virtual void setOwner(List* owner) = 0;
};

} // namespace kp
