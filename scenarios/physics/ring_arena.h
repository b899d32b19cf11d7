// The turning-ring arena that the physics tests and benchmarks share: a clockwise chain ring with
// a gap, turning at a constant rate, and balls bouncing inside it.
//
// It is built two ways from the same numbers: from engine objects and components, and as a
// plain Box2D world, so the engine can be measured against Box2D and checked against it. The
// two make the same Box2D calls in the same order, so they step bit for bit alike: the engine
// turns its ring by code and sweeps the body to each new angle; the plain world sets its
// kinematic ring's angular velocity to reach the same angle every step.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenarios {

struct RingArenaDef {
    int balls = 2;  // at most kMaxRingBalls
    float ringRadius = 4.0f;
    int ringSegments = 64;
    int gapSegments = 6;
    float gapCenterDegrees = 90.0f;
    float turnDegreesPerSecond = 30.0f;  // counter-clockwise positive
    float ballRadius = 0.35f;
    float ballMass = 1.0f;
    float ballFriction = 0.4f;
    float ballBounciness = 0.9f;
    float wallFriction = 0.4f;
    float wallBounciness = 0.0f;
    int wallLayer = 6;
    int ballLayer = 7;
};

inline constexpr int kMaxRingBalls = 61;

// Ball i's start: a square lattice (0.75 apart) inside radius 3.3, top row first.
eng::Vec2 ringBallStart(int index);
// Ball i's launch velocity, a few units per second in a spread of directions.
eng::Vec2 ringBallLaunch(int index);

// Counts the begin-contacts delivered to its object.
class ContactCounter final : public eng::Component {
public:
    int count() const { return count_; }

protected:
    void onContactBegin(const eng::Collision2D&) override { ++count_; }

private:
    int count_ = 0;
};

// Turns its object about z at a constant rate, by code, every physics step.
class Turner final : public eng::Component {
public:
    explicit Turner(float degreesPerSecond) : degreesPerSecond_(degreesPerSecond) {}

protected:
    void onPhysicsStep(float step) override;

private:
    float degreesPerSecond_;
};

struct RingArena {
    eng::Object* ring = nullptr;      // EdgeCollider2D and Turner; no Rigidbody2D
    std::vector<eng::Object*> balls;  // Rigidbody2D, CircleCollider2D, ContactCounter
};
RingArena buildRingArena(eng::World& world, const RingArenaDef& def);

struct RawRingArena {
    RingArenaDef def;
    b2Body* ring = nullptr;  // kinematic; made at the first step, like the engine's
    std::vector<b2Body*> balls;
    float ringDegrees = 0;  // where the ring is heading
};
RawRingArena buildRawRingArena(b2World& world, const RingArenaDef& def);
// Turns the ring on by one step's worth and steps the world (8 and 3 iterations).
void stepRawRingArena(b2World& world, RawRingArena& arena, float step);

}  // namespace scenarios
