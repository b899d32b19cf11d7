// Rigidbody2D: switching simulation off and on, forces and impulses, bodies under bodies.
#include <box2d/box2d.h>

#include "tests/engine/physics/physics_test_support.h"

namespace {

using physics_test::runSteps;

class PhysicsBody : public physics_test::PhysicsFixture {};

// Off: no motion and no contacts, velocity and pose kept. Moving it by code meanwhile places
// it there; back on, it carries on from there with the kept velocity.
TEST_F(PhysicsBody, SimulatedOffKeepsItsStateAndOnResumesFromWhereCodePutIt) {
    physics.setGravity({0, 0});
    eng::Object* ball = makeBall("ball", {0, 0});
    eng::Object* wall = makeWall("wall", {3, 0}, {0.2f, 4});
    std::vector<physics_test::ContactEvent> log;
    wall->addComponent<physics_test::ContactLog>(log);
    body(ball).setVelocity({2, 0});
    runSteps(world, 10);
    const eng::Vec2 stoppedAt = at(ball);
    EXPECT_NEAR(stoppedAt.x, 0.4f, 1e-4f);

    body(ball).setSimulated(false);
    runSteps(world, 200);  // long enough to have reached the wall
    EXPECT_EQ(at(ball), stoppedAt);
    EXPECT_EQ(body(ball).velocity(), (eng::Vec2{2, 0}));
    EXPECT_TRUE(log.empty());

    ball->setLocalPosition({-5, 1});
    body(ball).setSimulated(true);
    runSteps(world, 1);
    EXPECT_NEAR(at(ball).x, -5.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(at(ball).y, 1.0f, 1e-6f);
    runSteps(world, 200);
    EXPECT_EQ(log.size(), 1u);  // and it does touch things again
}

class Pusher final : public eng::Component {
public:
    Pusher(eng::Vec2 amount, eng::ForceMode2D mode) : amount_(amount), mode_(mode) {}

protected:
    void onPhysicsStep(float) override {
        if (done_) return;
        done_ = true;
        object().getComponent<eng::Rigidbody2D>()->addForce(amount_, mode_);
    }

private:
    eng::Vec2 amount_;
    eng::ForceMode2D mode_;
    bool done_ = false;
};

// Pushed once from onPhysicsStep, before the step: a force changes the velocity by F/m over
// that one step and is then gone; an impulse changes it by J/m at once.
TEST_F(PhysicsBody, ForceActsOverOneStepAndImpulseAtOnce) {
    struct Case {
        eng::ForceMode2D mode;
        float expectedVelocity;
    };
    const Case cases[] = {{eng::ForceMode2D::Force, 10.0f / 2.0f * 0.02f},
                          {eng::ForceMode2D::Impulse, 10.0f / 2.0f}};
    physics.setGravity({0, 0});
    for (const Case& c : cases) {
        eng::Object* ball = makeBall("ball", {0, 0});
        body(ball).setMass(2);
        runSteps(world, 1);
        ball->addComponent<Pusher>(eng::Vec2{10, 0}, c.mode);
        runSteps(world, 2);  // the first step after the pusher has started pushes
        EXPECT_NEAR(body(ball).velocity().x, c.expectedVelocity, 1e-5f);
        const eng::Vec2 afterPush = body(ball).velocity();
        runSteps(world, 20);
        EXPECT_EQ(body(ball).velocity(), afterPush);
        world.destroy(ball);
    }
}

// The mass set is the mass Box2D uses, whatever the shape's area.
TEST_F(PhysicsBody, MassIsKeptAcrossShapeChanges) {
    physics.setGravity({0, 0});
    eng::Object* ball = makeBall("ball", {0, 0}, 0.5f);
    body(ball).setMass(3);
    runSteps(world, 1);
    body(ball).addForce({3, 0}, eng::ForceMode2D::Impulse);
    EXPECT_NEAR(body(ball).velocity().x, 1.0f, 1e-6f);
    ball->getComponent<eng::CircleCollider2D>()->setRadius(2);
    runSteps(world, 1);
    body(ball).addForce({3, 0}, eng::ForceMode2D::Impulse);
    EXPECT_NEAR(body(ball).velocity().x, 2.0f, 1e-5f);
}

// Moving bodies are written back to their objects in the order they were made: one made
// after the moving body it rides on is placed against where that body was put this step
// (one made before it is carried on by it, a step ahead of its own body).
TEST_F(PhysicsBody, BodiesUnderAMovingBodyFollowItsPoseOfThisStep) {
    physics.setGravity({0, 0});
    eng::Object* carrier = world.createObject("carrier");
    auto makeRider = [&](const char* name, float y) {
        eng::Object* o = world.createObject(name, carrier);
        o->setLocalPosition({0, y, 0});
        o->addComponent<eng::Rigidbody2D>()->setVelocity({0, y});
        o->addComponent<eng::CircleCollider2D>()->setRadius(0.25f);
        return o;
    };
    eng::Object* early = makeRider("early", 2);
    carrier->addComponent<eng::Rigidbody2D>()->setVelocity({5, 0});
    carrier->addComponent<eng::CircleCollider2D>()->setRadius(0.25f);
    eng::Object* late = makeRider("late", -2);
    auto bodyAt = [&](const eng::Object* o) {
        const b2Fixture* f = nullptr;
        for (const b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext())
            for (const b2Fixture* g = b->GetFixtureList(); g; g = g->GetNext())
                if (const_cast<b2Fixture*>(g)->GetUserData().pointer ==
                    reinterpret_cast<uintptr_t>(o->getComponent<eng::CircleCollider2D>()))
                    f = g;
        return f ? f->GetBody()->GetPosition() : b2Vec2(1e9f, 1e9f);
    };
    for (int step = 1; step <= 5; ++step) {
        runSteps(world, 1);
        SCOPED_TRACE(step);
        EXPECT_GT(at(carrier).x, 0.0f);
        EXPECT_NEAR(at(late).x, bodyAt(late).x, 1e-4f);
        EXPECT_NEAR(at(late).y, bodyAt(late).y, 1e-4f);
        EXPECT_NEAR(at(early).x, bodyAt(early).x + 0.1f, 1e-4f);
    }
}

}  // namespace
