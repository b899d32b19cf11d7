// A whole 45' match against the bare physics it stands on.
//
// BM_SimulateMatch/<mode>: one headless match through the real flow (NewMatch, the options
// popup's play button, the countdown, StartMatch, the clock, EndMatch and the result popup)
// in an app that has played a match before, as "play again" does, fixed seed.
// BM_SimulateFirstMatch/<mode>: the same as the first match of a freshly booted app (the boot
// is not timed), which also builds the popups a match shows.
// BM_RawArena/<mode>: the same arena straight in Box2D: bodies and colliders built from the
// scene template's geometry (read from the packaged JSON, so it follows the template) in the
// app's order and frames, the same clock of ticks and physics steps, balls, launches and
// draws from the match's stream, speed limit, goal contacts, 0.2 s relaunches and turning
// yard, and nothing else, for the same 45 s of play. It must score the full match's goals
// for the seed (checked: the benchmark fails when it does not).
// BM_PlayAgain/<mode>: the 50th match of one app against its first.
// The ...Night variants do the same for the night arena. After the table the full match's time
// over the raw arena's is printed, for "play again" (target: at most 1.15) and for the first
// match (at most 1.3).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate_command.h"
#include "bench/min_ratio_reporter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "game/scenes/SceneController.h"

namespace {

constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
constexpr float kStep = 0.02f;
constexpr double kStepSeconds = 0.02;
constexpr double kTick = 1.0 / 60.0;
constexpr float kRelaunchDelay = 0.2f;
constexpr int kRepetitions = 5;

// --- the arena's geometry, read from the template -----------------------------------------

struct Pose {
    b2Vec2 p{0, 0};
    float radians = 0;
    b2Vec2 scale{1, 1};

