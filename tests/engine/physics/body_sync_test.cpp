// Bodies and objects stay in step across quiet steps: every change that must reach a body (or
// come back from one) after a run of steps where nothing happened is seen at the next step.
#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>

#include "engine/physics/detail/placement.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using physics_test::runSteps;

// Finds the body through its fixtures, whose user data holds the address of the collider they were
// made for. Gives null while the collider has no fixture, and expects the object to have a
// collider.
const b2Body* bodyOf(eng::PhysicsWorld& physics, const eng::Object& object) {
    const auto* collider = object.getComponent<eng::Collider2D>();
    for (const b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (const_cast<b2Fixture*>(f)->GetUserData().pointer == reinterpret_cast<uintptr_t>(collider))
                return b;
    return nullptr;
}

int fixtureCount(const b2Body& body) {
    int n = 0;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

// Destroys an object in the step's own callbacks, before physics steps.
class DestroyNextStep final : public eng::Component {
public:
    explicit DestroyNextStep(eng::Object* target) : target_(target) {}

protected:
    // The target is cleared after the first call, so later steps do not destroy it a second time.
    void onPhysicsStep(float) override {
        if (target_) world().destroy(target_);
        target_ = nullptr;
    }

private:
    eng::Object* target_;
};

// The body count each tick sees after physics, before destroyed components are let go of.
class BodyCountProbe final : public eng::Component {
public:
    // Keeps a reference to the caller's vector, which has to outlive every tick of this component.
    explicit BodyCountProbe(std::vector<std::pair<std::uint64_t, int>>& seen) : seen_(seen) {}

protected:
    // The step number is stored beside the count so that a check can later pick out the tick that
    // followed a given step.
    void onTick(float) override {
        const eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world());
        seen_.emplace_back(physics.stepCount(), physics.bodyCount());
    }

private:
    std::vector<std::pair<std::uint64_t, int>>& seen_;
};

// The world each case starts from: a fixed floor and two balls resting on it three units apart,
// which fall asleep once enough steps have run. Bodies come only from the floor and the balls,
// three in all, as frame and shelf carry no collider.
struct Scene {
    eng::World world;
    // Taken from world, so it has to be declared after it.
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
    eng::Object* frame = nullptr;    // the sleeper's parent, at the origin
    eng::Object* shelf = nullptr;    // another parent, two units to the right
    eng::Object* sleeper = nullptr;  // a ball at rest on the floor, asleep
    eng::Object* striker = nullptr;  // a ball at rest further left, asleep
    std::vector<std::pair<std::uint64_t, int>> counts;

    Scene() {
        eng::Object* floor = world.createObject("floor");
        // Half of the 0.2 height is 0.1, so the floor's top lies at y = 0.
        floor->setLocalPosition({0, -0.1f, 0});
        floor->addComponent<eng::BoxCollider2D>()->setSize({20, 0.2f});
        frame = world.createObject("frame");
        shelf = world.createObject("shelf");
        // Put under this parent with its local x of 0 kept, the sleeper has to end up at x = 2.
        shelf->setLocalPosition({2, 0, 0});
        sleeper = ball("sleeper", frame, 0);
        striker = ball("striker", nullptr, -3);
    }
    // The height equals the radius, so the ball starts just touching the floor and has no fall to
    // recover from before it can sleep.
    eng::Object* ball(const char* name, eng::Object* parent, float x) {
        eng::Object* o = world.createObject(name, parent);
        o->setLocalPosition({x, 0.25f, 0});
        o->addComponent<eng::Rigidbody2D>();
        o->addComponent<eng::CircleCollider2D>()->setRadius(0.25f);
        return o;
    }
    // Dereferences the lookup, so it is only for objects whose fixture exists: a step must have
    // run since the collider was added.
    const b2Body& body(const eng::Object* o) { return *bodyOf(physics, *o); }
};

// Each case gets a fresh scene, runs it until both balls sleep, makes one change, runs the steps
// it allows and then checks. A change made by code gets a single step, so one noticed late fails.
TEST(PhysicsBodySync, EveryChangeAfterQuietStepsReachesBodiesAndObjects) {
    struct Case {
        const char* name;
        int steps;
        std::function<void(Scene&)> change;
        std::function<void(Scene&)> check;
    };
    const std::vector<Case> cases = {
        {"a sleeping body moved by code", 1,
         [](Scene& s) {
             s.sleeper->setLocalPosition({1, 0.25f, 0});
         },
         [](Scene& s) { EXPECT_NEAR(s.body(s.sleeper).GetPosition().x, 1.0f, 1e-6f); }},
        {"the parent of a sleeping body moved", 1,
         [](Scene& s) {
             // The sleeper's own local position is untouched here; its body has to move because
             // its world position became 0 + 1.
             s.frame->setLocalPosition({1, 0, 0});
         },
         [](Scene& s) { EXPECT_NEAR(s.body(s.sleeper).GetPosition().x, 1.0f, 1e-6f); }},
        {"the parent of a sleeping body turned", 1,
         [](Scene& s) {
             // The frame is lifted to the ball's height and the ball put at the frame's origin, so
             // the turn changes only the angle. Left at local (0, 0.25), the ball would swing to x
             // = -0.25.
             s.frame->setLocalPosition({0, 0.25f, 0});
             s.sleeper->setLocalPosition({0, 0, 0});
             s.frame->setLocalRotation(90);
         },
         [](Scene& s) {
             EXPECT_NEAR(s.body(s.sleeper).GetAngle(), eng::kPi / 2, 1e-5f);
             EXPECT_NEAR(s.body(s.sleeper).GetPosition().x, 0.0f, 1e-6f);
         }},
        {"a sleeping body put under another parent", 1,
         [](Scene& s) { s.sleeper->setParent(s.shelf, false); },
         [](Scene& s) { EXPECT_NEAR(s.body(s.sleeper).GetPosition().x, 2.0f, 1e-6f); }},
        {"a sleeping body woken by a contact", 40,
         [](Scene& s) {
             // The centres are 3 apart and the radii take up 0.5, so the striker has 2.5 units to
             // cover, a little over 0.4 seconds at full speed. That is why this case runs 40
             // steps.
             s.striker->getComponent<eng::Rigidbody2D>()->setVelocity({6, 0});
         },
         [](Scene& s) {
             EXPECT_TRUE(s.body(s.sleeper).IsAwake());
             // Nothing in the case moves this object by code, so its new position can only have
             // been written back from the body.
             EXPECT_GT(s.sleeper->position().x, 0.1f);
         }},
        {"a collider added to a sleeping body", 1,
         [](Scene& s) {
             // The child has no Rigidbody2D of its own, so its circle has to join the sleeper's
             // body as a second fixture.
             eng::Object* nub = s.world.createObject("nub", s.sleeper);
             nub->setLocalPosition({0, 0.3f, 0});
             nub->addComponent<eng::CircleCollider2D>()->setRadius(0.1f);
         },
         [](Scene& s) { EXPECT_EQ(fixtureCount(s.body(s.sleeper)), 2); }},
        {"a body destroyed in a step's callbacks", 1,
         [](Scene& s) {
             s.sleeper->addComponent<BodyCountProbe>(s.counts);
             s.sleeper->addComponent<DestroyNextStep>(s.striker);
             // The object is about to be destroyed; the null keeps the closing loop from touching
             // it.
             s.striker = nullptr;
         },
         [](Scene& s) {
             // Out of the world by the step that follows its destruction, not only at the end
             // of the tick.
             const std::uint64_t step = s.physics.stepCount();
             // Stays -1 if no tick was recorded for this step, which then fails the comparison.
             // Only the first count for the step is taken, since a later one could hide a body
             // that was removed late.
             int seen = -1;
             for (const auto& [at, count] : s.counts)
                 if (at == step && seen < 0) seen = count;
             // Floor, sleeper and striker make three bodies; without the striker two are left.
             EXPECT_EQ(seen, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // Box2D puts a body to sleep only after it has been still for half a second, so the scene
        // needs a long run first.
        runSteps(s.world, 120);
        // A ball still awake would let the case pass without testing a sleeping body, so the case
        // stops here.
        ASSERT_FALSE(s.body(s.sleeper).IsAwake());
        ASSERT_FALSE(s.body(s.striker).IsAwake());
        c.change(s);
        runSteps(s.world, c.steps);
        c.check(s);
        // Whatever moved, each object stands where its body is.
        for (const eng::Object* o : {s.sleeper, s.striker}) {
            if (!o) continue;
            const b2Body* b = bodyOf(s.physics, *o);
            ASSERT_NE(b, nullptr);
            EXPECT_NEAR(o->position().x, b->GetPosition().x, 1e-5f) << o->name();
            EXPECT_NEAR(o->position().y, b->GetPosition().y, 1e-5f) << o->name();
            // Objects turn in degrees, Box2D bodies in radians.
            EXPECT_NEAR(o->rotation() * eng::kDegToRad, b->GetAngle(), 1e-5f) << o->name();
        }
    }
}

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal.
std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Physics places bodies' objects with the frame's turns taken once; the figures must be
// Object's own to the bit, in any frame: turned, scaled, mirrored, flattened, nested.
TEST(PhysicsBodySync, PlacingUnderAKeptFrameMatchesObjectsOwnToTheBit) {
    struct Frame {
        const char* name;
        eng::Vec3 position, scale;
        float degrees;
    };
    // The last frame has an x scale of 0, which cannot be inverted; both ways of placing still
    // have to give the same bits there.
    const std::vector<Frame> frames = {
        {"plain", {0, 0, 0}, {1, 1, 1}, 0},
        {"moved and turned", {3.5f, -2.25f, 0.5f}, {1, 1, 1}, 37.5f},
        {"scaled", {-1, 4, 0}, {1.75f, 0.6f, 2}, -123.4f},
        {"mirrored", {0.3f, 0.1f, 0}, {-1, 1, 1}, 200},
        {"flattened", {1, 1, 0}, {0, 1, 1}, 90},
    };
    // A fixed seed, so a failing round comes back on the next run.
    std::mt19937 random(20261224);
    // Angles reach two full turns either way, so values outside one turn are covered too.
    std::uniform_real_distribution<float> coord(-10, 10), angle(-720, 720);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        eng::World world;
        // A turned grandparent, so that the parent's frame is always made up of two levels.
        eng::Object* grand = world.createObject("grand");
        grand->setLocalPosition({0.5f, -0.5f, 0});
        grand->setLocalRotation(15);
        eng::Object* parent = world.createObject("parent", grand);
        parent->setLocalPosition(f.position);
        parent->setLocalScale(f.scale);
        parent->setLocalRotation(f.degrees);
        // Twins under one parent: ours is placed through the kept frames, theirs through Object's
        // own methods.
        eng::Object* ours = world.createObject("ours", parent);
        eng::Object* theirs = world.createObject("theirs", parent);
        eng::detail::ParentFrames kept;
        // Taken once and used for all 50 rounds, which holds because neither parent nor grand
        // changes after this.
        const eng::Object::WorldFrame& frame = kept.of(*parent, 1);
        for (int i = 0; i < 50; ++i) {
            const eng::Vec3 start{coord(random), coord(random), coord(random)};
            const eng::Vec3 turn{angle(random), angle(random), angle(random)};
            for (eng::Object* o : {ours, theirs}) {
                o->setLocalPosition(start);
                o->setLocalEulerAngles(turn);
            }
            // The reading half: both twins have the same local values, so their world poses must
            // agree.
            const eng::detail::Pose read = kept.poseUnder(*ours);
            const eng::Object::WorldFrame expected = theirs->frameUnder(frame);
            EXPECT_EQ(bits(read.position.x), bits(expected.position.x));
            EXPECT_EQ(bits(read.position.y), bits(expected.position.y));
            EXPECT_EQ(bits(read.degrees), bits(expected.euler.z));

            // The placing half: both twins are sent to the same world point and angle, starting
            // from the same local values.
            const eng::Vec2 to{coord(random), coord(random)};
            const float degrees = angle(random);
            const std::uint32_t before = ours->transformVersion();
            const eng::Object::Pose2D placed = kept.placeUnder(*ours, to, degrees);
            const eng::Object::Pose2D wanted = theirs->placeInWorld(to, degrees, frame);
            EXPECT_EQ(ours->transformVersion(), before + 2) << "two sets, as Object's own";
            EXPECT_EQ(bits(placed.position.x), bits(wanted.position.x));
            EXPECT_EQ(bits(placed.position.y), bits(wanted.position.y));
            EXPECT_EQ(bits(placed.degrees), bits(wanted.degrees));
            // All three axes are compared, so a placement that treats the local z or the x and y
            // angles differently from Object's own is caught as well.
            for (int k = 0; k < 3; ++k) {
                const auto axis = [k](eng::Vec3 v) { return k == 0 ? v.x : k == 1 ? v.y : v.z; };
                EXPECT_EQ(bits(axis(ours->localPosition())), bits(axis(theirs->localPosition())));
                EXPECT_EQ(bits(axis(ours->localEulerAngles())), bits(axis(theirs->localEulerAngles())));
            }
        }
    }
}

}  // namespace
