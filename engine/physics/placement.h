// Private to engine/physics: where a collider's object sits in the frame of its body.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace eng::detail {

// A pose in the world (degrees: the object's z angle).
struct Pose {
    Vec2 position;
    float degrees = 0;
    constexpr bool operator==(const Pose&) const = default;
};

Pose worldPose(const Object& object);

// The collider object's placement relative to its body object, unscaled by the body object's
// own pose, plus the collider object's world ("lossy") scale. Computed from local transforms
// only, so a body that turns does not make it flicker by a rounding error every step.
struct Placement {
    Vec2 position;
    float degrees = 0;
    Vec2 scale{1, 1};
    constexpr bool operator==(const Placement&) const = default;
};

Placement placementIn(const Object& collider, const Object& bodyObject);

}  // namespace eng::detail
