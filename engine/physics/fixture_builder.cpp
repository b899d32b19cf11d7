#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/body_host.h"

namespace eng::detail {

FixtureBuilder::FixtureBuilder(b2Body& body, Collider2D& collider, const Placement& placement)
    : body_(body), collider_(collider), placement_(placement) {
    if (placement.degrees != 0) {
        const float r = placement.degrees * kDegToRad;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
    }
}

b2Vec2 FixtureBuilder::point(Vec2 local) const {
    const Vec2 offset = collider_.offset();
    const float x = (local.x + offset.x) * placement_.scale.x;
    const float y = (local.y + offset.y) * placement_.scale.y;
    return {placement_.position.x + cos_ * x - sin_ * y, placement_.position.y + sin_ * x + cos_ * y};
}

float FixtureBuilder::length(float local) const {
    return local * std::max(std::fabs(placement_.scale.x), std::fabs(placement_.scale.y));
}

b2Fixture* FixtureBuilder::create(const b2Shape& shape) const {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = collider_.material().friction;
    def.restitution = collider_.material().bounciness;
    // Density only shapes the mass distribution: Rigidbody2D sets the mass itself.
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    return body_.CreateFixture(&def);
}

}  // namespace eng::detail

namespace eng {

void setBodyMass(b2Body& body, float mass) {
    if (body.GetType() != b2_dynamicBody) return;
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    // Box2D falls back to a mass of 1 (no inertia) for a body without area; scaling by the
    // ratio covers both cases.
    const float ratio = data.mass > 0 ? mass / data.mass : 0.0f;
    data.mass = mass;
    data.I *= ratio;
    body.SetMassData(&data);
}

}  // namespace eng