    b2Vec2 apply(b2Vec2 local) const {
        const float x = local.x * scale.x, y = local.y * scale.y;
        const float c = std::cos(radians), s = std::sin(radians);
        return {p.x + c * x - s * y, p.y + s * x + c * y};
    }
    Pose then(const Pose& local) const {
        return {apply(local.p), radians + local.radians, {scale.x * local.scale.x, scale.y * local.scale.y}};
    }
    // World point into this pose's frame (rotation and translation only: bodies have no scale).
    b2Vec2 toLocal(b2Vec2 world) const {
        const float x = world.x - p.x, y = world.y - p.y;
        const float c = std::cos(radians), s = std::sin(radians);
        return {c * x + s * y, -s * x + c * y};
    }
};

enum class Owner { Ground, Yard, Ball };

struct ColliderDef {
    Owner owner = Owner::Ground;
    int ball = -1;
    int ground = -1;  // the static body it belongs to (-1: one at the origin)
    bool goal = false;
    enum class Kind { Circle, Box, Chain } kind = Kind::Circle;
    std::vector<b2Vec2> points;  // Chain: in the owner's frame
    bool closed = false;
    b2Vec2 centre{0, 0};  // Circle, Box: in the owner's frame
    float radius = 0;
    b2Vec2 half{0, 0};
    float radians = 0;
    float friction = 0.4f, bounciness = 0;
};

struct BallDef {
    b2Vec2 start{0, 0};
    float mass = 1, gravityScale = 1, linearDamping = 0, angularDamping = 0, maxSpeed = 10;
};

struct ArenaDef {
    int passColours = 0;        // the night ring's palette, shuffled per pass from the match's stream
    std::vector<Pose> grounds;  // a static body for each static body part, in template order
    Pose yard;
    float yardDegreesPerSecond = 45;
    std::vector<BallDef> balls;
    std::vector<ColliderDef> colliders;
};

b2Vec2 vec(const nlohmann::json& j, b2Vec2 fallback = {0, 0}) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

Pose localPose(const nlohmann::json& node) {
    Pose pose;
    if (node.contains("position")) pose.p = vec(node["position"]);
    if (node.contains("rotation")) {
        const auto& r = node["rotation"];
        pose.radians = (r.is_array() ? r.back().get<float>() : r.get<float>()) * b2_pi / 180.0f;
    }
    if (node.contains("scale")) pose.scale = vec(node["scale"], {1, 1});
    return pose;
}

const nlohmann::json* componentEndingIn(const nlohmann::json& node, const std::string& suffix) {
    if (!node.contains("components")) return nullptr;
    for (const auto& c : node["components"]) {
        const std::string type = c.value("type", "");
        if (type.size() >= suffix.size() &&
            type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &c;
    }
    return nullptr;
}

nlohmann::json fieldsOf(const nlohmann::json* c) {
    return c && c->contains("fields") ? (*c)["fields"] : nlohmann::json::object();
}

class ArenaReader {
public:
    ArenaDef def;

    // `inBody` is the node's pose in the frame of the body it belongs to, composed from that
    // body down as the app places colliders (through world coordinates the sums would round).
    void walk(const nlohmann::json& node, const Pose& parent, const Pose& parentInBody, Owner owner, int ball,
              int ground = -1) {
        const Pose local = localPose(node);
        const Pose pose = parent.then(local);
        Pose inBody = parentInBody.then(local);
        const Pose bodyOrigin{{0, 0}, 0, pose.scale};
        if (const auto* scene = componentEndingIn(node, "SceneCircleNight"))
            def.passColours =
                static_cast<int>(fieldsOf(scene).value("clCircleBorder", nlohmann::json::array()).size());
        if (const auto* yard = componentEndingIn(node, "YardInside")) {
            inBody = bodyOrigin;
            owner = Owner::Yard;
            def.yard = pose;
            def.yardDegreesPerSecond = fieldsOf(yard).value("SpeedRot", 45.0f);
        }
        const auto* body = componentEndingIn(node, "BodyPart");
        if (body && componentEndingIn(node, "Ball")) {
            inBody = bodyOrigin;
            owner = Owner::Ball;
            ball = static_cast<int>(def.balls.size());
            BallDef b;
            b.start = pose.p;
            const auto f = fieldsOf(body);
            b.mass = f.value("mass", 1.0f);
            b.gravityScale = f.value("gravityScale", 1.0f);
            b.linearDamping = f.value("linearDamping", 0.0f);
            b.angularDamping = f.value("angularDamping", 0.0f);
            b.maxSpeed = fieldsOf(componentEndingIn(node, "Ball")).value("maxSpeed", 10.0f);
            def.balls.push_back(b);
        }
        if (body && owner == Owner::Ground) {
            inBody = bodyOrigin;
            ground = static_cast<int>(def.grounds.size());
            def.grounds.push_back({pose.p, pose.radians, {1, 1}});
        }
        const bool goal = componentEndingIn(node, "Goal") != nullptr;
        if (node.contains("components"))
            for (const auto& c : node["components"])
                addCollider(c, inBody, Pose{}, owner, ball, ground, goal);
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child, pose, inBody, owner, ball, ground);
    }

private:
    void addCollider(const nlohmann::json& c, const Pose& pose, const Pose& frame, Owner owner, int ball,
                     int ground, bool goal) {
        const std::string type = c.value("type", "");
        if (type != "CirclePart" && type != "BoxPart" && type != "EdgePart" && type != "RingPart") return;
        const auto f = fieldsOf(&c);
        ColliderDef d;
        d.owner = owner;
        d.ball = ball;
        d.ground = ground;
        d.goal = goal;
        d.friction = f.value("friction", 0.4f);
        d.bounciness = f.value("bounciness", 0.0f);
        const b2Vec2 offset = f.contains("offset") ? vec(f["offset"]) : b2Vec2(0, 0);
        auto place = [&](b2Vec2 local) {
            return frame.toLocal(pose.apply({local.x + offset.x, local.y + offset.y}));
        };
        const float scale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
        if (type == "CirclePart") {
            d.kind = ColliderDef::Kind::Circle;
            d.centre = place({0, 0});
            d.radius = f.value("radius", 0.5f) * scale;
        } else if (type == "BoxPart") {
            d.kind = ColliderDef::Kind::Box;
            const b2Vec2 size = f.contains("size") ? vec(f["size"]) : b2Vec2(1, 1);
            d.centre = place({0, 0});
            d.half = {0.5f * size.x * std::fabs(pose.scale.x), 0.5f * size.y * std::fabs(pose.scale.y)};
            d.radians = pose.radians - frame.radians;
        } else {
            d.kind = ColliderDef::Kind::Chain;
            std::vector<eng::Vec2> local;
            if (type == "EdgePart") {
                for (const auto& p : f["points"]) local.push_back({p[0].get<float>(), p[1].get<float>()});
                d.closed = f.value("closed", false);
            } else {
                const int gap = f.value("gapSegments", 0);
                local = eng::ringContainerPoints(f.value("radius", 1.0f), f.value("segments", 64), gap,
                                                 f.value("gapCenterDegrees", 90.0f));
                if (f.value("outside", false)) std::reverse(local.begin(), local.end());
                d.closed = gap == 0;
            }
            for (eng::Vec2 p : local) d.points.push_back(place({p.x, p.y}));
            if (pose.scale.x * pose.scale.y < 0) std::reverse(d.points.begin(), d.points.end());
        }
        def.colliders.push_back(std::move(d));
    }
};

std::optional<ArenaDef> readArena(const std::string& sceneClass) {
    auto text = eng::ResourceRoots::installed().readText(decider::SceneTemplatePath(sceneClass), {".json"});
    if (!text) return std::nullopt;
    ArenaReader reader;
    reader.walk(nlohmann::json::parse(*text), Pose{}, Pose{}, Owner::Ground, -1);
    if (reader.def.balls.empty()) return std::nullopt;
    return reader.def;
}

// --- the raw arena: the match's physics and rules, nothing else ---------------------------

struct FixtureTag {
    bool goal = false;
    int ball = -1;
};

class GoalListener final : public b2ContactListener {
public:
    std::vector<int> scored;  // balls that touched the goal this step
    void BeginContact(b2Contact* contact) override {
        const auto* a = reinterpret_cast<const FixtureTag*>(contact->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<const FixtureTag*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        if (a->goal && b->ball >= 0) scored.push_back(b->ball);
        if (b->goal && a->ball >= 0) scored.push_back(a->ball);
    }
};

b2Vec2 launch(eng::Random& random) {
    const float x = 6.0f * random.real(-4.0f, 4.0f);
    const float y = 6.0f * random.real(0.4f, 0.9f);
    return {x, y};
}

struct RawGoal {
    int minute = 0;
    int slot = 0;
    bool operator==(const RawGoal&) const = default;
};

// The match stream's draws for a new pass of the night ring's colours (a Fisher-Yates pass).
void shufflePass(eng::Random& random, int colours) {
    for (int i = 0; i < colours - 1; ++i) random.rangeInclusive(i, colours - 1);
}

// Plays 45 s of the arena; returns the goals with their shown minutes.
std::vector<RawGoal> playRawArena(const ArenaDef& def, std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    GoalListener listener;
    world.SetContactListener(&listener);
    eng::Random random(seed);

    // The bodies in the order the app makes them: the static parts, the yard, the balls.
    std::vector<b2Body*> grounds;
    for (const Pose& g : def.grounds) {
        b2BodyDef groundDef;
        groundDef.position = g.p;
        groundDef.angle = g.radians;
        grounds.push_back(world.CreateBody(&groundDef));
    }
    b2Body* ground = nullptr;
    b2BodyDef yardDef;
    yardDef.type = b2_kinematicBody;
    yardDef.position = def.yard.p;
    yardDef.angle = def.yard.radians;
    b2Body* yard = world.CreateBody(&yardDef);
    std::vector<b2Body*> balls;
    for (const BallDef& b : def.balls) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position = b.start;
        bodyDef.gravityScale = b.gravityScale;
        bodyDef.linearDamping = b.linearDamping;
        bodyDef.angularDamping = b.angularDamping;
        balls.push_back(world.CreateBody(&bodyDef));
    }
    std::vector<FixtureTag> tags(def.colliders.size());
    for (std::size_t i = 0; i < def.colliders.size(); ++i) {
        const ColliderDef& c = def.colliders[i];
        tags[i] = {c.goal, c.owner == Owner::Ball ? c.ball : -1};
        if (c.owner == Owner::Ground && c.ground < 0 && !ground) {
            b2BodyDef groundDef;
            ground = world.CreateBody(&groundDef);
        }
        b2Body* body = c.owner == Owner::Yard   ? yard
                       : c.owner == Owner::Ball ? balls[static_cast<std::size_t>(c.ball)]
                       : c.ground >= 0          ? grounds[static_cast<std::size_t>(c.ground)]
                                                : ground;
        b2FixtureDef fd;
        fd.friction = c.friction;
        fd.restitution = c.bounciness;
        fd.density = 1.0f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&tags[i]);
        b2CircleShape circle;
        b2PolygonShape box;
        b2ChainShape chain;
        if (c.kind == ColliderDef::Kind::Circle) {
            circle.m_p = c.centre;
            circle.m_radius = c.radius;
            fd.shape = &circle;
        } else if (c.kind == ColliderDef::Kind::Box) {
            box.SetAsBox(c.half.x, c.half.y, c.centre, c.radians);
            fd.shape = &box;
        } else {
            const auto n = static_cast<int32>(c.points.size());
            if (c.closed) {
                chain.CreateLoop(c.points.data(), n);
            } else {
                const b2Vec2 before = 2.0f * c.points.front() - c.points[1];
                const b2Vec2 after = 2.0f * c.points.back() - c.points[c.points.size() - 2];
                chain.CreateChain(c.points.data(), n, before, after);
            }
            fd.shape = &chain;
        }
        body->CreateFixture(&fd);
    }
    for (std::size_t i = 0; i < balls.size(); ++i) eng::setBodyMass(*balls[i], def.balls[i].mass);

