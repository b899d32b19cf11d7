// Private to engine/physics: the Box2D side of bodies and colliders.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_mass.h"
#include "engine/physics/detail/placement.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {
class Collider2D;
class Object;
class Rigidbody2D;
}  // namespace eng

namespace eng::detail {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// One Box2D body and the object it follows: a Rigidbody2D's, or the body that colliders
// without one share per object. That one is static, which Box2D neither integrates nor pairs
// with other statics, until code first moves the object; from then on it is kinematic, so the
// move can sweep (a static body cannot carry a velocity).
struct BodyHost {
    b2Body* body = nullptr;
    Object* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the body of colliders without one
    std::vector<Collider2D*> colliders;
    Pose synced;  // the object's pose as of the last push or pull
    // The object's transform count and its ancestors' chain id as of `synced` (see
    // PhysicsWorld::parentChainId); bodies under one parent share the read of its chain.
    std::uint32_t seenVersion = 0;
    std::uint64_t seenParentChain = 0;
    const Object* seenParent = nullptr;
    std::uint64_t watchedParentChain = ~std::uint64_t{0};  // the chain last marked for its pose
    bool looked = false;
    Pose target;                // where a kinematic sweep is heading
    bool driving = false;       // sweeping towards `target`
    bool swept = false;         // a sweep set the velocity: clear it (or restore kept) once it ends
    b2Vec2 keptVelocity{0, 0};  // a kinematic Rigidbody2D's own velocity, back after a sweep
    float keptAngularVelocity = 0;
};

// Builds one collider's fixture on a body: places collider-local points in the body's frame
// and fills in material, density and the owner.
class FixtureBuilder {
public:
    FixtureBuilder(b2Body& body, Collider2D& collider, const Placement& placement);

    // A collider-local point (the collider's offset added) in the body's frame.
    b2Vec2 point(Vec2 local) const;
    // A collider-local length for round shapes: scaled by the larger |scale|.
    float length(float local) const;
    // The scale mirrors the shape, reversing the winding of outlines.
    bool mirrored() const { return placement_.scale.x * placement_.scale.y < 0; }
    b2Fixture* create(const b2Shape& shape) const;

private:
    b2Body& body_;
    Collider2D& collider_;
    Placement placement_;
    float cos_ = 1, sin_ = 0;
};

using eng::setBodyMass;

// A touching contact between two fixture children (a chain has one per edge), fixtures in
// address order. Used to tell a contact that Box2D restarted from a new one.
struct ContactKey {
    const b2Fixture* fixtureA = nullptr;
    int childA = 0;
    const b2Fixture* fixtureB = nullptr;
    int childB = 0;
    bool operator==(const ContactKey&) const = default;
    static ContactKey of(const b2Contact& contact);
};

// A begin-contact recorded during the step, for dispatch after it.
struct ContactRecord {
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    Object* bodyObjectA = nullptr;
    Object* bodyObjectB = nullptr;
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Vec2 point;
    Vec2 normal;            // from A towards B
    Vec2 relativeVelocity;  // A's minus B's at the point
};

// Box2D 2.4 only offers non-const user data accessors; reading them changes nothing.
inline Collider2D* colliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}
inline BodyHost* hostOf(const b2Body& body) {
    return reinterpret_cast<BodyHost*>(const_cast<b2Body&>(body).GetUserData().pointer);
}

}  // namespace eng::detail
