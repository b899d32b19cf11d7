// The physics parts a scene template uses: a body, and circle, box, edge-chain and ring
// colliders. Each becomes the engine component of the same kind (engine/physics).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/scenes/parts/ScenePart.h"

namespace decider {

class BodyPart : public ScenePart {
public:
    eng::BodyType type = eng::BodyType::Dynamic;
    float mass = 1;  // kilograms
    float gravityScale = 1;
    float linearDamping = 0;   // per second
    float angularDamping = 0;  // per second
    bool bullet = false;
    void Materialise() override;
};

// What every collider part shares.
class ColliderPart : public ScenePart {
public:
    eng::Vec2 offset;
    float friction = 0.4f;
    float bounciness = 0;  // 0: no bounce, 1: elastic

protected:
    void apply(eng::Collider2D& collider) const;
};

class CirclePart : public ColliderPart {
public:
    float radius = 0.5f;
    void Materialise() override;
};

class BoxPart : public ColliderPart {
public:
    eng::Vec2 size{1, 1};
    void Materialise() override;
};

// A chain of edges through `points` (see eng::EdgeCollider2D for which side collides).
class EdgePart : public ColliderPart {
public:
    std::vector<eng::Vec2> points;
    bool closed = false;
    void Materialise() override;
};

// A circular wall of `segments` equal edges with `gapSegments` left out around
// `gapCenterDegrees` (counter-clockwise from +x). A container (outside false) holds what is
// inside; with outside true the edges face outwards and keep things out, so an inner and an
// outer ring together make a wall solid from both sides.
class RingPart : public ColliderPart {
public:
    float radius = 1;
    int segments = 64;
    int gapSegments = 0;
    float gapCenterDegrees = 90;
    bool outside = false;
    void Materialise() override;
    // The chain's points, in the part object's local units.
    std::vector<eng::Vec2> Points() const;
};

}  // namespace decider
