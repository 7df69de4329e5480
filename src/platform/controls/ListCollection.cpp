/*
 * Stores untyped values in a vector and sends one CHANGE event per mutation, after the vector has
 * been altered, so listeners read the new state. Edits of one item report its index, wholesale
 * ones report -1. The short forms (addItem, removeItem) go through the indexed ones, which check
 * the range and send the event.
 */
#include "platform/controls/ListCollection.h"

#include <stdexcept>

namespace kp {

ListCollection::ListCollection(const Value& items)
{
    // Null gives an empty collection, not one null item.
    if (items.is_array())
        items_.assign(items.begin(), items.end());
    else if (!items.is_null())
        items_.push_back(items);
}

const Value& ListCollection::getItemAt(int index) const
{
    if (index < 0 || index >= length())
        throw std::out_of_range("ListCollection: no item at " + std::to_string(index));
    return items_[index];
}

int ListCollection::getItemIndex(const Value& item) const
{
    for (int i = 0; i < length(); ++i)
        if (items_[i] == item)
            return i;
    return -1;
}

void ListCollection::addItem(Value item) { addItemAt(std::move(item), length()); }

void ListCollection::addItemAt(Value item, int index)
{
    // Unlike in getItemAt, index == length() is valid and appends: with 3 items, 3 works and 4
    // throws.
    if (index < 0 || index > length())
        throw std::out_of_range("ListCollection: cannot add at " + std::to_string(index));
    items_.insert(items_.begin() + index, std::move(item));
    changed("add", index);
}

Value ListCollection::removeItemAt(int index)
{
    // Copied before the erase, because getItemAt returns a reference into the vector.
    Value item = getItemAt(index);
    items_.erase(items_.begin() + index);
    changed("remove", index);
    return item;
}

void ListCollection::removeItem(const Value& item)
{
    const int i = getItemIndex(item);
    if (i >= 0)
        removeItemAt(i);
}

void ListCollection::setItemAt(int index, Value item)
{
    // Called for its range check alone, so a bad index throws before the write.
    getItemAt(index);
    items_[index] = std::move(item);
    changed("replace", index);
}

void ListCollection::removeAll()
{
    if (items_.empty())
        return;
    items_.clear();
    changed("reset", -1);
}

void ListCollection::setData(std::vector<Value> items)
{
    items_ = std::move(items);
    changed("reset", -1);
}

void ListCollection::changed(const char* kind, int index)
{
    dispatchEventWith(Event::CHANGE, false, Value{{"kind", kind}, {"index", index}});
}

} // namespace kp