    // The side draw, then both launches, as the scene does them.
    const float turnDegrees = def.yardDegreesPerSecond * (random.chance(0.5) ? 1.0f : -1.0f);
    shufflePass(random, def.passColours);
    int coloursLeft = def.passColours;
    for (b2Body* b : balls) b->SetLinearVelocity(launch(random));
    // The app's clock: ticks of 1/60 s, physics steps of 0.02 s from an accumulator that the
    // match's start empties. Per step the yard turns by code (from the first relaunch on) and
    // its body chases the new angle; per tick the speed limit, then relaunches whose 0.2 s
    // wait has run out.
    const float yardBaseDegrees = def.yard.radians * 180.0f / b2_pi;
    bool turning = false;
    float yardDegrees = 0;
    std::vector<double> relaunchAt(balls.size(), -1);
    std::vector<bool> processing(balls.size(), false);
    std::vector<RawGoal> goals;
    double time = 0, accumulator = 0;
    const int ticks = kMatchSeconds * 60;
    for (int tick = 0; tick < ticks; ++tick) {
        time += kTick;
        accumulator += kTick;
        while (accumulator + 1e-9 >= kStepSeconds) {
            accumulator -= kStepSeconds;
            if (turning) {
                yardDegrees = yardDegrees + turnDegrees * kStep;
                const b2Vec2 at = yard->GetPosition();
                yard->SetLinearVelocity({(def.yard.p.x - at.x) / kStep, (def.yard.p.y - at.y) / kStep});
                const float target = (yardBaseDegrees + yardDegrees) * eng::kDegToRad;
                yard->SetAngularVelocity(std::remainder(target - yard->GetAngle(), 2.0f * b2_pi) / kStep);
            }
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            for (int i : listener.scored) {
                const auto k = static_cast<std::size_t>(i);
                if (processing[k]) continue;
                processing[k] = true;
                goals.push_back({static_cast<int>(std::lround(time)), i});
                // Each goal takes the ring's next colour; an empty pass is shuffled anew.
                if (def.passColours > 0 && coloursLeft-- == 0) {
                    shufflePass(random, def.passColours);
                    coloursLeft = def.passColours - 1;
                }
                balls[k]->SetEnabled(false);
                balls[k]->SetLinearVelocity({0, 0});
                balls[k]->SetAngularVelocity(0);
                balls[k]->SetTransform(def.balls[k].start, balls[k]->GetAngle());
                relaunchAt[k] = time + static_cast<double>(kRelaunchDelay);
            }
            listener.scored.clear();
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (!balls[i]->IsEnabled()) continue;
            const b2Vec2 v = balls[i]->GetLinearVelocity();
            const float max = def.balls[i].maxSpeed;
            if (v.LengthSquared() > max * max) {
                const float k = max / v.Length();
                balls[i]->SetLinearVelocity({v.x * k, v.y * k});
            }
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (relaunchAt[i] < 0 || time + 1e-9 < relaunchAt[i]) continue;
            relaunchAt[i] = -1;
            processing[i] = false;
            turning = true;
            balls[i]->SetEnabled(true);
            balls[i]->SetLinearVelocity(launch(random));
        }
    }
    return goals;
}

