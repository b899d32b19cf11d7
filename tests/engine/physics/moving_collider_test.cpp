// Colliders moved by code push what they meet like moving walls instead of jumping.
#include <box2d/box2d.h>

#include "scenarios/physics/ring_arena.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using physics_test::runSteps;

class PhysicsMovingColliders : public physics_test::PhysicsFixture {};

// A ball resting at the bottom of a closed ring. Turning the ring by code drags the ball
// along with its surface; a ring that jumped from angle to angle would leave a round ball
// where it was.
TEST_F(PhysicsMovingColliders, TurningContainerDragsARestingBall) {
    struct Case {
        float degreesPerSecond;
        bool dragged;
    };
    for (const Case c : {Case{0, false}, Case{-90, true}}) {
        SCOPED_TRACE(c.degreesPerSecond);
        eng::Object* ring = world.createObject("ring");
        auto* edge = ring->addComponent<eng::EdgeCollider2D>();
        edge->setPoints(eng::ringContainerPoints(2, 48));
        edge->setClosed(true);
        edge->setMaterial({1.0f, 0.0f});
        eng::Object* ball = makeBall("ball", {0, -1.7f}, 0.25f, {1.0f, 0.0f});
        runSteps(world, 100);  // settles at the bottom
        const float settledX = at(ball).x;
        ASSERT_NEAR(settledX, 0.0f, 0.02f);

        ring->addComponent<scenarios::Turner>(c.degreesPerSecond);
        runSteps(world, 25);
        // A clockwise turn moves the bottom of the ring to the left.
        EXPECT_EQ(at(ball).x - settledX < -0.05f, c.dragged) << at(ball).x - settledX;
        EXPECT_EQ(body(ball).velocity().x < -0.1f, c.dragged) << body(ball).velocity().x;
        EXPECT_LT(at(ball).length(), 2.0f);
        world.destroy(ring);
        world.destroy(ball);
        runSteps(world, 1);
    }
}

// Slides its object along x by code every physics step, then stops.
class Slider final : public eng::Component {
public:
    Slider(float perStep, int steps) : perStep_(perStep), steps_(steps) {}

protected:
    void onPhysicsStep(float) override {
        if (steps_-- <= 0) return;
        eng::Vec3 p = object().localPosition();
        p.x += perStep_;
        object().setLocalPosition(p);
    }

private:
    float perStep_;
    int steps_;
};

// A wall slid by code at 10 units per second meets a ball at rest: the ball is pushed ahead
// at the wall's speed, never overlapped or passed; the wall stays exactly where code put it
// and stops dead when code stops moving it.
TEST_F(PhysicsMovingColliders, WallMovedByCodeSweepsInsteadOfJumping) {
    physics.setGravity({0, 0});
    eng::Object* wall = makeWall("wall", {0, 0}, {0.2f, 2});
    wall->addComponent<Slider>(0.2f, 20);
    eng::Object* ball = makeBall("ball", {1, 0});
    runSteps(world, 25);  // the slider starts on the second step and moves for 20

    float slid = 0;
    for (int i = 0; i < 20; ++i) slid += 0.2f;
    EXPECT_EQ(wall->localPosition().x, slid);
    EXPECT_GT(at(ball).x, wall->localPosition().x + 0.1f + 0.25f - 0.01f);
    EXPECT_GT(body(ball).velocity().x, 9.0f);
    const float wallX = wall->localPosition().x;
    runSteps(world, 10);
    EXPECT_EQ(wall->localPosition().x, wallX);
    EXPECT_GT(at(ball).x, wallX + 1.0f);  // the ball flies on, the wall does not follow
}

namespace bodies {

int countOfType(const b2World& box2d, b2BodyType type) {
    int n = 0;
    for (const b2Body* b = box2d.GetBodyList(); b; b = b->GetNext()) n += b->GetType() == type ? 1 : 0;
    return n;
}

}  // namespace bodies

// A collider without a Rigidbody2D stands on a static body until code first moves it (here
// through its parent), then turns kinematic and sweeps. A ball resting on it through the
// change keeps its contact: no second begin, and the floor drags it along.
TEST_F(PhysicsMovingColliders, AWallIsStaticUntilCodeMovesItAndKeepsItsContacts) {
    std::vector<physics_test::ContactEvent> log;
    eng::Object* holder = world.createObject("holder");
    eng::Object* floor = makeWall("floor", {0, 0}, {6, 0.2f}, holder);
    eng::Object* ball = makeBall("ball", {0, 0.36f}, 0.25f, {1.0f, 0.0f});
    ball->addComponent<physics_test::ContactLog>(log);
    runSteps(world, 50);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].other, floor);
    EXPECT_EQ(bodies::countOfType(physics.box2d(), b2_staticBody), 1);
    EXPECT_EQ(bodies::countOfType(physics.box2d(), b2_kinematicBody), 0);

    holder->addComponent<Slider>(0.02f, 30);
    runSteps(world, 40);
    EXPECT_EQ(log.size(), 1u) << "the contact carried over the change of body type";
    EXPECT_EQ(bodies::countOfType(physics.box2d(), b2_staticBody), 0);
    EXPECT_EQ(bodies::countOfType(physics.box2d(), b2_kinematicBody), 1);
    EXPECT_GT(at(ball).x, 0.05f) << "dragged by the moving floor";
    EXPECT_NEAR(at(ball).y, 0.35f, 0.02f) << "still resting on it";
    for (const b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_kinematicBody) {
            EXPECT_NEAR(b->GetPosition().x, at(floor).x, 1e-4f);
            EXPECT_EQ(b->GetLinearVelocity().x, 0.0f) << "stopped with its object";
        }
}

}  // namespace
