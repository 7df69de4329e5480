#pragma once
// The items a List shows (untyped values). Every change dispatches "change"
// with data {"kind": "add" | "remove" | "replace" | "reset", "index": i}.
//   auto items = std::make_shared<ListCollection>(Value::array({...}));
//   items->addItem({{"label", "学校"}}); items->removeItemAt(0);
//   items->setItemAt(1, v); items->getItemAt(1); items->length();
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Value.h"

#include <memory>
#include <vector>

namespace kp {

class ListCollection : public EventDispatcher {
public:
    ListCollection() = default;
    // An array gives its elements as items; anything else is one item.
    explicit ListCollection(const Value& items);
    explicit ListCollection(std::vector<Value> items) : items_(std::move(items)) {}

    int length() const { return static_cast<int>(items_.size()); }
    // Throws std::out_of_range for an index outside [0, length).
    const Value& getItemAt(int index) const;
    int getItemIndex(const Value& item) const; // -1 if absent
    void addItem(Value item);
    void addItemAt(Value item, int index);
    Value removeItemAt(int index);
    void removeItem(const Value& item);
    void setItemAt(int index, Value item);
    void removeAll();
    void setData(std::vector<Value> items);
    const std::vector<Value>& data() const { return items_; }

private:
    void changed(const char* kind, int index);
    std::vector<Value> items_;
};

using ListCollectionPtr = std::shared_ptr<ListCollection>;

} // namespace kp
