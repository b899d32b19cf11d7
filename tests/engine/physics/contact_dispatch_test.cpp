// Begin-contacts: which components hear them, in what order, and what handlers may do.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "engine/physics/detail/body_host.h"
#include "scenarios/physics/ring_arena.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using physics_test::ContactEvent;
using physics_test::ContactLog;
using physics_test::runSteps;

class RawContactLog final : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override {
        events.emplace_back(step, c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
    }
    std::uint64_t step = 0;
    std::vector<std::tuple<std::uint64_t, const b2Body*, const b2Body*>> events;
};

// The engine's world (its ring turned by code) and a plain Box2D world built by the same
// numbers step alike; every contact Box2D reports reaches the engine's components, this side
// and then the other, in Box2D's order, one step at a time.
TEST(PhysicsContacts, ReachBothSidesInTheOrderBox2DReportedThem) {
    scenarios::RingArenaDef def;
    def.balls = 12;
    constexpr int kSteps = 600;

    eng::World world;
    const scenarios::RingArena arena = scenarios::buildRingArena(world, def);
    std::vector<ContactEvent> log;
    arena.ring->addComponent<ContactLog>(log);
    for (eng::Object* ball : arena.balls) ball->addComponent<ContactLog>(log);
    runSteps(world, kSteps);

    b2World raw(eng::detail::toB2(eng::PhysicsWorld::kDefaultGravity));
    scenarios::RawRingArena rawArena = scenarios::buildRawRingArena(raw, def);
    RawContactLog rawLog;
    raw.SetContactListener(&rawLog);
    for (int s = 1; s <= kSteps; ++s) {
        rawLog.step = static_cast<std::uint64_t>(s);
        scenarios::stepRawRingArena(raw, rawArena, 0.02f);
    }

    auto objectOf = [&](const b2Body* b) -> const eng::Object* {
        if (b == rawArena.ring) return arena.ring;
        const auto i = std::find(rawArena.balls.begin(), rawArena.balls.end(), b) - rawArena.balls.begin();
        return arena.balls[static_cast<std::size_t>(i)];
    };
    using Heard = std::tuple<std::uint64_t, const eng::Object*, const eng::Object*>;
    std::vector<Heard> expected, actual;
    for (const auto& [step, a, b] : rawLog.events) {
        expected.emplace_back(step, objectOf(a), objectOf(b));
        expected.emplace_back(step, objectOf(b), objectOf(a));
    }
    for (const ContactEvent& e : log) actual.emplace_back(e.step, e.receiver, e.other);
    EXPECT_GT(rawLog.events.size(), 30u);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(eng::PhysicsWorld::of(world).stateHash(), eng::hashBodies(raw));
}

struct AfterStepProbe {
    bool sawLockedWorld = false;
    int poseMismatches = 0;
    int turnedOff = 0;
};

// Takes its own body out of physics on its first contact, checking on the way that the step
// is over: the world is unlocked and the object already stands where its body ended.
class TurnOffOnContact final : public eng::Component {
public:
    explicit TurnOffOnContact(AfterStepProbe& probe) : probe_(probe) {}

protected:
    void onContactBegin(const eng::Collision2D&) override {
        b2World& box2d = eng::PhysicsWorld::of(world()).box2d();
        probe_.sawLockedWorld |= box2d.IsLocked();
        for (b2Body* b = box2d.GetBodyList(); b; b = b->GetNext())
            if (eng::detail::hostOf(*b)->object == &object() &&
                (b->GetPosition().x != object().position().x || b->GetPosition().y != object().position().y))
                ++probe_.poseMismatches;
        object().getComponent<eng::Rigidbody2D>()->setSimulated(false);
        ++probe_.turnedOff;
    }

private:
    AfterStepProbe& probe_;
};

// On the floor's first contact: deactivates one of the balls not in it and destroys the other.
class RemoveOthersOnFirstContact final : public eng::Component {
public:
    explicit RemoveOthersOnFirstContact(std::vector<eng::Object*> balls) : balls_(std::move(balls)) {}
    eng::Object* first = nullptr;
    eng::Object* deactivated = nullptr;
    eng::Handle<eng::Object> destroyed;

protected:
    void onContactBegin(const eng::Collision2D& c) override {
        if (first) return;
        first = c.other;
        for (eng::Object* b : balls_) {
            if (b == first) continue;
            if (!deactivated) {
                deactivated = b;
                b->setActive(false);
            } else {
                destroyed = b;
                world().destroy(b);
            }
        }
    }

private:
    std::vector<eng::Object*> balls_;
};

class PhysicsDispatch : public physics_test::PhysicsFixture {};

