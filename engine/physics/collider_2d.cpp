/*
 * Records changes to a collider and leaves the body work to PhysicsWorld. Geometry setters only
 * mark the shape dirty, while a new material goes straight to the live fixture, as it needs no new
 * shape. onEnable() registers the collider; onDisable(), onDestroy() and the destructor each
 * unregister it, and a repeat does nothing because removeCollider() ignores a collider that is not
 * registered.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/object.h"
#include "engine/physics/detail/body_host.h"
#include "engine/physics/physics_world.h"

namespace eng {

Collider2D::~Collider2D() {
    // Normally gone by onDisable; this covers a world torn down around an enabled collider.
    if (registered_ && physics_) physics_->removeCollider(*this);
}

void Collider2D::shapeChanged() {
    shapeDirty_ = true;
    if (physics_) physics_->collidersDirty_ = true;
}

void Collider2D::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    if (material == material_) return;
    material_ = material;
    if (!fixture_) return;
    fixture_->SetFriction(material.friction);
    fixture_->SetRestitution(material.bounciness);
    // Touching contacts mixed the old values when they began.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The list covers the whole body, so contacts of other colliders on it are passed over.
        if (c->GetFixtureA() == fixture_ || c->GetFixtureB() == fixture_) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return host_ ? host_->rigidbody : nullptr;
}

Object* Collider2D::bodyObject() const {
    return host_ ? host_->object : nullptr;
}

void Collider2D::onEnable() {
    if (!physics_) physics_ = &PhysicsWorld::of(world());
    physics_->addCollider(*this);
}

void Collider2D::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider2D::onDestroy() {
    if (physics_) physics_->removeCollider(*this);
}

}  // namespace eng
