// What a begin-contact hands to onContactBegin, and the surface material of colliders.
#pragma once

#include "engine/core/math.h"

namespace eng {

class Object;
class Collider2D;
class Rigidbody2D;

// How a collider's surface meets another. Two touching colliders use the square root of the
// product of their frictions and the larger of their bouncinesses (Box2D's mixing rules).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0: no bounce, 1: elastic
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

// One begin-contact seen from one side. Delivered after the physics step that found it, to the
// components of this side's body object and, when the collider sits on another object (a child
// carried by the body), to that object's components too. Valid for the duration of the call:
// do not keep the pointers, hold Handles instead.
struct Collision2D {
    // The object of the other side's body (for a collider carried by a body, the body's object).
    // nullptr when an earlier handler of the same dispatch destroyed it.
    Object* other = nullptr;
    Collider2D* otherCollider = nullptr;    // nullptr once destroyed
    Rigidbody2D* otherRigidbody = nullptr;  // nullptr for a collider without a Rigidbody2D
    Collider2D* collider = nullptr;         // this side's collider
    Vec2 point;                             // world units, where the surfaces first touched
    Vec2 normal;                            // unit length, from this side towards the other
    // This side's velocity at `point` minus the other's, world units per second, as the bodies
    // moved before the step's solve (positive along `normal` means closing in).
    Vec2 relativeVelocity;
};

}  // namespace eng
