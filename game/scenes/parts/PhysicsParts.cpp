/*
 * Turns template parts into engine bodies and colliders: each Materialise adds a component to the
 * part's own object and copies the fields into it, with the colliders sharing apply for offset and
 * material.
 */
#include "game/scenes/parts/PhysicsParts.h"

#include <algorithm>

namespace decider {

void BodyPart::Materialise() {
    auto* body = object().addComponent<eng::Rigidbody2D>();
    body->setBodyType(type);
    body->setMass(mass);
    body->setGravityScale(gravityScale);
    body->setLinearDamping(linearDamping);
    body->setAngularDamping(angularDamping);
    body->setBullet(bullet);
}

void ColliderPart::apply(eng::Collider2D& collider) const {
    collider.setOffset(offset);
    collider.setMaterial({friction, bounciness});
}

void CirclePart::Materialise() {
    auto* c = object().addComponent<eng::CircleCollider2D>();
    c->setRadius(radius);
    apply(*c);
}

void BoxPart::Materialise() {
    auto* c = object().addComponent<eng::BoxCollider2D>();
    c->setSize(size);
    apply(*c);
}

void EdgePart::Materialise() {
    auto* c = object().addComponent<eng::EdgeCollider2D>();
    c->setPoints(points);
    c->setClosed(closed);
    apply(*c);
}

std::vector<eng::Vec2> RingPart::Points() const {
    std::vector<eng::Vec2> p = eng::ringContainerPoints(radius, segments, gapSegments, gapCenterDegrees);
    // The order of the points decides which side of the edges is solid, so reversing them makes
    // the ring face outwards.
    if (outside) std::reverse(p.begin(), p.end());
    return p;
}

void RingPart::Materialise() {
    auto* c = object().addComponent<eng::EdgeCollider2D>();
    c->setPoints(Points());
    // A full ring joins its last point to its first; with a gap, closing the chain would put an
    // edge across the opening.
    c->setClosed(gapSegments == 0);
    apply(*c);
}

}  // namespace decider