// --- the benchmarks ------------------------------------------------------------------------

scenarios::MatchRequest matchRequest(const benchmark::State& state, bool night) {
    scenarios::MatchRequest request;
    request.mode = static_cast<int>(state.range(0));
    request.night = night;
    request.seed = kSeed;
    request.time = kMatchSeconds;
    return request;
}

// A match as people play them: in an app that has played one before ("play again"), so the
// elements built on first use (the options and result popups, their shadows) already exist.
// The same seed every time plays the same match.
void simulateMatch(benchmark::State& state, bool night) {
    eng::setLogLevel(eng::LogLevel::Error);
    const scenarios::MatchRequest request = matchRequest(state, night);
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(request, &error);
    if (!session || !session->play(&error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    int goals = 0;
    for (auto _ : state) {
        session->setNextSeed(kSeed);
        auto match = session->play(&error);
        if (!match) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        goals = match->homeScore + match->awayScore;
    }
    state.counters["goals"] = goals;
}

// The first match of a freshly booted app (the boot is not timed): it also builds the
// elements a match shows.
void simulateFirstMatch(benchmark::State& state, bool night) {
    eng::setLogLevel(eng::LogLevel::Error);
    const scenarios::MatchRequest request = matchRequest(state, night);
    int goals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scenarios::MatchError error;
        auto session = scenarios::MatchSession::open(request, &error);
        if (!session) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        state.ResumeTiming();
        auto match = session->play(&error);
        state.PauseTiming();
        if (!match) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        goals = match->homeScore + match->awayScore;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["goals"] = goals;
}

// The 50th match of one app against its first: "play again" must not slow down as matches
// pile up (anything an app keeps from match to match shows here). The time is the 50th
// match's; the counters give the first's and the ratio.
void playAgain(benchmark::State& state, bool night) {
    constexpr int kMatches = 50;
    eng::setLogLevel(eng::LogLevel::Error);
    const scenarios::MatchRequest request = matchRequest(state, night);
    double first = 0, last = 0;
    for (auto _ : state) {
        scenarios::MatchError error;
        auto session = scenarios::MatchSession::open(request, &error);
        if (!session) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        for (int i = 1; i <= kMatches; ++i) {
            session->setNextSeed(kSeed + static_cast<std::uint64_t>(i == kMatches ? 0 : i));
            const auto start = std::chrono::steady_clock::now();
            auto match = session->play(&error);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!match) {
                state.SkipWithError(error.message.c_str());
                return;
            }
            if (i == 1) first = seconds;
            if (i == kMatches) last = seconds;
        }
        state.SetIterationTime(last);
    }
    state.counters["first_ms"] = first * 1000;
    state.counters["vs_first"] = first > 0 ? last / first : 0;
}

void rawArena(benchmark::State& state, bool night) {
    const auto def = readArena(scenarios::sceneClassOf(static_cast<int>(state.range(0)), night));
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    // The full match of the same seed: the ratio compares the same work only while both play
    // the same goals.
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    const auto real = scenarios::playMatch(matchRequest(state, night), &error);
    if (!real) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    std::vector<RawGoal> expected;
    for (const scenarios::MatchGoal& g : real->goals) expected.push_back({g.minute, g.slot});
    std::vector<RawGoal> goals;
    for (auto _ : state) goals = playRawArena(*def, kSeed);
    if (goals != expected) {
        state.SkipWithError("the raw arena no longer plays the full match's goals for the seed");
        return;
    }
    state.counters["goals"] = static_cast<double>(goals.size());
    state.counters["colliders"] = static_cast<double>(def->colliders.size());
}

void BM_SimulateMatch(benchmark::State& state) {
    simulateMatch(state, false);
}
void BM_SimulateMatchNight(benchmark::State& state) {
    simulateMatch(state, true);
}
void BM_SimulateFirstMatch(benchmark::State& state) {
    simulateFirstMatch(state, false);
}
void BM_PlayAgain(benchmark::State& state) {
    playAgain(state, false);
}
void BM_PlayAgainNight(benchmark::State& state) {
    playAgain(state, true);
}
void BM_RawArena(benchmark::State& state) {
    rawArena(state, false);
}
void BM_RawArenaNight(benchmark::State& state) {
    rawArena(state, true);
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

#define MATCH_BENCH(fn)                     \
    BENCHMARK(fn)                           \
        ->Arg(1)                            \
        ->Unit(benchmark::kMillisecond)     \
        ->Repetitions(kRepetitions)         \
        ->ComputeStatistics("min", minimum) \
        ->ReportAggregatesOnly(true)

MATCH_BENCH(BM_SimulateMatch);
MATCH_BENCH(BM_RawArena);
MATCH_BENCH(BM_SimulateMatchNight);
MATCH_BENCH(BM_RawArenaNight);
MATCH_BENCH(BM_SimulateFirstMatch);
BENCHMARK(BM_PlayAgain)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayAgainNight)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv,
        {{"BM_SimulateMatch", "BM_RawArena", "play again / raw arena, day, mode", "; target 1.15"},
         {"BM_SimulateMatchNight", "BM_RawArenaNight", "play again / raw arena, night, mode",
          "; target 1.15"},
         {"BM_SimulateFirstMatch", "BM_RawArena", "first match / raw arena, day, mode", "; target 1.3"}});
}
