/*
 * Prefers the engine of the object's own stage; a null or off-stage object falls back to the
 * current engine.
 */
#include "platform/controls/AnimationClock.h"

#include "platform/display/Engine.h"

namespace kp {

Juggler* jugglerFor(DisplayObject* object)
{
    if (object)
        if (Stage* s = object->stage(); s && s->engine())
            return &s->engine()->juggler();
    Engine* e = Engine::current();
    return e ? &e->juggler() : nullptr;
}

} // namespace kp
