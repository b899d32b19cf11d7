// The stadium's whole 45' match against the bare physics it stands on.
//
// BM_SimulateMatch/3: one headless match through the real flow, in an app that has played one
// before ("play again"), fixed seed. BM_RawArena/3: the same stadium straight in Box2D, its
// bodies built from the template's geometry in the app's order, with the app's clock of ticks
// and physics steps, the launches drawn from the match's stream, the speed limit and the
// stall kick, the goal's slide (moved by code each frame, its kinematic body chasing it each
// step), the goal contacts and the 0.2 s relaunches, and nothing else. It must score the full
// match's goals for the seed (checked: the benchmark fails when it does not). After the table
// the full match's time over the raw arena's is printed (target: at most 1.15).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/simulate_command.h"
#include "bench/arena_match_harness.h"
#include "bench/raw_arena_kit.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/scenes/PatrolRoute.h"
#include "game/scenes/stadium/StadiumBall.h"
#include "game/scenes/stadium/StadiumGoal.h"

namespace {

constexpr int kMode = 3;
constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
constexpr float kStep = 0.02f;
constexpr double kStepSeconds = 0.02;
constexpr double kTick = 1.0 / 60.0;
constexpr float kRelaunchDelay = 0.2f;  // as the scene waits it
constexpr int kRepetitions = 5;

struct RawGoal {
    int minute = 0;
    int slot = 0;
    bool operator==(const RawGoal&) const = default;
};

struct Slide {
    float speed = 1, distance = 1;
};

Slide readSlide(const std::string& sceneClass) {
    Slide s;
    auto text = eng::ResourceRoots::installed().readText(decider::SceneTemplatePath(sceneClass), {".json"});
    if (!text) return s;
    std::vector<const nlohmann::json*> todo;
    const nlohmann::json root = nlohmann::json::parse(*text);
    todo.push_back(&root);
    while (!todo.empty()) {
        const nlohmann::json& n = *todo.back();
        todo.pop_back();
        if (const auto* goal = bench_arena::componentEndingIn(n, "StadiumGoal")) {
            const auto f = bench_arena::fieldsOf(goal);
            s.speed = f.value("Speed", 2.0f);
            s.distance = f.value("DistanceX", 2.0f);
        }
        if (n.contains("children"))
            for (const auto& c : n["children"]) todo.push_back(&c);
    }
    return s;
}

b2Vec2 launch(eng::Random& random) {
    const float u = random.real(0.4f, 0.6f);
    const float s = random.range(0, 2) == 1 ? 10.0f : -10.0f;
    const float y = random.range(0, 2) == 1 ? 7.0f : -7.0f;
    return {u * s, y};
}

// The goal's slide by code, one frame at a time, and its body chasing where code put it.
class RawSlide {
public:
    RawSlide(b2Body* body, eng::Vec3 start, const Slide& s)
        : body_(body),
          route_{start + eng::Vec3{s.distance, 0, 0}, start - eng::Vec3{s.distance, 0, 0}, start},
          at_(start),
          synced_(start),
          speed_(s.speed) {}

    void frame() {
        for (;;) {
            const eng::Vec3 d = at_ - route_[leg_];
            if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) break;
            leg_ = (leg_ + 1) % route_.size();
        }
        at_ = decider::PatrolRoute::stepTowards(at_, route_[leg_], speed_ * static_cast<float>(kTick));
    }
    void beforeStep() {
        if (at_.x != synced_.x || at_.y != synced_.y) {
            synced_ = at_;
            driving_ = true;
        }
        if (driving_) {
            if (!swept_) {
                kept_ = body_->GetLinearVelocity();
                keptAngular_ = body_->GetAngularVelocity();
                swept_ = true;
            }
            const b2Vec2 p = body_->GetPosition();
            body_->SetLinearVelocity({(synced_.x - p.x) / kStep, (synced_.y - p.y) / kStep});
            body_->SetAngularVelocity(std::remainder(0.0f - body_->GetAngle(), 2.0f * b2_pi) / kStep);
        } else if (swept_) {
            body_->SetLinearVelocity(kept_);
            body_->SetAngularVelocity(keptAngular_);
            swept_ = false;
        }
    }
    void afterStep() {
        if (!driving_) return;
        const b2Vec2 p = body_->GetPosition();
        if (std::fabs(synced_.x - p.x) <= 1e-4f && std::fabs(synced_.y - p.y) <= 1e-4f &&
            std::fabs(std::remainder(0.0f - body_->GetAngle(), 2.0f * b2_pi)) <= 1e-4f)
            driving_ = false;
    }

private:
    b2Body* body_;
    std::array<eng::Vec3, 3> route_;
    std::size_t leg_ = 0;
    eng::Vec3 at_, synced_;
    float speed_;
    bool driving_ = false, swept_ = false;
    b2Vec2 kept_{0, 0};
    float keptAngular_ = 0;
};

