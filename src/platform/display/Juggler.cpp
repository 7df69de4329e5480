/*
 * Advances a list of animations by each frame's time and drops those that have expired. Removal
 * only empties a slot, so positions hold while advanceTime() walks the list; the sweep at the end
 * of an advance erases the empty slots, and until then the searches and size() pass over them.
 * delayCall() and tween() go through add(), which ignores null, the juggler itself and duplicates.
 */
#include "platform/display/Juggler.h"

#include <algorithm>

namespace kp {

void Juggler::add(const std::shared_ptr<IAnimatable>& object)
{
    if (object && object.get() != this && !contains(object.get()))
        objects_.push_back(object);
}

void Juggler::remove(const IAnimatable* object)
{
    // Only null the slot: an advance may be walking the list.
    for (auto& o : objects_)
        if (o.get() == object)
            o.reset();
}

bool Juggler::contains(const IAnimatable* object) const
{
    return object && std::any_of(objects_.begin(), objects_.end(), [object](auto& o) { return o.get() == object; });
}

void Juggler::purge()
{
    for (auto& o : objects_)
        o.reset();
}

void Juggler::removeTweens(const DisplayObject* target)
{
    if (!target)
        return;
    for (auto& o : objects_)
        if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->target() == target)
            o.reset();
}

bool Juggler::containsTweens(const DisplayObject* target) const
{
    return target && std::any_of(objects_.begin(), objects_.end(), [target](auto& o) {
               auto* t = dynamic_cast<Tween*>(o.get());
               return t && t->target() == target;
           });
}

DelayedCallPtr Juggler::delayCall(std::function<void()> call, double delay)
{
    auto d = std::make_shared<DelayedCall>(std::move(call), delay);
    add(d);
    return d;
}

TweenPtr Juggler::tween(const std::shared_ptr<DisplayObject>& target, double time, const std::string& transition)
{
    auto t = std::make_shared<Tween>(target, time, transition);
    add(t);
    return t;
}

size_t Juggler::size() const
{
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

void Juggler::advanceTime(double seconds)
{
    elapsed_ += seconds;
    // The count is fixed here, so animations appended by callbacks wait for the next advance. The
    // loop uses an index because an append may reallocate the vector.
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<IAnimatable> o = objects_[i]; // keep it alive through its own removal
        if (!o)
            continue;
        o->advanceTime(seconds);
        if (o->isExpired()) {
            // The callback may have emptied this slot already, so it is cleared only if it still
            // holds the same object.
            if (i < objects_.size() && objects_[i] == o)
                objects_[i].reset();
            if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->nextTween)
                add(t->nextTween);
        }
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

} // namespace kp
