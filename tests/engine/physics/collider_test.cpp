// Colliders: which body they belong to, layers, chain winding, inactive objects.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tests/engine/physics/physics_test_support.h"

namespace {

using physics_test::ContactEvent;
using physics_test::ContactLog;
using physics_test::runSteps;

class PhysicsColliders : public physics_test::PhysicsFixture {};

// A collider-only object reparented under a moving body rides with it from the next step,
// keeping its world placement, and its contacts are reported as that body's object. Taken
// off again, it stays where it was left.
TEST_F(PhysicsColliders, ReparentedColliderRidesTheNewBodyAndSpeaksForIt) {
    physics.setGravity({0, 0});
    std::vector<ContactEvent> log;
    eng::Object* carrier = makeBall("carrier", {0, 0}, 0.5f);
    carrier->addComponent<ContactLog>(log);
    body(carrier).setVelocity({2, 0});
    eng::Object* ball = world.createObject("ball");
    ball->setLocalPosition({1.0f, 0.0f});
    ball->setLocalRotation(30);
    auto* ballCollider = ball->addComponent<eng::CircleCollider2D>();
    ballCollider->setRadius(0.2f);
    ball->addComponent<ContactLog>(log);
    eng::Object* wall = makeWall("wall", {6, 0}, {0.2f, 4});
    wall->addComponent<ContactLog>(log);
    runSteps(world, 1);
    EXPECT_EQ(ballCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(ballCollider->bodyObject(), ball);

    // The carrier has moved on by now and overlaps the ball from the start: they share a body,
    // so no contact between them.
    ball->setParent(carrier);
    const eng::Vec2 offset = at(ball) - at(carrier);
    const float ballAngle = ball->rotation();
    runSteps(world, 1);
    EXPECT_EQ(ballCollider->attachedRigidbody(), &body(carrier));
    EXPECT_EQ(ballCollider->bodyObject(), carrier);
    world.runUntil([&] { return !log.empty(); }, 400);
    EXPECT_NEAR((at(ball) - at(carrier)).x, offset.x, 1e-4f);
    EXPECT_NEAR((at(ball) - at(carrier)).y, offset.y, 1e-4f);
    EXPECT_NEAR(ball->rotation(), ballAngle, 1e-3f);

    // The ball, ahead of the carrier, meets the wall: everyone hears of the carrier's body.
    ASSERT_EQ(log.size(), 3u);
    for (const ContactEvent& e : log) {
        if (e.receiver == wall) {
            EXPECT_EQ(e.other, carrier);
            EXPECT_EQ(e.otherCollider, ballCollider);
            EXPECT_EQ(e.otherRigidbody, &body(carrier));
        } else {
            EXPECT_TRUE(e.receiver == carrier || e.receiver == ball);
            EXPECT_EQ(e.other, wall);
            EXPECT_EQ(e.collider, ballCollider);
        }
    }
    EXPECT_LT(at(ball).x, 6.0f);

    ball->setParent(nullptr);
    body(carrier).setVelocity({-2, 0});
    const eng::Vec2 leftAt = at(ball);
    runSteps(world, 30);
    EXPECT_EQ(ballCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(at(ball), leftAt);
    EXPECT_GT((at(carrier) - leftAt).length(), 0.5f);
}

// The matrix decides which layers touch, read again when it or an object's layer changes.
TEST_F(PhysicsColliders, LayerMatrixDecidesWhatTouches) {
    eng::Object* floor = makeWall("floor", {0, 0}, {10, 0.2f});
    floor->setLayer(6);
    eng::Object* through = makeBall("through", {-2, 1});
    through->setLayer(7);
    eng::Object* stopped = makeBall("stopped", {2, 1});
    stopped->setLayer(8);
    physics.setLayersCollide(6, 7, false);
    EXPECT_FALSE(physics.layersCollide(7, 6));
    runSteps(world, 60);
    EXPECT_LT(at(through).y, -1.0f);
    EXPECT_GT(at(stopped).y, 0.0f);

    // Moved to a layer the floor ignores, the resting ball drops; the matrix opened again, a
    // ball on that layer lands.
    stopped->setLayer(7);
    runSteps(world, 30);
    EXPECT_LT(at(stopped).y, 0.0f);
    physics.setLayersCollide(6, 7, true);
    eng::Object* lands = makeBall("lands", {0, 1});
    lands->setLayer(7);
    runSteps(world, 60);
    EXPECT_GT(at(lands).y, 0.0f);
}

// Box2D 2.4 chains collide on one side only. The ring helper winds clockwise so the ring
// holds; the reverse winding lets the ball straight out; a mirroring scale is undone.
TEST_F(PhysicsColliders, ClockwiseRingHoldsAndCounterClockwiseLetsOut) {
    struct Case {
        const char* name;
        bool reversed;
        float scaleX;
        bool holds;
    };
    const Case cases[] = {
        {"clockwise", false, 1, true},
        {"counter-clockwise", true, 1, false},
        {"clockwise, mirrored", false, -1, true},
    };
    physics.setGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::Vec2> points = eng::ringContainerPoints(2, 32);
        ASSERT_EQ(points.size(), 32u);
        if (c.reversed) std::reverse(points.begin(), points.end());
        eng::Object* ring = world.createObject("ring");
        ring->setLocalScale({c.scaleX, 1, 1});
        auto* edge = ring->addComponent<eng::EdgeCollider2D>();
        edge->setPoints(points);
        edge->setClosed(true);
        eng::Object* ball = makeBall("ball", {0, 0}, 0.25f, {0.4f, 1.0f});
        body(ball).setVelocity({5, 3});
        runSteps(world, 100);
        EXPECT_EQ(at(ball).length() < 2.0f, c.holds) << at(ball).x << ", " << at(ball).y;
        world.destroy(ring);
        world.destroy(ball);
        runSteps(world, 1);
    }
}

TEST(PhysicsRingPoints, GapIsLeftOutWhereAsked) {
    const std::vector<eng::Vec2> ring = eng::ringContainerPoints(4, 64, 6, 90);
    ASSERT_EQ(ring.size(), 59u);
    // The two chain ends sit either side of the top, six edges apart.
    const float edge = 2 * eng::kPi / 64;
    EXPECT_NEAR(std::atan2(ring.front().y, ring.front().x), eng::kPi / 2 - 3 * edge, 1e-5f);
    EXPECT_NEAR(std::atan2(ring.back().y, ring.back().x), eng::kPi / 2 + 3 * edge, 1e-5f);
    // Clockwise: negative signed area.
    float area = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) area += eng::cross(ring[i], ring[i + 1]);
    EXPECT_LT(area, 0);
    EXPECT_TRUE(eng::ringContainerPoints(4, 2).empty());
    EXPECT_TRUE(eng::ringContainerPoints(4, 8, 8).empty());
}

// Inactive objects leave physics and come back on activation: a floor switched off lets a
// resting ball fall; a ball switched off hangs still and resumes with the velocity it had.
TEST_F(PhysicsColliders, InactiveObjectsLeaveThePhysicsAndComeBack) {
    eng::Object* floor = makeWall("floor", {0, 0}, {10, 0.2f});
    eng::Object* resting = makeBall("resting", {-2, 0.5f});
    eng::Object* falling = makeBall("falling", {2, 20});
    runSteps(world, 50);
    ASSERT_GT(at(resting).y, 0.0f);

    floor->setActive(false);
    runSteps(world, 30);
    EXPECT_LT(at(resting).y, -0.5f);

    const eng::Vec2 hungAt = at(falling);
    const eng::Vec2 hungVelocity = body(falling).velocity();
    ASSERT_LT(hungVelocity.y, -1.0f);
    falling->setActive(false);
    floor->setActive(true);
    runSteps(world, 30);
    EXPECT_EQ(at(falling), hungAt);

    falling->setActive(true);
    EXPECT_EQ(body(falling).velocity(), hungVelocity);
    runSteps(world, 120);
    EXPECT_GT(at(falling).y, 0.0f);  // lands on the floor that came back
    EXPECT_LT(at(falling).y, 0.5f);
}

// A collider's shape follows scale set anywhere above it: on its body object's ancestors, or
// lost when the body object leaves a scaled parent; moving the body does not rebuild it.
TEST_F(PhysicsColliders, ShapeFollowsScaleSetAboveTheBody) {
    physics.setGravity({0, 0});
    eng::Object* group = world.createObject("group");
    eng::Object* ball = makeBall("ball", {0, 0}, 0.25f);
    ball->setParent(group);
    eng::Object* rim = world.createObject("rim", ball);
    rim->addComponent<eng::CircleCollider2D>()->setRadius(0.5f);
    auto radii = [&] {
        std::vector<float> r;
        for (const b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext())
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                r.push_back(f->GetShape()->m_radius);
        std::sort(r.begin(), r.end());
        return r;
    };
    runSteps(world, 1);
    EXPECT_EQ(radii(), (std::vector<float>{0.25f, 0.5f}));
    group->setLocalScale({2, 2, 1});
    runSteps(world, 1);
    EXPECT_EQ(radii(), (std::vector<float>{0.5f, 1.0f}));
    ball->getComponent<eng::Rigidbody2D>()->setVelocity({1, 0});
    const b2Fixture* before = physics.box2d().GetBodyList()->GetFixtureList();
    runSteps(world, 5);
    EXPECT_EQ(physics.box2d().GetBodyList()->GetFixtureList(), before) << "moving is not rebuilding";
    ball->setParent(nullptr, false);
    runSteps(world, 1);
    EXPECT_EQ(radii(), (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace

namespace {

const b2Fixture* fixtureOf(eng::PhysicsWorld& physics, const eng::Collider2D* collider) {
    for (const b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (const_cast<b2Fixture*>(f)->GetUserData().pointer == reinterpret_cast<uintptr_t>(collider))
                return f;
    return nullptr;
}

// Destroys a component from inside a physics step, before physics steps.
class DestroyAtStep final : public eng::Component {
public:
    DestroyAtStep(eng::Component* target, int step) : target_(target), left_(step) {}

protected:
    void onPhysicsStep(float) override {
        if (--left_ == 0) world().destroy(target_);
    }

private:
    eng::Component* target_;
    int left_;
};

}  // namespace

// Steps where nothing moved are skipped cheaply; each kind of change made after a run of them
// is still seen at the next step.
TEST(PhysicsQuietSteps, EveryChangeAfterQuietStepsIsSeen) {
    struct Case {
        const char* name;
        std::function<void(eng::Object& frame, eng::Object& ball, eng::Object& nub, eng::World& world)>
            change;
        std::function<void(eng::PhysicsWorld&, eng::Object& wall, eng::CircleCollider2D* nub)> check;
    };
    const std::vector<Case> cases = {
        {"an ancestor of a body moved",
         [](eng::Object& frame, eng::Object&, eng::Object&, eng::World&) {
             frame.setLocalPosition({1, 0, 0});
         },
         [](eng::PhysicsWorld& physics, eng::Object& wall, eng::CircleCollider2D*) {
             const b2Fixture* f = fixtureOf(physics, wall.getComponent<eng::BoxCollider2D>());
             ASSERT_NE(f, nullptr);
             EXPECT_NEAR(f->GetBody()->GetPosition().x, 3.0f, 1e-4f);
             // A moving body under it is written back through its new frame.
             const eng::Object* rider = wall.parent()->findChild("rider");
             const b2Fixture* r = fixtureOf(physics, rider->getComponent<eng::CircleCollider2D>());
             ASSERT_NE(r, nullptr);
             EXPECT_GT(rider->position().x, 1.2f);
             EXPECT_NEAR(rider->position().x, r->GetBody()->GetPosition().x, 1e-4f);
         }},
        {"an ancestor of a body scaled",
         [](eng::Object& frame, eng::Object&, eng::Object&, eng::World&) {
             frame.setLocalScale({2, 2, 1});
         },
         [](eng::PhysicsWorld& physics, eng::Object& wall, eng::CircleCollider2D*) {
             const b2Fixture* f = fixtureOf(physics, wall.getComponent<eng::BoxCollider2D>());
             ASSERT_NE(f, nullptr);
             float top = 0;
             const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
             for (int i = 0; i < box->m_count; ++i) top = std::max(top, box->m_vertices[i].y);
             EXPECT_NEAR(top, 2.0f, 1e-5f);
         }},
        {"a collider moved under its body",
         [](eng::Object&, eng::Object&, eng::Object& nub, eng::World&) {
             nub.setLocalPosition({0.8f, 0, 0});
         },
         [](eng::PhysicsWorld& physics, eng::Object&, eng::CircleCollider2D* nub) {
             const b2Fixture* f = fixtureOf(physics, nub);
             ASSERT_NE(f, nullptr);
             EXPECT_NEAR(static_cast<const b2CircleShape*>(f->GetShape())->m_p.x, 0.8f, 1e-5f);
         }},
        {"the body object scaled",
         [](eng::Object&, eng::Object& ball, eng::Object&, eng::World&) {
             ball.setLocalScale({2, 2, 1});
         },
         [](eng::PhysicsWorld& physics, eng::Object&, eng::CircleCollider2D* nub) {
             const b2Fixture* f = fixtureOf(physics, nub);
             ASSERT_NE(f, nullptr);
             EXPECT_NEAR(f->GetShape()->m_radius, 0.4f, 1e-5f);
         }},
        {"a collider reshaped",
         [](eng::Object&, eng::Object&, eng::Object& nub, eng::World&) {
             nub.getComponent<eng::CircleCollider2D>()->setRadius(0.3f);
         },
         [](eng::PhysicsWorld& physics, eng::Object&, eng::CircleCollider2D* nub) {
             const b2Fixture* f = fixtureOf(physics, nub);
             ASSERT_NE(f, nullptr);
             EXPECT_NEAR(f->GetShape()->m_radius, 0.3f, 1e-5f);
         }},
        {"a collider destroyed during a step",
         [](eng::Object&, eng::Object& ball, eng::Object& nub, eng::World&) {
             ball.addComponent<DestroyAtStep>(nub.getComponent<eng::CircleCollider2D>(), 1);
         },
         [](eng::PhysicsWorld& physics, eng::Object&, eng::CircleCollider2D* nub) {
             EXPECT_EQ(fixtureOf(physics, nub), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World world;
        eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
        physics.setGravity({0, 0});
        eng::Object* frame = world.createObject("frame");
        eng::Object* wall = world.createObject("wall", frame);
        wall->setLocalPosition({2, 0, 0});
        wall->addComponent<eng::BoxCollider2D>()->setSize({0.2f, 2});
        eng::Object* rider = world.createObject("rider", frame);
        rider->setLocalPosition({0, 3, 0});
        rider->addComponent<eng::Rigidbody2D>()->setVelocity({1, 0});
        rider->addComponent<eng::CircleCollider2D>()->setRadius(0.2f);
        eng::Object* ball = world.createObject("ball");
        ball->setLocalPosition({-3, 0, 0});
        ball->addComponent<eng::Rigidbody2D>();
        eng::Object* nub = world.createObject("nub", ball);
        nub->setLocalPosition({0.5f, 0, 0});
        auto* nubCollider = nub->addComponent<eng::CircleCollider2D>();
        nubCollider->setRadius(0.2f);
        runSteps(world, 10);
        ASSERT_NE(fixtureOf(physics, nubCollider), nullptr);
        c.change(*frame, *ball, *nub, world);
        runSteps(world, 2);
        c.check(physics, *wall, nubCollider);
    }
}