// Three balls land on a floor in the same step. The floor's first handler takes two of them
// away; the first ball's own handler switches its body off. Switching off and removing are
// safe because the step is over, and a side taken away earlier in the dispatch hears nothing.
TEST_F(PhysicsDispatch, HandlersRunAfterTheStepAndRemovedSidesHearNothingMore) {
    std::vector<ContactEvent> log;
    AfterStepProbe probe;
    eng::Object* floor = makeWall("floor", {0, 0}, {8, 0.2f});
    floor->addComponent<ContactLog>(log);
    std::vector<eng::Object*> balls;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        eng::Object* ball = makeBall("ball", {x, 1});
        ball->addComponent<ContactLog>(log);
        ball->addComponent<TurnOffOnContact>(probe);
        balls.push_back(ball);
    }
    auto* remover = floor->addComponent<RemoveOthersOnFirstContact>(balls);

    world.runUntil([&] { return !log.empty(); }, 200);
    ASSERT_NE(remover->first, nullptr);
    eng::Object* first = remover->first;
    const eng::Vec2 restedAt = at(first);
    runSteps(world, 50);

    ASSERT_EQ(log.size(), 4u);  // first ball and floor, then the floor alone twice
    std::vector<const eng::Object*> floorHeard;
    for (const ContactEvent& e : log) {
        EXPECT_EQ(e.step, log.front().step);
        EXPECT_TRUE(e.receiver == floor || e.receiver == first);
        if (e.receiver == floor) floorHeard.push_back(e.other);
    }
    // Both sides of the first contact hear it before the next contact is delivered.
    EXPECT_NE(log[0].receiver, log[1].receiver);
    EXPECT_EQ(log[2].receiver, floor);
    EXPECT_EQ(log[3].receiver, floor);
    EXPECT_NE(std::find(floorHeard.begin(), floorHeard.end(), remover->deactivated), floorHeard.end());
    EXPECT_NE(std::find(floorHeard.begin(), floorHeard.end(), nullptr), floorHeard.end());  // destroyed
    EXPECT_FALSE(remover->destroyed);
    EXPECT_FALSE(probe.sawLockedWorld);
    EXPECT_EQ(probe.poseMismatches, 0);
    EXPECT_EQ(probe.turnedOff, 1);
    EXPECT_EQ(at(first), restedAt);  // switched off inside the dispatch: it stays
}

// Counts the contacts it hears.
class HeardCount final : public eng::Component {
public:
    int heard = 0;

protected:
    void onContactBegin(const eng::Collision2D&) override { ++heard; }
};

// Hears nothing: it keeps the base handler.
class Deaf final : public eng::Component {};

// A ball bouncing between two walls hits one about every 33 steps. A listener hears exactly
// the contacts that come while it is enabled and active, however its state changed between
// them; components that keep the base handler are passed over.
TEST_F(PhysicsDispatch, ListenersHearTheContactsOfWhileTheyAreOn) {
    struct Case {
        const char* name;
        std::function<void(eng::Object& target, HeardCount*& listener)> before;   // at the start
        std::function<void(eng::Object& target, HeardCount*& listener)> between;  // after one contact
        int heard;
    };
    auto add = [](eng::Object& o, HeardCount*& listener) { listener = o.addComponent<HeardCount>(); };
    auto none = [](eng::Object&, HeardCount*&) {};
    const std::vector<Case> cases = {
        {"on throughout", add, none, 2},
        {"disabled after the first", add, [](eng::Object&, HeardCount*& l) { l->setEnabled(false); }, 1},
        {"disabled before the first, enabled after it",
         [](eng::Object& o, HeardCount*& l) {
             l = o.addComponent<HeardCount>();
             l->setEnabled(false);
         },
         [](eng::Object&, HeardCount*& l) { l->setEnabled(true); }, 1},
        {"added after the first", none, add, 1},
    };
    for (const Case& c : cases)
        for (const bool onBody : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (onBody ? ", on the body object" : ", on the collider's object"));
            eng::World w;
            eng::PhysicsWorld::of(w).setGravity({0, 0});
            for (float x : {-2.0f, 2.0f}) {
                eng::Object* wall = w.createObject("wall");
                wall->setLocalPosition({x, 0, 0});
                wall->addComponent<eng::BoxCollider2D>()->setSize({0.2f, 4});
            }
            eng::Object* ball = w.createObject("ball");
            ball->addComponent<Deaf>();
            ball->addComponent<eng::Rigidbody2D>()->setVelocity({5, 0});
            eng::Object* rim = w.createObject("rim", ball);
            auto* circle = rim->addComponent<eng::CircleCollider2D>();
            circle->setRadius(0.25f);
            circle->setMaterial({0, 1});
            ball->addComponent<Deaf>();
            // A collider on a child tells its own object as well as the body's.
            eng::Object& target = onBody ? *ball : *rim;
            HeardCount* listener = nullptr;
            c.before(target, listener);
            runSteps(w, 30);
            c.between(target, listener);
            runSteps(w, 40);
            ASSERT_NE(listener, nullptr);
            EXPECT_EQ(listener->heard, c.heard);
        }
}

}  // namespace
