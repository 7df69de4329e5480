#pragma once
// The juggler that animates an object: its engine's when it is on a stage,
// else the current engine's; nullptr without an engine.
namespace kp {

class DisplayObject;
class Juggler;

Juggler* jugglerFor(DisplayObject* object);

} // namespace kp
