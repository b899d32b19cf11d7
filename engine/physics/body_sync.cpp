// Object transforms to bodies before the step, and bodies back to objects after it.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/detail/body_host.h"
#include "engine/physics/detail/contacts.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

using detail::BodyHost;

namespace {

constexpr float kTwoPi = 2.0f * kPi;
// A sweep has arrived once the body is this close to where its object is (world units,
// radians); closer is rounding, not motion.
constexpr float kArrived = 1e-4f;

float angleTo(const BodyHost& h) {
    return std::remainder(h.target.degrees * kDegToRad - h.body->GetAngle(), kTwoPi);
}

// Gives the body the velocity that takes it to its target over one step, so what it meets is
// pushed rather than overlapped. Box2D caps a step's travel (2 units, a quarter turn); a longer
// move takes more steps.
void sweep(BodyHost& h, float step) {
    b2Body& body = *h.body;
    if (!h.swept) {
        h.keptVelocity = body.GetLinearVelocity();
        h.keptAngularVelocity = body.GetAngularVelocity();
        h.swept = true;
    }
    const b2Vec2 at = body.GetPosition();
    body.SetLinearVelocity({(h.target.position.x - at.x) / step, (h.target.position.y - at.y) / step});
    body.SetAngularVelocity(angleTo(h) / step);
}

void endSweep(BodyHost& h) {
    h.body->SetLinearVelocity(h.keptVelocity);
    h.body->SetAngularVelocity(h.keptAngularVelocity);
    h.swept = false;
}

bool arrived(const BodyHost& h) {
    const b2Vec2 at = h.body->GetPosition();
    return std::fabs(h.target.position.x - at.x) <= kArrived &&
           std::fabs(h.target.position.y - at.y) <= kArrived && std::fabs(angleTo(h)) <= kArrived;
}

}  // namespace

void PhysicsWorld::pruneHosts() {
    for (std::size_t i = 0; i < hosts_.size();) {
        Rigidbody2D* rb = hosts_[i]->rigidbody;
        if (rb && !rb->alive())
            removeBody(*rb);  // destroyed since the last step; erases hosts_[i]
        else
            ++i;
    }
}

