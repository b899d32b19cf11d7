// Begin-contacts: recorded inside Box2D's step, delivered to components after it.
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/contacts.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

namespace detail {

// Putting the lower address first, with each child index moving along with its fixture, makes the
// same pair give an equal key whichever side Box2D names A. std::less is used because plain < on
// unrelated pointers has no guaranteed order.
ContactKey ContactKey::of(const b2Contact& contact) {
    auto& c = const_cast<b2Contact&>(contact);
    ContactKey key{c.GetFixtureA(), c.GetChildIndexA(), c.GetFixtureB(), c.GetChildIndexB()};
    if (std::less<const b2Fixture*>{}(key.fixtureB, key.fixtureA)) {
        std::swap(key.fixtureA, key.fixtureB);
        std::swap(key.childA, key.childB);
    }
    return key;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    if (!resumed.empty() &&
        std::find(resumed.begin(), resumed.end(), ContactKey::of(*contact)) != resumed.end())
        return;
    const b2Fixture& fa = *contact->GetFixtureA();
    const b2Fixture& fb = *contact->GetFixtureB();
    const b2Body& ba = *fa.GetBody();
    const b2Body& bb = *fb.GetBody();
    const BodyHost& ha = *hostOf(ba);
    const BodyHost& hb = *hostOf(bb);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Two manifold points are reported as their midpoint: a box landing flat with points at x = 1
    // and x = 3 gives x = 2.
    const b2Vec2 point = contact->GetManifold()->pointCount > 1
                             ? 0.5f * (manifold.points[0] + manifold.points[1])
                             : manifold.points[0];
    // Velocity at the point includes the body's spin, not just its travel. It has to be read here,
    // since later solving changes the velocities.
    const b2Vec2 relative =
        ba.GetLinearVelocityFromWorldPoint(point) - bb.GetLinearVelocityFromWorldPoint(point);
    records.push_back({colliderOf(fa), colliderOf(fb), ha.object, hb.object, ha.rigidbody, hb.rigidbody,
                       fromB2(point), fromB2(manifold.normal), fromB2(relative)});
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return physics_.fixturesCollide(*a, *b);
}

}  // namespace detail

bool PhysicsWorld::fixturesCollide(const b2Fixture& a, const b2Fixture& b) const {
    return layersCollide(detail::colliderOf(a)->layer_, detail::colliderOf(b)->layer_);
}

void PhysicsWorld::dispatchContacts() {
    // The swap leaves the recorder an empty list, so nothing recorded while handlers run can grow
    // the vector being iterated. It relies on dispatching_ having been cleared by the previous
    // call.
    dispatching_.swap(recorder_->records);

    // Components added by a handler wait for the next contact; ones disabled, deactivated or
    // destroyed by a handler hear nothing more.
    auto deliverTo = [](Object& receiver, const Collision2D& collision) {
        const std::size_t count = receiver.components().size();
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up again by index on each turn, because a handler that adds a component may
            // reallocate the list. The list must not shrink below count while handlers run.
            Component* c = receiver.components()[i].get();
            if (!(c->flags_ & Component::kIgnoresContacts) && c->isActiveAndEnabled())
                c->onContactBegin(collision);
        }
    };
    auto deliverSide = [&](Collider2D* self, Object* selfBody, Collider2D* other, Object* otherBody,
                           Rigidbody2D* otherRigidbody, Vec2 point, Vec2 normal, Vec2 relative) {
        if (!self->isActiveAndEnabled()) return;  // out of physics since the step
        Collision2D collision;
        // Checked per side, so what side A's handlers destroyed is already nullptr for side B. The
        // records hold raw pointers, so destroyed objects and components must stay in memory until
        // the loop ends.
        collision.other = otherBody->alive() ? otherBody : nullptr;
        collision.otherCollider = other->alive() ? other : nullptr;
        collision.otherRigidbody = otherRigidbody && otherRigidbody->alive() ? otherRigidbody : nullptr;
        collision.collider = self;
        collision.point = point;
        collision.normal = normal;
        collision.relativeVelocity = relative;
        if (selfBody->alive() && selfBody->activeInHierarchy()) deliverTo(*selfBody, collision);
        // A collider carried on a child also tells its own object.
        Object& own = self->object();
        // The inequality keeps a collider on the body object from being reported twice; the
        // collider is tested again because the body's handlers may have disabled it.
        if (&own != selfBody && self->isActiveAndEnabled()) deliverTo(own, collision);
    };

    for (const detail::ContactRecord& r : dispatching_) {
        deliverSide(r.colliderA, r.bodyObjectA, r.colliderB, r.bodyObjectB, r.rigidbodyB, r.point, r.normal,
                    r.relativeVelocity);
        // Both vectors flip together, so their dot product keeps its sign: normal (0, -1) with
        // velocity (0, -5) becomes (0, 1) with (0, 5), and both sides read 5, closing in.
        deliverSide(r.colliderB, r.bodyObjectB, r.colliderA, r.bodyObjectA, r.rigidbodyA, r.point, -r.normal,
                    -r.relativeVelocity);
    }
    dispatching_.clear();
}

}  // namespace eng
