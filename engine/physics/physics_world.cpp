/*
 * Keeps a Box2D world in line with the scene's objects. Each Rigidbody2D gets a host holding its
 * body, while colliders without one share a static host per object. Adding, disabling or
 * reparenting only marks colliders as pending, and the next step's prepare pass picks them up. A
 * step then pushes object transforms in, runs Box2D, pulls the results back and lastly delivers
 * contacts. Bodies and components hold raw pointers to hosts, so these links must be cut before a
 * host is freed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <new>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/body_host.h"
#include "engine/physics/detail/contacts.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

using detail::BodyHost;

PhysicsWorld::PhysicsWorld(World& world)
    : objects_(world),
      world_(std::make_unique<b2World>(detail::toB2(kDefaultGravity))),
      recorder_(std::make_unique<detail::ContactRecorder>()),
      filter_(std::make_unique<detail::LayerFilter>(*this)) {
    // All bits set: every layer starts out colliding with every layer, itself included.
    layerMasks_.fill(~0u);
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The World tears objects down before its systems; anything still attached is let go of
    // here so no component keeps a pointer into the freed Box2D world.
    for (auto& h : hosts_)
        if (h->rigidbody) {
            h->rigidbody->host_ = nullptr;
            h->rigidbody->physics_ = nullptr;
        }
    for (Collider2D* c : colliders_) {
        c->host_ = nullptr;
        c->fixture_ = nullptr;
        c->physics_ = nullptr;
        c->registered_ = false;
    }
}

Vec2 PhysicsWorld::gravity() const {
    return detail::fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    world_->SetGravity(detail::toB2(gravity));
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    // Bit b of row a answers the question, so layers 1 and 3 read bit 3 of row 1. Only one row is
    // read, which is why setLayersCollide writes both.
    return (layerMasks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        logWarning("physics: layers ", a, " and ", b, " are not both in 0..31; collision matrix unchanged");
        return;
    }
    // An unchanged pair returns early and spares refiltering everything.
    if (layersCollide(a, b) == collide) return;
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(layerMasks_[static_cast<std::size_t>(a)], b);
    set(layerMasks_[static_cast<std::size_t>(b)], a);
    refilterAll();
}

std::uint64_t PhysicsWorld::stateHash() const {
    return hashBodies(*world_);
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsWorld::physicsStep(float step) {
    // Every destruction moves the placement epoch: while it stands, no body died, and with no
    // collider added, removed or reshaped either there is nothing to prepare.
    const bool placementsStand = objects_.placementEpoch() == preparedAt_;
    if (!placementsStand) pruneHosts();
    // Has to sit between pruning, which may remove the last proxies, and preparing, which may add
    // new ones.
    freshBroadPhaseWhenEmpty();
    if (collidersDirty_ || !placementsStand) prepareColliders();
    pushTransforms(step);
    world_->Step(step, kVelocityIterations, kPositionIterations);
    // The keys hold raw fixture pointers and apply to this step's begins only, so they go before
    // any handler can destroy a fixture.
    recorder_->resumed.clear();
    ++steps_;
    // Pulled before dispatch, so contact handlers find their objects at the poses this step
    // produced.
    pullTransforms();
    if (!recorder_->records.empty()) dispatchContacts();
}

void PhysicsWorld::freshBroadPhaseWhenEmpty() {
    if (!broadPhaseUsed_ || world_->GetProxyCount() != 0) return;
    // With no proxies there are no contacts either; the tree's free list is all that is left.
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase;
    // Rebuilt in place because the contact manager owns it by value. This is valid only with no
    // proxies, as fixtures keep proxy ids into the tree. Clearing the flag avoids a rebuild on
    // every empty step.
    broadPhase.~b2BroadPhase();
    new (&broadPhase) b2BroadPhase();
    broadPhaseUsed_ = false;
}

void PhysicsWorld::objectReparented(Object& object) {
    frames_.clear();
    claimColliders(object);
}

// --- bodies ---

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    if (rb.host_) {
        refreshBodyEnabled(rb);
    } else {
        auto host = std::make_unique<BodyHost>();
        host->object = &rb.object();
        host->rigidbody = &rb;
        host->synced = detail::worldPose(rb.object());
        b2BodyDef def;
        def.type = detail::toB2(rb.type_);
        def.position = detail::toB2(host->synced.position);
        def.angle = host->synced.degrees * kDegToRad;
        if (rb.type_ != BodyType::Static) {
            def.linearVelocity = detail::toB2(rb.velocity_);
            def.angularVelocity = rb.angularVelocity_ * kDegToRad;
        }
        def.linearDamping = rb.linearDamping_;
        def.angularDamping = rb.angularDamping_;
        def.gravityScale = rb.gravityScale_;
        def.bullet = rb.bullet_;
        def.enabled = rb.simulated_;
        // The host lives on the heap, so this address and rb.host_ stay valid when hosts_ grows
        // and moves its unique_ptrs.
        def.userData.pointer = reinterpret_cast<uintptr_t>(host.get());
        host->body = world_->CreateBody(&def);
        rb.host_ = host.get();
        // Counts bodies per object; destroyHost takes one off and drops the entry at 0.
        ++bodyObjects_[host->object];
        hosts_.push_back(std::move(host));
        rb.applyMass();
        collidersDirty_ = true;
    }
    // Colliders below now belong to this body where it is the nearest.
    claimColliders(rb.object());
}

void PhysicsWorld::refreshBodyEnabled(Rigidbody2D& rb) {
    BodyHost* h = rb.host_;
    if (!h) return;
    b2Body& body = *h->body;
    const bool want = rb.simulated_ && rb.isActiveAndEnabled();
    if (want == body.IsEnabled()) return;
    // During a sweep the body carries the sweep's velocity, so its own is put back before the
    // sweep is forgotten.
    if (h->swept) {
        body.SetLinearVelocity(h->keptVelocity);
        body.SetAngularVelocity(h->keptAngularVelocity);
    }
    h->driving = h->swept = false;
    if (want) {
        // It comes back where its object is now, without sweeping there.
        const detail::Pose pose = detail::worldPose(*h->object);
        if (!(pose == h->synced)) {
            body.SetTransform(detail::toB2(pose.position), pose.degrees * kDegToRad);
            // Recorded as synced, so the next push does not take the jump for a move to sweep.
            h->synced = pose;
        }
    }
    if (want) broadPhaseUsed_ = true;
    body.SetEnabled(want);
}

void PhysicsWorld::disableBody(Rigidbody2D& rb) {
    if (!rb.host_) return;
    // Disabled first, then stripped of its colliders. The host and body stay, so addBody can later
    // enable them again without building new ones.
    refreshBodyEnabled(rb);
    releaseColliders(*rb.host_);
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    BodyHost* h = rb.host_;
    if (!h) return;
    // Must come before destroyHost: destroying the body frees its fixtures, and colliders still
    // attached would keep dangling pointers.
    releaseColliders(*h);
    rb.host_ = nullptr;
    destroyHost(h);
}

void PhysicsWorld::releaseColliders(BodyHost& host) {
    if (host.colliders.empty()) return;
    collidersDirty_ = true;
    for (Collider2D* c : host.colliders) {
        if (c->fixture_) host.body->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
        c->host_ = nullptr;
        // Leaves the collider without a host until the next prepare pass looks for its owner.
        c->ownerPending_ = true;
    }
    host.colliders.clear();
    // The mass distribution came from the fixtures just destroyed, so it is worked out again.
    if (host.rigidbody) host.rigidbody->applyMass();
}

void PhysicsWorld::claimColliders(Object& root) {
    if (colliders_.empty()) return;  // reparenting is common outside physics (UI)
    std::vector<Collider2D*> found;
    root.getComponentsInChildren<Collider2D>(found, true);
    for (Collider2D* c : found)
        if (c->registered_) {
            c->ownerPending_ = true;
            collidersDirty_ = true;
        }
}

BodyHost* PhysicsWorld::ownHostFor(Object& object) {
    if (auto it = ownHosts_.find(&object); it != ownHosts_.end()) return it->second;
    auto host = std::make_unique<BodyHost>();
    host->object = &object;
    host->synced = detail::worldPose(object);
    b2BodyDef def;
    def.type = b2_staticBody;  // until code moves it
    def.position = detail::toB2(host->synced.position);
    def.angle = host->synced.degrees * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(host.get());
    host->body = world_->CreateBody(&def);
    // Taken before the move below, which leaves the unique_ptr empty.
    BodyHost* raw = host.get();
    hosts_.push_back(std::move(host));
    ownHosts_.emplace(&object, raw);
    return raw;
}

// Frees the body before its host, since the body's user data points at the host. The host must be
// in hosts_ and have no colliders attached, and the pointer is dead on return.
void PhysicsWorld::destroyHost(BodyHost* host) {
    frames_.clear();
    parentChains_.clear();  // a parent may be gone; bodies left read their chains afresh
    lastParent_ = nullptr;
    collidersDirty_ = true;
    world_->DestroyBody(host->body);
    if (!host->rigidbody) {
        ownHosts_.erase(host->object);
    } else if (auto it = bodyObjects_.find(host->object); it != bodyObjects_.end() && --it->second == 0) {
        bodyObjects_.erase(it);
    }
    auto it = std::find_if(hosts_.begin(), hosts_.end(), [host](const auto& h) { return h.get() == host; });
    hosts_.erase(it);
}

}  // namespace eng
