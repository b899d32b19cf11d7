// The goalkeeper scene's whole 45' match against the bare physics it stands on.
//
// BM_SimulateMatch/4: one headless match through the real flow in an app that has played a
// match before ("play again"), fixed seed.
// BM_RawArena/4: the same scene straight in Box2D: the template's bodies and colliders in the
// app's order, the shuffle of the balls to the slots and their launches from the match's stream,
// the keeper's walk and turning hand, the balls' kept pace, the turning boot, the speed limit, goal contacts
// and 0.2 s relaunches, and nothing else, for the same 45 s. It must score the full match's goals for the
// seed (checked: the benchmark fails when it does not).
// After the table the full match's time over the raw arena's is printed (target 1.15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "app/simulate_command.h"
#include "bench/arena_match_harness.h"
#include "bench/raw_arena_kit.h"
#include "engine/core/random.h"

namespace {

using namespace raw_arena;

constexpr int kMode = 4;
constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
constexpr float kRelaunchDelay = 0.2f;
constexpr int kRepetitions = 5;

struct Goal {
    int minute = 0;
    int slot = 0;
    bool operator==(const Goal&) const = default;
};

class Listener final : public b2ContactListener {
public:
    std::vector<int> scored;  // bodies of balls that touched the goal this step
    void BeginContact(b2Contact* contact) override {
        const auto* a = reinterpret_cast<const FixtureTag*>(contact->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<const FixtureTag*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        if (a->goal && !b->goal) scored.push_back(b->body);
        if (b->goal && !a->goal) scored.push_back(a->body);
    }
};

eng::Vec2 launch(eng::Random& random) {
    const float s = random.range(0, 2) == 1 ? 5.0f : -5.0f;
    const float y = random.range(0, 2) == 1 ? 5.0f : -3.0f;
    return {random.real(0.4f, 0.6f) * s, y};
}

int find(const ArenaDef& def, const std::string& name) {
    for (std::size_t i = 0; i < def.bodies.size(); ++i)
        if (def.bodies[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<Goal> playRawKeeper(const ArenaDef& def, std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    Listener listener;
    world.SetContactListener(&listener);
    eng::Random random(seed);

    const int shoe = find(def, "Shoe"), keeper = find(def, "Keeper"), hand = find(def, "Hand");
    std::vector<int> balls;  // body indices, in the scene's list order
    for (std::size_t i = 0; i < def.bodies.size(); ++i)
        if (!def.bodies[i].ball.empty()) balls.push_back(static_cast<int>(i));
    const auto& keeperFields = def.bodies[static_cast<std::size_t>(keeper)].fields;
    const float distanceY = keeperFields.value("DistanceY", 4.0f);
    const float speedMove = keeperFields.value("SpeedMove", 2.0f);
    const float handSpeed = keeperFields.value("SpeedRot", 180.0f);
    const float minSpeed =
        balls.empty() ? 0.0f : def.bodies[static_cast<std::size_t>(balls.front())].minSpeed;
    const float shoeSpeed = def.bodies[static_cast<std::size_t>(shoe)].fields.value("SpeedRot", 60.0f);

    // Every body at build, in template order; the balls out of play.
    std::vector<b2Body*> bodies;
    std::vector<std::vector<FixtureTag>> tags(def.bodies.size());
    for (std::size_t i = 0; i < def.bodies.size(); ++i) {
        const BodyDef& d = def.bodies[i];
        b2BodyDef bd;
        bd.type = d.type;
        bd.position = {d.position.x, d.position.y};
        bd.angle = d.degrees * eng::kDegToRad;
        bd.linearDamping = d.linearDamping;
        bd.angularDamping = d.angularDamping;
        bd.gravityScale = d.gravityScale;
        bd.enabled = d.ball.empty();
        bodies.push_back(world.CreateBody(&bd));
        for (const ColliderDef& c : d.colliders) tags[i].push_back({static_cast<int>(i), c.goal, c.cover});
    }
    auto addFixtures = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        for (std::size_t c = 0; c < def.bodies[k].colliders.size(); ++c)
            createFixture(*bodies[k], def.bodies[k].colliders[c], &tags[k][c]);
        if (def.bodies[k].type == b2_dynamicBody) eng::setBodyMass(*bodies[k], def.bodies[k].mass);
    };
    // The fixed parts first; the movers and balls come back at ready, the balls in shuffled order.
    for (std::size_t i = 0; i < def.bodies.size(); ++i)
        if (def.bodies[i].type == b2_staticBody) addFixtures(static_cast<int>(i));
    for (std::size_t i = 0; i + 1 < balls.size(); ++i) {
        const auto j = static_cast<std::size_t>(
            random.rangeInclusive(static_cast<std::int64_t>(i), static_cast<std::int64_t>(balls.size() - 1)));
        std::swap(balls[i], balls[j]);
    }
    for (int m : {shoe, keeper, hand}) addFixtures(m);
    for (int b : balls) addFixtures(b);
    auto slotOf = [&](int body) {
        const auto at = std::find(balls.begin(), balls.end(), body) - balls.begin();
        return at % 2 == 0 ? 1 : 0;
    };
    for (int b : balls) {
        bodies[static_cast<std::size_t>(b)]->SetEnabled(true);
        bodies[static_cast<std::size_t>(b)]->SetLinearVelocity([&] {
            const eng::Vec2 v = launch(random);
            return b2Vec2(v.x, v.y);
        }());
    }

    const BodyDef& kd = def.bodies[static_cast<std::size_t>(keeper)];
    const eng::Vec3 start{kd.position.x, kd.position.y, 0};
    const eng::Vec3 target = start + eng::Vec3{0, distanceY, 0};
    eng::Vec3 keeperAt = start;
    bool outwards = true, keeperMoved = false;
    float shoeDegrees = 0, handDegrees = 0;
    Sweep shoeSweep, keeperSweep, handSweep;
    shoeSweep.begin(bodies[static_cast<std::size_t>(shoe)],
                    def.bodies[static_cast<std::size_t>(shoe)].position, 0);
    keeperSweep.begin(bodies[static_cast<std::size_t>(keeper)], kd.position, 0);
    handSweep.begin(bodies[static_cast<std::size_t>(hand)], kd.position, 0);

    std::vector<bool> processing(def.bodies.size(), false), pending(def.bodies.size(), false);
    std::deque<std::pair<double, int>> relaunches;
    std::vector<Goal> goals;
    double time = 0, accumulator = 0;
    const float tickSeconds = static_cast<float>(kTick);
    for (int tick = 0; tick < kMatchSeconds * 60; ++tick) {
        time += kTick;
        accumulator += kTick;
        while (accumulator + 1e-9 >= kStepSeconds) {
            accumulator -= kStepSeconds;
            shoeDegrees = shoeDegrees + shoeSpeed * kStep;
            handDegrees = handDegrees + handSpeed * kStep;
            for (int b : balls)
                if (pending[static_cast<std::size_t>(b)]) {
                    pending[static_cast<std::size_t>(b)] = false;
                    addFixtures(b);
                }
            shoeSweep.push(true, def.bodies[static_cast<std::size_t>(shoe)].position, shoeDegrees);
            keeperSweep.push(keeperMoved, keeperAt.xy(), 0);
            handSweep.push(true, keeperAt.xy(), 0.0f + handDegrees);
            keeperMoved = false;
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            shoeSweep.pull();
            keeperSweep.pull();
            handSweep.pull();
            for (int b : listener.scored) {
                const auto k = static_cast<std::size_t>(b);
                if (def.bodies[k].ball.empty() || processing[k]) continue;
                processing[k] = true;
                goals.push_back({static_cast<int>(std::lround(time)), slotOf(b)});
                b2Body* body = bodies[k];
                body->SetEnabled(false);
                body->SetLinearVelocity({0, 0});
                body->SetAngularVelocity(0);
                while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
                body->SetTransform({def.bodies[k].position.x, def.bodies[k].position.y}, body->GetAngle());
                relaunches.push_back({time + static_cast<double>(kRelaunchDelay), b});
            }
            listener.scored.clear();
        }
        for (int b : balls) {
            b2Body* body = bodies[static_cast<std::size_t>(b)];
            if (!body->IsEnabled()) continue;
            limitSpeed(*body, def.bodies[static_cast<std::size_t>(b)].maxSpeed);
            // The keeper ball keeps its pace.
            const b2Vec2 v = body->GetLinearVelocity();
            const float speed = std::sqrt(v.x * v.x + v.y * v.y);
            if (speed < minSpeed && speed > 0) {
                const float k = minSpeed / speed;
                body->SetLinearVelocity({v.x * k, v.y * k});
            }
        }
        // The keeper's walk: one step a frame towards where it is heading; a frame at each end
        // only turns it round.
        {
            const eng::Vec3 destination = outwards ? target : start;
            const eng::Vec3 left = destination - keeperAt;
            const float squared = left.x * left.x + left.y * left.y + left.z * left.z;
            if (squared < 1e-10f) {
                outwards = !outwards;
            } else {
                const float distance = speedMove * tickSeconds;
                const float length = std::sqrt(squared);
                keeperAt = distance >= length ? destination : keeperAt + left * (distance / length);
                keeperMoved = true;
            }
        }
        while (!relaunches.empty() && time + 1e-9 >= relaunches.front().first) {
            const int b = relaunches.front().second;
            relaunches.pop_front();
            const auto k = static_cast<std::size_t>(b);
            processing[k] = false;
            bodies[k]->SetEnabled(true);
            const eng::Vec2 v = launch(random);
            bodies[k]->SetLinearVelocity({v.x, v.y});
            pending[k] = true;
        }
    }
    return goals;
}

scenarios::MatchRequest request() {
    return arena_bench::matchRequest(kMode, kSeed, kMatchSeconds);
}

void BM_SimulateMatch(benchmark::State& state) {
    arena_bench::simulateMatch(state, request());
}

void BM_RawArena(benchmark::State& state) {
    const auto def = readArena("SceneKeeper", "KeeperBall", {"KeeperKeeper", "KeeperShoe"});
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    arena_bench::rawArena(
        state, request(), [&] { return playRawKeeper(*def, kSeed); },
        [](const scenarios::MatchGoal& g) {
            return Goal{g.minute, g.slot};
        },
        "the raw arena no longer plays the full match's goals for the seed");
}

ARENA_MATCH_BENCH(BM_SimulateMatch, kMode, kRepetitions);
ARENA_MATCH_BENCH(BM_RawArena, kMode, kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    return arena_bench::run(argc, argv);
}
