// Box2D body mass as Rigidbody2D sets it, for code that drives a Box2D world of its own (the
// raw arenas benchmarks compare against) and must weigh its bodies the same way.
#pragma once

class b2Body;

namespace eng {

// Sets a dynamic body's mass, keeping the shape's mass distribution (inertia scaled to match).
// A body without an area-bearing shape gets the mass at its origin and does not turn.
void setBodyMass(b2Body& body, float mass);

}  // namespace eng
