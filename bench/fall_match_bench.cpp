// The fall scene's whole 45' match against the bare physics it stands on.
//
// BM_SimulateMatch/6: one headless match through the real flow in an app that has played a
// match before ("play again"), fixed seed.
// BM_RawArena/6: the same board straight in Box2D: the template's bodies and colliders in the
// app's order, the launches from the match's stream, the speed limit, the goal's and the
// out-of-play surface's contacts and the 0.2 s relaunches, and nothing else, for the same 45 s.
// It must score the full match's goals for the seed (checked: the benchmark fails when it does
// not). After the table the full match's time over the raw arena's is printed (target 1.15).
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

constexpr int kMode = 6;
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
    struct Report {
        int body;
        bool goal;
    };
    std::vector<Report> reports;  // balls that touched the goal or the cover this step
    void BeginContact(b2Contact* contact) override {
        const auto* a = reinterpret_cast<const FixtureTag*>(contact->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<const FixtureTag*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        if (a->goal || a->cover) reports.push_back({b->body, a->goal});
        if (b->goal || b->cover) reports.push_back({a->body, b->goal});
    }
};

b2Vec2 launch(eng::Random& random) {
    const float x = 2.0f * random.real(-0.98f, 0.98f);
    const float y = 2.0f * random.real(0.0f, 0.9f);
    return {x, y};
}

std::vector<Goal> playRawFall(const ArenaDef& def, std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    Listener listener;
    world.SetContactListener(&listener);
    eng::Random random(seed);

    std::vector<int> balls;  // body indices; the ball at position i plays for slot i
    std::vector<b2Body*> bodies;
    std::vector<std::vector<FixtureTag>> tags(def.bodies.size());
    for (std::size_t i = 0; i < def.bodies.size(); ++i) {
        const BodyDef& d = def.bodies[i];
        if (!d.ball.empty()) balls.push_back(static_cast<int>(i));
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
    for (std::size_t i = 0; i < def.bodies.size(); ++i)
        if (def.bodies[i].ball.empty()) addFixtures(static_cast<int>(i));
    for (int b : balls) addFixtures(b);
    for (int b : balls) {
        bodies[static_cast<std::size_t>(b)]->SetEnabled(true);
        bodies[static_cast<std::size_t>(b)]->SetLinearVelocity(launch(random));
    }

    std::vector<bool> processing(def.bodies.size(), false), pending(def.bodies.size(), false);
    std::deque<std::pair<double, int>> relaunches;
    std::vector<Goal> goals;
    double time = 0, accumulator = 0;
    for (int tick = 0; tick < kMatchSeconds * 60; ++tick) {
        time += kTick;
        accumulator += kTick;
        while (accumulator + 1e-9 >= kStepSeconds) {
            accumulator -= kStepSeconds;
            for (int b : balls)
                if (pending[static_cast<std::size_t>(b)]) {
                    pending[static_cast<std::size_t>(b)] = false;
                    addFixtures(b);
                }
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            for (const Listener::Report& r : listener.reports) {
                const auto k = static_cast<std::size_t>(r.body);
                if (def.bodies[k].ball.empty() || processing[k]) continue;
                processing[k] = true;
                if (r.goal) {
                    const auto slot = std::find(balls.begin(), balls.end(), r.body) - balls.begin();
                    goals.push_back({static_cast<int>(std::lround(time)), static_cast<int>(slot)});
                }
                b2Body* body = bodies[k];
                body->SetEnabled(false);
                body->SetLinearVelocity({0, 0});
                body->SetAngularVelocity(0);
                while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
                body->SetTransform({def.bodies[k].position.x, def.bodies[k].position.y}, body->GetAngle());
                relaunches.push_back({time + static_cast<double>(kRelaunchDelay), r.body});
            }
            listener.reports.clear();
        }
        for (int b : balls) {
            b2Body* body = bodies[static_cast<std::size_t>(b)];
            if (body->IsEnabled()) limitSpeed(*body, def.bodies[static_cast<std::size_t>(b)].maxSpeed);
        }
        while (!relaunches.empty() && time + 1e-9 >= relaunches.front().first) {
            const auto k = static_cast<std::size_t>(relaunches.front().second);
            relaunches.pop_front();
            processing[k] = false;
            bodies[k]->SetEnabled(true);
            bodies[k]->SetLinearVelocity(launch(random));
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
    const auto def = readArena("SceneFall", "FallBall", {});
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    arena_bench::rawArena(
        state, request(), [&] { return playRawFall(*def, kSeed); },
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