void PhysicsWorld::startMoving(BodyHost& h) {
    b2Body& body = *h.body;
    // Box2D restarts a body's contacts when its type changes; what was touching stays a
    // contact, not a new one, and is found again before this step rather than after it.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) recorder_->resumed.push_back(detail::ContactKey::of(*e->contact));
    body.SetType(b2_kinematicBody);
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

void PhysicsWorld::pushTransforms(float step) {
    // While the epoch stands, no body object's ancestors changed: a body object's own count
    // is all that can tell a move.
    const bool quiet = objects_.poseEpoch() == pushedAt_;
    lastParent_ = nullptr;  // code has run since the last pass
    for (auto& owned : hosts_) {
        BodyHost& h = *owned;
        b2Body& body = *h.body;
        bool moved = false;
        const Object& o = *h.object;
        if (!quiet || !h.looked || h.seenVersion != o.transformVersion()) {
            // Quiet, every ancestor still stands as last read: only a new parent needs a read.
            const std::uint64_t chain = quiet && h.looked && o.parent() == h.seenParent
                                            ? h.seenParentChain
                                            : parentChainId(o.parent());
            moved = !h.looked || h.seenVersion != o.transformVersion() || h.seenParentChain != chain;
            h.looked = true;
            h.seenVersion = o.transformVersion();
            h.seenParentChain = chain;
            h.seenParent = o.parent();
            // Watch marks stay once set: a chain already watched needs no second walk.
            if (moved && h.watchedParentChain != chain) {
                watchChain(h.object->parent(), nullptr, Object::Watch::Pose);
                h.watchedParentChain = chain;
            }
        }
        if (!moved) {
            // Not moved by code: only a sweep under way needs tending.
            if (!body.IsEnabled()) continue;
            if (h.driving)
                sweep(h, step);
            else if (h.swept)
                endSweep(h);
            continue;
        }
        const detail::Pose pose = detail::worldPose(*h.object, frames_, objects_.poseEpoch());
        if (!body.IsEnabled()) {
            if (!(pose == h.synced)) {
                body.SetTransform(detail::toB2(pose.position), pose.degrees * kDegToRad);
                h.synced = pose;
            }
            continue;
        }
        if (!(pose == h.synced)) {
            // Moved by code since the last step.
            h.synced = pose;
            if (!h.rigidbody && body.GetType() == b2_staticBody) startMoving(h);
            if (body.GetType() != b2_kinematicBody) {
                body.SetTransform(detail::toB2(pose.position), pose.degrees * kDegToRad);
                continue;
            }
            h.target = pose;
            h.driving = true;
        }
        if (h.driving)
            sweep(h, step);
        else if (h.swept)
            endSweep(h);
    }
    pushedAt_ = objects_.poseEpoch();
}

std::uint64_t PhysicsWorld::parentChainId(const Object* parent) {
    if (!parent) return 0;
    if (parent == lastParent_) return lastParentChain_;
    detail::readChain(parent, nullptr, ancestorChain_);
    KnownChain& known = parentChains_[parent];
    if (known.id == 0 || known.chain != ancestorChain_) {
        known.chain = ancestorChain_;
        known.id = ++lastChainId_;
    }
    lastParent_ = parent;
    lastParentChain_ = known.id;
    return known.id;
}

void PhysicsWorld::pullTransforms() {
    pulledParents_.clear();
    // Each body's look was brought up to date by the push; since then only this pass's own
    // writes can have moved an object's ancestors. Those are watched for their pose (the push
    // saw to it), so while the epoch stands none of them moved.
    const std::uint64_t epoch = objects_.poseEpoch();
    auto movedAbove = [this, epoch](const Object& o) {
        if (pulledParents_.empty() || objects_.poseEpoch() == epoch) return false;
        for (const Object* p = o.parent(); p; p = p->parent())
            if (std::find(pulledParents_.begin(), pulledParents_.end(), p) != pulledParents_.end())
                return true;
        return false;
    };
    for (auto& owned : hosts_) {
        BodyHost& h = *owned;
        const b2Body& body = *h.body;
        if (!body.IsEnabled()) continue;
        if (h.driving) {
            // The object keeps the pose code gave it; the body only chases it.
            if (arrived(h)) h.driving = false;
            continue;
        }
        if (!h.rigidbody || !body.IsAwake() || body.GetType() == b2_staticBody) continue;
        // A kinematic body without a velocity of its own stays where it is; reading its pose
        // back would only round the object's.
        if (body.GetType() == b2_kinematicBody && body.GetAngularVelocity() == 0 &&
            body.GetLinearVelocity() == b2Vec2_zero)
            continue;
        Object& o = *h.object;
        const b2Vec2 p = body.GetPosition();
        const float degrees = body.GetAngle() * kRadToDeg;
        if (!o.parent()) {
            o.setLocalPosition({p.x, p.y, o.localPosition().z});
            o.setLocalRotation(degrees);
            h.synced = {{p.x, p.y}, degrees};
        } else {
            // Read back: through a parent the stored pose can differ from the body's by a
            // rounding, and only a change made by code may count as a move.
            frames_.of(*o.parent(), objects_.poseEpoch());
            const Object::Pose2D placed = frames_.placeUnder(o, {p.x, p.y}, degrees);
            h.synced = {placed.position, placed.degrees};
        }
        frames_.wrote(o);
        // What was just written is the body's own move, not code's.
        h.seenVersion = o.transformVersion();
        if (movedAbove(o)) h.seenParentChain = parentChainId(o.parent());
        if (!o.children().empty()) {
            pulledParents_.push_back(&o);
            lastParent_ = nullptr;  // chains through it changed
        }
    }
}

}  // namespace eng
