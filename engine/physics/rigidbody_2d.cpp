/*
 * The component's fields hold what the game asked for, and once PhysicsWorld has made a body the
 * setters carry the same value over to Box2D. A setter can therefore run before there is a body,
 * and its value waits in the field. Velocity is read the other way round, from the body first,
 * because the simulation changes it. onEnable, onDisable and onDestroy hand the component to
 * PhysicsWorld, which makes, switches off and removes the body.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/detail/body_host.h"
#include "engine/physics/physics_world.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
    // Normally gone by onDestroy; this covers a world torn down around a live body.
    if (host_ && physics_) physics_->removeBody(*this);
}

b2Body* Rigidbody2D::body() const {
    return host_ ? host_->body : nullptr;
}

void Rigidbody2D::applyMass() {
    if (b2Body* b = body()) detail::setBodyMass(*b, mass_);
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (b2Body* b = body()) {
        // Box2D restarts the body's contacts on a type change.
        b->SetType(detail::toB2(type));
        host_->driving = host_->swept = false;
        // SetType recomputes the mass from the fixtures' densities, so the mass the game chose has
        // to be put back afterwards.
        applyMass();
    }
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (physics_ && host_) physics_->refreshBodyEnabled(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = body()) return detail::fromB2(b->GetLinearVelocity());
    // Box2D holds static bodies at zero velocity, so the answer without a body is zero too, even
    // if velocity_ remembers something else.
    return type_ == BodyType::Static ? Vec2{} : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (b2Body* b = body()) {
        b->SetLinearVelocity(detail::toB2(velocity));
        host_->keptVelocity = detail::toB2(velocity);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = body()) return b->GetAngularVelocity() * kRadToDeg;
    return type_ == BodyType::Static ? 0.0f : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = body()) {
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
        // Kept in radians, as Box2D takes it: 180 degrees per second is stored as about 3.14.
        host_->keptAngularVelocity = degreesPerSecond * kDegToRad;
    }
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative values.
    if (!(mass > 0)) {
        logWarning("physics: mass ", mass, " refused on '", object().path(), "'; it stays ", mass_);
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* b = body()) b->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (b2Body* b = body()) b->SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
    angularDamping_ = damping;
    if (b2Body* b = body()) b->SetAngularDamping(damping);
}

void Rigidbody2D::setBullet(bool bullet) {
    bullet_ = bullet;
    if (b2Body* b = body()) b->SetBullet(bullet);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = body();
    // A push that arrives while the body is missing or switched off is dropped, not saved for
    // later.
    if (!b || !b->IsEnabled() || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(detail::toB2(force), true);
    else
        b->ApplyLinearImpulseToCenter(detail::toB2(force), true);
}

void Rigidbody2D::onEnable() {
    if (!physics_) physics_ = &PhysicsWorld::of(world());
    physics_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_) physics_->disableBody(*this);
}

void Rigidbody2D::onDestroy() {
    if (physics_) physics_->removeBody(*this);
}

}  // namespace eng