std::vector<RawGoal> playRawStadium(const bench_arena::ArenaDef& def, const Slide& slide,
                                    std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    bench_arena::GoalContacts contacts;
    world.SetContactListener(&contacts);
    eng::Random random(seed);
    bench_arena::RawBodies bodies = bench_arena::buildBodies(world, def, true);
    std::vector<b2Body*>& balls = bodies.balls;
    for (b2Body* b : balls) b->SetLinearVelocity(launch(random));
    RawSlide goal(bodies.kinematic, {def.yard.p.x, def.yard.p.y, 0}, slide);
    goal.frame();

    std::vector<double> relaunchAt(balls.size(), -1);
    std::vector<bool> processing(balls.size(), false);
    std::vector<RawGoal> goals;
    double time = 0, accumulator = 0;
    for (int tick = 0; tick < kMatchSeconds * 60; ++tick) {
        time += kTick;
        accumulator += kTick;
        while (accumulator + 1e-9 >= kStepSeconds) {
            accumulator -= kStepSeconds;
            goal.beforeStep();
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            goal.afterStep();
            for (const auto& hit : contacts.hits) {
                const auto k = static_cast<std::size_t>(hit.ball);
                if (processing[k]) continue;
                processing[k] = true;
                goals.push_back({static_cast<int>(std::lround(time)), hit.ball});
                balls[k]->SetEnabled(false);
                balls[k]->SetLinearVelocity({0, 0});
                balls[k]->SetAngularVelocity(0);
                balls[k]->SetTransform(def.balls[k].start, balls[k]->GetAngle());
                relaunchAt[k] = time + static_cast<double>(kRelaunchDelay);
            }
            contacts.hits.clear();
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (!balls[i]->IsEnabled()) continue;
            b2Vec2 v = balls[i]->GetLinearVelocity();
            const float max = def.balls[i].maxSpeed;
            if (v.LengthSquared() > max * max) {
                const float k = max / v.Length();
                v = {v.x * k, v.y * k};
                balls[i]->SetLinearVelocity(v);
            }
            const eng::Vec2 kicked = decider::StadiumBall::AntiStall({v.x, v.y});
            if (kicked.x != v.x || kicked.y != v.y) balls[i]->SetLinearVelocity({kicked.x, kicked.y});
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (relaunchAt[i] < 0 || time + 1e-9 < relaunchAt[i]) continue;
            relaunchAt[i] = -1;
            processing[i] = false;
            balls[i]->SetEnabled(true);
            balls[i]->SetLinearVelocity(launch(random));
        }
        goal.frame();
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
    const std::string sceneClass = scenarios::sceneClassOf(kMode, false);
    const auto def = bench_arena::readArena(sceneClass);
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    const Slide slide = readSlide(sceneClass);
    if (!arena_bench::rawArena(
            state, request(), [&] { return playRawStadium(*def, slide, kSeed); },
            [](const scenarios::MatchGoal& g) {
                return RawGoal{g.minute, g.slot};
            },
            "the raw stadium no longer plays the full match's goals for the seed"))
        return;
    state.counters["colliders"] = static_cast<double>(def->colliders.size());
}

ARENA_MATCH_BENCH(BM_SimulateMatch, kMode, kRepetitions);
ARENA_MATCH_BENCH(BM_RawArena, kMode, kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    return arena_bench::run(argc, argv);
}
