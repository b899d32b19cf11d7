// The app's physics world: one Box2D world stepped at the World's fixed 0.02 s.
//
// Each step, in order:
//   1. bodies and colliders that left (destroyed components) are taken out; colliders settle
//      which body they belong to and rebuild shapes whose geometry, scale, placement under the
//      body or layer changed
//   2. object transforms are pushed to the bodies: a dynamic or static body whose object was
//      moved by code is placed there; a kinematic body, and the body of colliders without a
//      Rigidbody2D, is given the velocity that reaches the new pose over the step, so it
//      pushes what it meets the way a moving wall does. The latter is static until its object
//      first moves and kinematic from then on (its touching contacts carry over, unreported)
//   3. Box2D steps (8 velocity, 3 position iterations); begin-contacts are only recorded
//   4. moving bodies' poses are written back to their objects
//   5. the recorded contacts are dispatched in the order Box2D reported them (see
//      Collision2D), each to this side and then the other. Handlers may change bodies, move,
//      reparent, deactivate or destroy objects; a side whose collider or object an earlier
//      handler of the same dispatch deactivated or destroyed is skipped.
//
// Objects that are inactive take no part: their bodies are switched off (keeping velocity and
// pose) and their colliders removed, and both come back on activation.
//
// Determinism: the same objects made in the same order and stepped the same way give
// bit-identical bodies; stateHash() summarises them. That holds whatever came and went
// before: Box2D numbers broadphase proxies from a free list, and those numbers order new
// contacts, so a step that finds no proxies left starts from a fresh broadphase.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/detail/placement.h"

class b2Fixture;
class b2World;

namespace eng {

class Collider2D;
class Rigidbody2D;
namespace detail {
struct BodyHost;
struct ContactRecord;
class ContactRecorder;
class LayerFilter;
}  // namespace detail

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kLayerCount = 32;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The world's physics, made on first use.
    static PhysicsWorld& of(World& world) { return world.systemOrAdd<PhysicsWorld>(); }

    // World units per second squared.
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Symmetric; every pair of layers touches by default. Layers outside 0..31 are refused.
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // Steps taken so far.
    std::uint64_t stepCount() const { return steps_; }
    // FNV-1a over every body's position, angle, velocity and angular velocity, bit for bit, in
    // Box2D's body order.
    std::uint64_t stateHash() const;
    int bodyCount() const;

    // The Box2D world, for tests and tools that inspect it. Do not make or destroy bodies or
    // fixtures through it: components own them.
    b2World& box2d() { return *world_; }
    const b2World& box2d() const { return *world_; }

    void physicsStep(float step) override;
    void objectReparented(Object& object) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class detail::LayerFilter;

    // --- bodies (physics_world.cpp) ---
    void addBody(Rigidbody2D& rigidbody);
    void disableBody(Rigidbody2D& rigidbody);
    void removeBody(Rigidbody2D& rigidbody);
    void refreshBodyEnabled(Rigidbody2D& rigidbody);
    void releaseColliders(detail::BodyHost& host);
    void claimColliders(Object& root);
    detail::BodyHost* ownHostFor(Object& object);
    void destroyHost(detail::BodyHost* host);
    // --- colliders (collider_attach.cpp) ---
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void prepareColliders();
    std::uint64_t chainIdOf(const Object* head);
    detail::BodyHost* ownerFor(Collider2D& collider);
    void attach(Collider2D& collider, detail::BodyHost& host);
    void detach(Collider2D& collider);
    void rebuildFixture(Collider2D& collider, const detail::Placement& placement);
    void refilterAll();
    void watchChain(const Object* first, const Object* until, Object::Watch what);
    // --- transforms (body_sync.cpp) ---
    void pruneHosts();
    void pushTransforms(float step);
    void startMoving(detail::BodyHost& host);
    void pullTransforms();
    std::uint64_t parentChainId(const Object* parent);
    // --- contacts (contact_dispatch.cpp) ---
    bool fixturesCollide(const b2Fixture& a, const b2Fixture& b) const;
    void dispatchContacts();
    void freshBroadPhaseWhenEmpty();

    World& objects_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<detail::ContactRecorder> recorder_;
    std::unique_ptr<detail::LayerFilter> filter_;
    std::vector<std::unique_ptr<detail::BodyHost>> hosts_;           // creation order
    std::unordered_map<const Object*, detail::BodyHost*> ownHosts_;  // lookup only, never walked
    // How many hosted Rigidbody2Ds each object carries: an object missing here cannot own a
    // collider, so the owner search skips its components.
    std::unordered_map<const Object*, int> bodyObjects_;
    std::vector<Collider2D*> colliders_;  // registration order
    // The ancestor chains of body objects as last read, each with an id that is never reused,
    // so a collider's watch compares one number.
    struct KnownChain {
        detail::TransformChain chain;
        std::uint64_t id = 0;
        std::uint64_t pass = 0;
    };
    std::unordered_map<const Object*, KnownChain> knownChains_;
    detail::TransformChain ancestorChain_;  // scratch of chainIdOf
    std::uint64_t lastChainId_ = 0;
    std::uint64_t chainPass_ = 0;
    std::vector<detail::ContactRecord> dispatching_;
    std::vector<const Object*> pulledParents_;  // scratch of pullTransforms
    detail::ParentFrames frames_;
    // The ancestor chains of body objects as last read, by parent, for the pushes and pulls
    // (ids from lastChainId_); the last answer is kept until an object is placed.
    std::unordered_map<const Object*, KnownChain> parentChains_;
    const Object* lastParent_ = nullptr;
    std::uint64_t lastParentChain_ = 0;
    std::array<std::uint32_t, kLayerCount> layerMasks_{};
    std::uint64_t steps_ = 0;
    // The placement epoch as of the last full look at colliders and the pose epoch as of the
    // last at body poses: while they stand (and no collider came, went or was reshaped) those
    // looks would find all unchanged.
    std::uint64_t preparedAt_ = 0;
    std::uint64_t pushedAt_ = 0;
    bool collidersDirty_ = true;
    bool broadPhaseUsed_ = false;  // proxies were made since the broadphase was last fresh
};

// The hash stateHash() uses, for any Box2D world (a plain one to compare against).
std::uint64_t hashBodies(const b2World& world);

}  // namespace eng
