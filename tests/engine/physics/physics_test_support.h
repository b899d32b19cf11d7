// Small builders shared by the physics tests: a world with physics, bodies and walls, a
// contact log, and stepping by physics steps rather than ticks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace physics_test {

// Runs whole ticks until `steps` more physics steps have been taken.
inline void runSteps(eng::World& world, int steps) {
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
    const std::uint64_t until = physics.stepCount() + static_cast<std::uint64_t>(steps);
    world.runUntil([&] { return physics.stepCount() >= until; }, static_cast<std::uint64_t>(steps) * 2 + 2);
}

struct ContactEvent {
    std::uint64_t step = 0;
    const eng::Object* receiver = nullptr;
    const eng::Object* other = nullptr;
    const eng::Collider2D* collider = nullptr;
    const eng::Collider2D* otherCollider = nullptr;
    const eng::Rigidbody2D* otherRigidbody = nullptr;
};

// Appends every contact its object hears to a shared log.
class ContactLog final : public eng::Component {
public:
    explicit ContactLog(std::vector<ContactEvent>& log) : log_(log) {}

protected:
    void onContactBegin(const eng::Collision2D& c) override {
        log_.push_back({eng::PhysicsWorld::of(world()).stepCount(), &object(), c.other, c.collider,
                        c.otherCollider, c.otherRigidbody});
    }

private:
    std::vector<ContactEvent>& log_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    eng::World world;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);

    eng::Object* makeBall(const std::string& name, eng::Vec2 at, float radius = 0.25f,
                          eng::PhysicsMaterial2D material = {}) {
        eng::Object* o = world.createObject(name);
        o->setLocalPosition(at);
        o->addComponent<eng::Rigidbody2D>();
        auto* circle = o->addComponent<eng::CircleCollider2D>();
        circle->setRadius(radius);
        circle->setMaterial(material);
        return o;
    }
    // A box without a Rigidbody2D: it gets a body of its own that follows the object.
    eng::Object* makeWall(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                          eng::Object* parent = nullptr) {
        eng::Object* o = world.createObject(name, parent);
        o->setLocalPosition(at);
        o->addComponent<eng::BoxCollider2D>()->setSize(size);
        return o;
    }
    static eng::Rigidbody2D& body(eng::Object* o) { return *o->getComponent<eng::Rigidbody2D>(); }
    static eng::Vec2 at(const eng::Object* o) { return o->position().xy(); }
};

}  // namespace physics_test
