// Which body each collider belongs to, and keeping its fixture in step with its object.
#include <algorithm>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/body_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

using detail::BodyHost;

void PhysicsWorld::addCollider(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.ownerPending_ = true;
    collidersDirty_ = true;
    colliders_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    if (!c.registered_) return;
    detach(c);
    collidersDirty_ = true;
    c.registered_ = false;
    c.ownerPending_ = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
}

BodyHost* PhysicsWorld::ownerFor(Collider2D& c) {
    for (Object* o = bodyObjects_.empty() ? nullptr : &c.object(); o; o = o->parent()) {
        if (!bodyObjects_.contains(o)) continue;
        // getComponent's first alive Rigidbody2D, found by exact type (the class is final)
        // rather than by a cast per component.
        Rigidbody2D* rb = nullptr;
        for (const auto& component : o->components())
            if (typeid(*component) == typeid(Rigidbody2D) && component->alive()) {
                rb = static_cast<Rigidbody2D*>(component.get());
                break;
            }
        if (rb && rb->host_ && rb->isActiveAndEnabled()) return rb->host_;
    }
    return ownHostFor(c.object());
}

void PhysicsWorld::attach(Collider2D& c, BodyHost& host) {
    c.host_ = &host;
    c.placementWatch_ = {};
    c.bodyAncestorsWatch_ = {};
    host.colliders.push_back(&c);
    rebuildFixture(c, detail::placementIn(c.object(), *host.object));
}

void PhysicsWorld::detach(Collider2D& c) {
    BodyHost* h = c.host_;
    if (!h) return;
    if (c.fixture_) h->body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    c.host_ = nullptr;
    h->colliders.erase(std::find(h->colliders.begin(), h->colliders.end(), &c));
    if (h->rigidbody)
        h->rigidbody->applyMass();
    else if (h->colliders.empty())
        destroyHost(h);
}

void PhysicsWorld::rebuildFixture(Collider2D& c, const detail::Placement& placement) {
    b2Body& body = *c.host_->body;
    if (c.fixture_) body.DestroyFixture(c.fixture_);
    c.layer_ = c.object().layer();
    c.placement_ = placement;
    c.shapeDirty_ = false;
    c.fixture_ = c.buildFixture(detail::FixtureBuilder(body, c, placement));
    broadPhaseUsed_ = true;
    if (c.host_->rigidbody) c.host_->rigidbody->applyMass();
}

void PhysicsWorld::prepareColliders() {
    // Called only when something was added, removed or reshaped, or a watched transform, layer
    // or component changed: otherwise every look below would find all as it was.
    std::size_t kept = 0;
    bool reattached = false;  // its watches have their first look at the next step
    // Colliders come in registration order, so siblings follow one another: their bodies'
    // ancestors are read once for the run. Nothing below sets a transform.
    ++chainPass_;
    const Object* chainHead = nullptr;
    std::uint64_t chainId = 0;
    bool chainRead = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->alive()) {
            // Destroyed since the last step: out now, not at the end of the tick.
            detach(*c);
            c->registered_ = false;
            continue;
        }
        colliders_[kept++] = c;
        if (c->ownerPending_ || !c->host_) {
            c->ownerPending_ = false;
            BodyHost* owner = ownerFor(*c);
            if (owner != c->host_) {
                detach(*c);
                attach(*c, *owner);
                reattached = true;
                continue;
            }
        }
        // The placement is made of the local transforms up to the body object and that
        // object's world scale (not its pose); it is worked out again only when one of them
        // was set.
        const Object& bodyObject = *c->host_->object;
        bool moved = c->placementWatch_.changed(c->object(), &bodyObject);
        if (moved) watchChain(&c->object(), &bodyObject, Object::Watch::Placement);
        bodyObject.watch(Object::Watch::Scale);
        if (!chainRead || bodyObject.parent() != chainHead) {
            chainHead = bodyObject.parent();
            chainRead = true;
            chainId = chainIdOf(chainHead);
        }
        moved = c->bodyAncestorsWatch_.changed(chainId) || moved;
        if (!(bodyObject.localScale() == c->bodyLocalScale_)) {
            c->bodyLocalScale_ = bodyObject.localScale();
            moved = true;
        }
        bool rebuild = c->shapeDirty_;
        detail::Placement placement = c->placement_;
        if (moved) {
            placement = detail::placementIn(c->object(), bodyObject);
            rebuild = rebuild || !(placement == c->placement_);
        }
        if (rebuild) {
            rebuildFixture(*c, placement);
        } else if (c->object().layer() != c->layer_) {
            c->layer_ = c->object().layer();
            if (c->fixture_) c->fixture_->Refilter();
        }
    }
    colliders_.resize(kept);
    std::erase_if(knownChains_, [&](const auto& entry) { return entry.second.pass != chainPass_; });
    collidersDirty_ = reattached;
    preparedAt_ = objects_.placementEpoch();
}

void PhysicsWorld::watchChain(const Object* first, const Object* until, Object::Watch what) {
    for (const Object* o = first; o && o != until; o = o->parent()) o->watch(what);
}

std::uint64_t PhysicsWorld::chainIdOf(const Object* head) {
    detail::readChain(head, nullptr, ancestorChain_);
    KnownChain& known = knownChains_[head];
    known.pass = chainPass_;
    if (known.id == 0 || known.chain != ancestorChain_) {
        known.chain = ancestorChain_;
        known.id = ++lastChainId_;
        // Only their scales reach a placement (through the body object's world scale).
        watchChain(head, nullptr, Object::Watch::Scale);
    }
    return known.id;
}

void PhysicsWorld::refilterAll() {
    for (Collider2D* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

}  // namespace eng
