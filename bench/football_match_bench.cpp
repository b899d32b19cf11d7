// The football match against the bare physics it stands on.
//
// BM_SimulateMatch/5: one headless 45' match through the real flow in an app that has played a
// match before ("play again"), fixed seed.
// BM_RawArena/5: the same pitch straight in Box2D, built from the scene template's geometry
// (read from the packaged JSON) in the app's order: the walls, goal mouths, kinematic keepers,
// players and the ball's spot, with the app's clock of ticks and physics steps, the side draw
// and launches from the match's stream, the keepers' patrol and its sweep, the speed limit,
// the anti-stall, the chase of a loose ball, the ball moving from body to body as it changes
// carrier, the 0.15 s block, goal contacts and the 0.2 s relaunch, and nothing else. It must
// score the full match's goals for the seed (checked: the benchmark fails when it does not).
// After the table the full match's time over the raw arena's is printed (target 1.15, at most
// 1.3).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate_command.h"
#include "bench/arena_match_harness.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/body_mass.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "game/scenes/PatrolRoute.h"
#include "game/scenes/SceneController.h"
#include "game/scenes/match/SceneMatch.h"

namespace {

using decider::MatchBall;
using decider::MatchKeeper;
using decider::MatchPlayer;
using decider::SceneMatch;

constexpr int kMode = 5;
constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
// The physics step is kept twice: a float for Box2D and the keepers' sweep, a double for the
// clock. Both must hold the same value. With 1/60 s ticks the steps do not line up one to one: six
// ticks make 0.1 s, which is five steps, so the first of every six ticks runs none.
constexpr float kStep = 0.02f;
constexpr double kStepSeconds = 0.02;
constexpr double kTick = 1.0 / 60.0;
constexpr double kSlack = 1e-9;  // the routines' and the accumulator's
constexpr int kRepetitions = 5;

// --- the pitch, read from the template ------------------------------------------------------

struct Material {
    float friction = 0.4f, bounciness = 0;
};

// Positions are those of the bodies; chain points and mouth centres are offsets from the wall's
// and their goal's body. The fields that are not arrays hold one value for all keepers, mouths or
// players, and readPitch overwrites them on each pass, so the last node read decides.
struct PitchDef {
    b2Vec2 wall;  // the static bodies' positions
    std::vector<b2Vec2> chain;
    Material chainMaterial;
    std::array<b2Vec2, 2> goal{}, mouthCentre{}, mouthSize{};
    Material mouthMaterial;
    std::array<b2Vec2, 2> keeper{};
    b2Vec2 keeperSize;
    Material keeperMaterial;
    float keeperSpeed = 2, keeperDistance = 1;
    std::array<b2Vec2, 4> player{};
    float playerRadius = 0.5f, playerMass = 1, playerGravityScale = 1, maxSpeed = 10;
    Material playerMaterial;
    b2Vec2 spot;
    float ballRadius = 0.25f;
    Material ballMaterial;
};

// Gives the first direct child with that name, or nullptr. The pointer refers into the parsed
// document, so it is valid only while that document lives.
const nlohmann::json* child(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

const nlohmann::json* at(const nlohmann::json& root, std::initializer_list<const char*> path) {
    const nlohmann::json* n = &root;
    for (const char* name : path)
        if (!(n = child(*n, name))) return nullptr;
    return n;
}

b2Vec2 vec(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

b2Vec2 positionOf(const nlohmann::json& node) {
    return node.contains("position") ? vec(node["position"]) : b2Vec2(0, 0);
}

// Returns a copy of the component's fields, or an empty object when the node has no such
// component, so that value() calls on the result fall back to their defaults.
nlohmann::json fields(const nlohmann::json& node, const std::string& type) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == type) return c.value("fields", nlohmann::json::object());
    return nlohmann::json::object();
}

Material materialOf(const nlohmann::json& f) {
    return {f.value("friction", 0.4f), f.value("bounciness", 0.0f)};
}

// Copies everything out of the JSON into a PitchDef, because the node pointers end with the local
// document. A missing template, or a missing wall, spot, ball, goal, keeper or player node, gives
// nullopt; a missing number such as the friction takes its default.
std::optional<PitchDef> readPitch() {
    auto text = eng::ResourceRoots::installed().readText(decider::SceneTemplatePath("SceneMatch"), {".json"});
    if (!text) return std::nullopt;
    const nlohmann::json root = nlohmann::json::parse(*text);
    PitchDef d;
    const auto* wall = at(root, {"Wall"});
    const auto* chain = wall ? child(*wall, "Chain") : nullptr;
    const auto* spot = at(root, {"Spot"});
    const auto* ball = spot ? child(*spot, "Ball") : nullptr;
    if (!chain || !ball) return std::nullopt;
    d.wall = positionOf(*wall);
    const auto edge = fields(*chain, "EdgePart");
    for (const auto& p : edge["points"]) d.chain.push_back(vec(p));
    d.chainMaterial = materialOf(edge);
    for (int k = 0; k < 2; ++k) {
        const auto* goal = at(root, {k == 0 ? "Goal0" : "Goal1"});
        const auto* mouth = goal ? child(*goal, "Mouth") : nullptr;
        const auto* keeper = at(root, {k == 0 ? "Keeper0" : "Keeper1"});
        if (!mouth || !keeper) return std::nullopt;
        d.goal[k] = positionOf(*goal);
        d.mouthCentre[k] = positionOf(*mouth);
        const auto box = fields(*mouth, "BoxPart");
        d.mouthSize[k] = vec(box["size"]);
        d.mouthMaterial = materialOf(box);
        d.keeper[k] = positionOf(*keeper);
        const auto kbox = fields(*keeper, "BoxPart");
        d.keeperSize = vec(kbox["size"]);
        d.keeperMaterial = materialOf(kbox);
        const auto mover = fields(*keeper, "MatchKeeper");
        d.keeperSpeed = mover.value("Speed", 2.0f);
        d.keeperDistance = mover.value("DistanceX", 1.0f);
    }
    for (int i = 0; i < 4; ++i) {
        const auto* p = at(root, {("Player" + std::to_string(i)).c_str()});
        if (!p) return std::nullopt;
        d.player[i] = positionOf(*p);
        const auto circle = fields(*p, "CirclePart");
        d.playerRadius = circle.value("radius", 0.5f);
        d.playerMaterial = materialOf(circle);
        const auto body = fields(*p, "BodyPart");
        d.playerMass = body.value("mass", 1.0f);
        d.playerGravityScale = body.value("gravityScale", 1.0f);
        d.maxSpeed = fields(*p, "MatchPlayer").value("maxSpeed", 10.0f);
    }
    d.spot = positionOf(*spot);
    const auto circle = fields(*ball, "CirclePart");
    d.ballRadius = circle.value("radius", 0.25f);
    d.ballMaterial = materialOf(circle);
    return d;
}

// --- the raw match ------------------------------------------------------------------------

struct RawGoal {
    int minute = 0;
    int slot = 0;
    bool ownGoal = false;
    bool operator==(const RawGoal&) const = default;
};

// Box2D locks the world while it steps, so bodies and fixtures cannot be changed inside a contact
// callback. The pairs are therefore only noted here, in the order they were reported, and
// playRawMatch acts on them after the step and then clears the list.
class Recorder final : public b2ContactListener {
public:
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun;
    void BeginContact(b2Contact* c) override { begun.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

// The body keeps its own clone of the shape, so callers may pass a local one. Because the density
// is above zero, Box2D recomputes a dynamic body's mass here, and a player's mass has to be set
// again after each call.
b2Fixture* addFixture(b2Body* body, const b2Shape& shape, Material m) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = m.friction;
    def.restitution = m.bounciness;
    def.density = 1.0f;
    return body->CreateFixture(&def);
}

// Builds the box from corners around a centre given in the body's own space: centre (0, 1) and
// size (4, 2) span (-2, 0) to (2, 2).
b2Fixture* addBox(b2Body* body, b2Vec2 centre, b2Vec2 size, Material m) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const b2Vec2 corners[4] = {{centre.x - hx, centre.y - hy},
                               {centre.x + hx, centre.y - hy},
                               {centre.x + hx, centre.y + hy},
                               {centre.x - hx, centre.y + hy}};
    b2PolygonShape shape;
    shape.Set(corners, 4);
    return addFixture(body, shape, m);
}

b2Fixture* addCircle(b2Body* body, b2Vec2 centre, float radius, Material m) {
    b2CircleShape shape;
    shape.m_p = centre;
    shape.m_radius = radius;
    return addFixture(body, shape, m);
}

eng::Vec2 toVec(b2Vec2 v) {
    return {v.x, v.y};
}
b2Vec2 toB2(eng::Vec2 v) {
    return {v.x, v.y};
}

// A keeper's patrol as its routines walk it (one tick still at each turning point, when the
// finished move hands over to the next), and its body's sweep to each new pose.
struct RawKeeper {
    // The patrol moves pos once a tick, while the body follows at physics steps. synced is the
    // last pose handed over and goal the one the body is heading for; driving means it has yet to
    // arrive. swept means its velocity is the sweep's, with the earlier one kept for restoring.
    b2Body* body = nullptr;
    eng::Vec3 pos, start;
    std::array<eng::Vec3, 3> targets{};
    int target = 0;
    bool finished = false;
    bool moved = false;  // by code since the last physics step
    b2Vec2 synced;
    b2Vec2 goal;
    bool driving = false, swept = false;
    b2Vec2 keptVelocity{0, 0};
    float keptAngular = 0;

    // Arrival is noticed one call late. The call that reaches the target still moves, the next
    // finds the distance under 1e-5, marks the move finished and stays put, and the one after
    // picks the next target and moves at once. At speed 2 a call covers 2/60, so one unit takes
    // about 30 calls.
    void frame(float step) {
        if (finished) {
            target = (target + 1) % 3;
            finished = false;
        }
        const eng::Vec3 to = targets[static_cast<std::size_t>(target)];
        const float dx = pos.x - to.x, dy = pos.y - to.y, dz = pos.z - to.z;
        if (dx * dx + dy * dy + dz * dz < 1e-10f) {
            finished = true;
            return;
        }
        pos = decider::PatrolRoute::stepTowards(pos, to, step);
        moved = true;
    }
    // Sets the velocity that brings the body to goal in exactly one step: 0.05 to go gives 0.05 /
    // 0.02 = 2.5 a second. Moving by velocity lets the contact solver feel the keeper's motion,
    // which a plain change of position would not. The remainder picks the shorter turn back to
    // angle 0.
    void sweep() {
        if (!swept) {
            keptVelocity = body->GetLinearVelocity();
            keptAngular = body->GetAngularVelocity();
            swept = true;
        }
        const b2Vec2 p = body->GetPosition();
        body->SetLinearVelocity({(goal.x - p.x) / kStep, (goal.y - p.y) / kStep});
        body->SetAngularVelocity(std::remainder(0.0f - body->GetAngle(), 2.0f * eng::kPi) / kStep);
    }
    // Must run just before each physics step. Several patrol moves since the last step merge into
    // one goal, and a pose equal to the last one starts nothing. Once the body has arrived and no
    // new pose came, the kept velocity returns; otherwise the keeper would drift on at the sweep's
    // speed.
    void push() {
        if (moved) {
            moved = false;
            const b2Vec2 now{pos.x, pos.y};
            if (!(now.x == synced.x && now.y == synced.y)) {
                synced = now;
                goal = now;
                driving = true;
            }
        }
        if (driving) {
            sweep();
        } else if (swept) {
            body->SetLinearVelocity(keptVelocity);
            body->SetAngularVelocity(keptAngular);
            swept = false;
        }
    }
    // Runs just after the step. Within 1e-4 of the goal on both axes and in angle the drive ends;
    // if the body is farther off, the next push sweeps it towards the same goal again.
    void pull() {
        if (!driving) return;
        const b2Vec2 p = body->GetPosition();
        if (std::fabs(goal.x - p.x) <= 1e-4f && std::fabs(goal.y - p.y) <= 1e-4f &&
            std::fabs(std::remainder(0.0f - body->GetAngle(), 2.0f * eng::kPi)) <= 1e-4f)
            driving = false;
    }
};

// Plays the match from scratch on each call, with a new world and a new random stream, so one seed
// gives the same goals every time. Box2D's results depend on the order of bodies, fixtures and
// contacts, and the launches on the order of draws, so reordering any of these can change the
// score.
std::vector<RawGoal> playRawMatch(const PitchDef& d, std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    Recorder recorder;
    world.SetContactListener(&recorder);
    eng::Random random(seed);

    // The bodies in the order the scene makes them.
    auto body = [&](b2BodyType type, b2Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        return world.CreateBody(&def);
    };
    b2Body* wall = body(b2_staticBody, d.wall);
    std::array<b2Body*, 2> goals{body(b2_staticBody, d.goal[0]), body(b2_staticBody, d.goal[1])};
    std::array<RawKeeper, 2> keepers;
    for (int k = 0; k < 2; ++k) {
        RawKeeper& kp = keepers[k];
        kp.body = body(b2_kinematicBody, d.keeper[k]);
        kp.start = kp.pos = {d.keeper[k].x, d.keeper[k].y, 0};
        kp.targets = {eng::Vec3{kp.start.x + d.keeperDistance, kp.start.y, 0},
                      eng::Vec3{kp.start.x - d.keeperDistance, kp.start.y, 0}, kp.start};
        kp.synced = d.keeper[k];
    }
    std::array<b2Body*, 4> players{};
    // Players start disabled, so they take no part in the physics until their launch. The mass set
    // here is lost when the circle is added below, which is why it is set a second time there.
    for (int i = 0; i < 4; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = d.player[i];
        def.gravityScale = d.playerGravityScale;
        def.enabled = false;
        players[i] = world.CreateBody(&def);
        eng::setBodyMass(*players[i], d.playerMass);
    }
    b2Body* spot = body(b2_staticBody, d.spot);

    // The fixtures: the scene's fixed ones when it is built, the actors' at ready.
    {
        b2ChainShape chain;
        std::vector<b2Vec2> points = d.chain;
        chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
        addFixture(wall, chain, d.chainMaterial);
    }
    std::array<b2Fixture*, 2> mouths{};
    for (int k = 0; k < 2; ++k)
        mouths[k] = addBox(goals[k], d.mouthCentre[k], d.mouthSize[k], d.mouthMaterial);
    for (RawKeeper& kp : keepers) addBox(kp.body, {0, 0}, d.keeperSize, d.keeperMaterial);
    b2Fixture* ball = addCircle(spot, {0, 0}, d.ballRadius, d.ballMaterial);
    // The ball has no body of its own: it is one fixture that sits on the spot or on its carrier.
    // ballBody must name the body that holds it now, since a fixture can be destroyed only through
    // its own body.
    b2Body* ballBody = spot;
    std::array<b2Fixture*, 4> bodies{};
    for (int i = 0; i < 4; ++i) {
        bodies[i] = addCircle(players[i], {0, 0}, d.playerRadius, d.playerMaterial);
        eng::setBodyMass(*players[i], d.playerMass);
    }

    // Ready: the side draw. Start: the keepers' first move, then the players' launches.
    const int a = static_cast<int>(random.rangeInclusive(0, 1));
    const std::array<int, 4> slotOf{a, a, 1 - a, 1 - a};
    const std::array<int, 2> goalSlot{a, 1 - a};
    const float dt = static_cast<float>(kTick);
    for (RawKeeper& kp : keepers) kp.frame(d.keeperSpeed * dt);
    for (b2Body* p : players) {
        p->SetEnabled(true);
        // x lies in -4.9 to 4.9 and y in 2.5 to 4.5, so each player starts upwards. The two draws
        // are separate statements because C++ leaves the evaluation order of function arguments
        // open, and x must be drawn first.
        const float x = 5.0f * random.real(-0.98f, 0.98f);
        const float y = 5.0f * random.real(0.5f, 0.9f);
        p->SetLinearVelocity({x, y});
    }

    int carrier = -1;      // the player carrying the ball
    // -2 means that no move is waiting. The carrier changes at once on contact, but the collider
    // follows at the start of the next step, so between the two ballBody can still be the previous
    // host.
    int hostPending = -2;  // the player whose body the ball's collider moves to at the next step
    b2Vec2 pendingCentre;  // where on it
    b2Vec2 carried{0, 0};  // the ball's place on its carrier
    bool ballActive = true;
    double blockedUntil = -1;  // the block's end, or -1
    double relaunchAt = -1;
    std::vector<RawGoal> out;

    auto degreesOf = [](const b2Body* b) { return b->GetAngle() * eng::kRadToDeg; };
    auto ballWorld = [&]() -> eng::Vec2 {
        if (carrier < 0) return toVec(d.spot);
        const b2Body* c = players[static_cast<std::size_t>(carrier)];
        return toVec(c->GetPosition()) + eng::rotated(toVec(carried), degreesOf(c));
    };
    // The ball's world position has to be taken before carrier and carried are overwritten, as
    // ballWorld reads both. It is then turned into the new carrier's own space, by subtracting the
    // position and undoing the rotation, and placed by GetPositionOnDiameter. Setting blockedUntil
    // also stops a second change of carrier later in the same contact list.
    auto attach = [&](int p, double now) {
        const b2Body* to = players[static_cast<std::size_t>(p)];
        const eng::Vec2 world = ballWorld();
        const eng::Vec2 local = eng::rotated(world - toVec(to->GetPosition()), -degreesOf(to));
        const eng::Vec2 on = MatchBall::GetPositionOnDiameter(MatchBall::kCarryRadius, local);
        carrier = p;
        carried = toB2(on);
        hostPending = p;
        pendingCentre = carried;
        blockedUntil = now + static_cast<double>(MatchBall::kBlockTime);
    };
    // Adding or destroying a fixture makes Box2D recompute the body's mass from density, so a
    // player gaining or losing the ball would change weight. The spot is static and needs no mass.
    auto massAfterChange = [&](b2Body* b) {
        if (b != spot) eng::setBodyMass(*b, d.playerMass);
    };
    auto playerOf = [&](const b2Body* b) {
        for (int i = 0; i < 4; ++i)
            if (players[static_cast<std::size_t>(i)] == b) return i;
        return -1;
    };

    double time = 0, accumulator = 0;
    // Each of the 2,700 ticks runs in a fixed order: the physics steps that are due with their
    // contacts, then the chase and speed rules, then the timed routines. A velocity or pose set
    // late in a tick thus reaches Box2D in a later tick's step.
    for (int tick = 0; tick < kMatchSeconds * 60; ++tick) {
        time += kTick;
        accumulator += kTick;
        // The slack lets a step run when rounding leaves the sum a hair short of 0.02, as can
        // happen on the sixth tick, where exactly one step should be left. Without it that step
        // would slip to the next tick.
        while (accumulator + kSlack >= kStepSeconds) {
            accumulator -= kStepSeconds;
            if (ballActive && !ball) {
                // Back after a goal: its collider on the spot's body again.
                ballBody = spot;
                ball = addCircle(spot, {0, 0}, d.ballRadius, d.ballMaterial);
            } else if (hostPending != -2 && ballActive) {
                // The old fixture goes before the new one is made, and each host gets its mass
                // back after its own change. The new collider has no contacts yet, so whatever it
                // touches is reported as a fresh contact.
                ballBody->DestroyFixture(ball);
                massAfterChange(ballBody);
                ballBody = hostPending < 0 ? spot : players[static_cast<std::size_t>(hostPending)];
                ball = addCircle(ballBody, hostPending < 0 ? b2Vec2(0, 0) : pendingCentre, d.ballRadius,
                                 d.ballMaterial);
                massAfterChange(ballBody);
            }
            hostPending = -2;
            for (RawKeeper& kp : keepers) kp.push();
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            for (RawKeeper& kp : keepers) kp.pull();
            for (const auto& [fa, fb] : recorder.begun) {
                // Box2D does not promise which fixture comes first, so each pair is looked at from
                // both sides.
                for (int side = 0; side < 2; ++side) {
                    b2Fixture* self = side == 0 ? fa : fb;
                    b2Fixture* other = side == 0 ? fb : fa;
                    const int otherPlayer = playerOf(other->GetBody());
                    if (self == ball && ballActive) {
                        // The block counts as on until the end-of-tick code resets it to -1; the
                        // time is not compared here. All steps within one tick therefore see the
                        // same state unless attach or a goal changes it.
                        const bool blocked = blockedUntil >= 0;
                        if (otherPlayer >= 0 && !blocked && otherPlayer != carrier) attach(otherPlayer, time);
                    }
                    for (int k = 0; k < 2; ++k) {
                        // A goal needs the mouth to touch any fixture on the carrier's body, be it
                        // the player's circle or the ball. A player without the ball does not
                        // score, but one who took it earlier in this same list does.
                        if (self != mouths[static_cast<std::size_t>(k)] || otherPlayer < 0 ||
                            otherPlayer != carrier)
                            continue;
                        const int slot = slotOf[static_cast<std::size_t>(otherPlayer)];
                        // In its own goal the carrier scores for the other side. With a = 0,
                        // player 2 is in slot 1 and so is goal 1, so the goal goes to slot 0 with
                        // the own-goal flag set. The minute is the match time rounded to whole
                        // seconds: 12.6 s gives 13.
                        const bool own = slot == goalSlot[static_cast<std::size_t>(k)];
                        out.push_back({static_cast<int>(std::lround(time)), own ? 1 - slot : slot, own});
                        // Out of play: the collider leaves the carrier at once.
                        ballBody->DestroyFixture(ball);
                        massAfterChange(ballBody);
                        ball = nullptr;
                        ballActive = false;
                        // With no carrier, a second contact from the same step, such as the
                        // player's circle after the ball, cannot count the goal twice.
                        carrier = -1;
                        hostPending = -2;
                        blockedUntil = -1;
                        relaunchAt = time + static_cast<double>(SceneMatch::kRelaunchDelay);
                    }
                }
            }
            recorder.begun.clear();
        }
        // The frame: the chase of a loose ball, then each player's speed limit and anti-stall.
        if (ballActive && carrier < 0) {
            // Picks the player closest to the spot; on a tie the lower index wins. That player is
            // turned straight at the ball and keeps its speed if it is above kChaseSpeed: 3 across
            // and 4 up at speed 10 gives (6, 8). Closer than 1e-4 there is no usable direction, so
            // the velocity stays.
            int nearest = -1;
            float best = 0;
            for (int i = 0; i < 4; ++i) {
                const float dd = (toVec(players[static_cast<std::size_t>(i)]->GetPosition()) - toVec(d.spot))
                                     .lengthSquared();
                if (nearest < 0 || dd < best) {
                    nearest = i;
                    best = dd;
                }
            }
            b2Body* p = players[static_cast<std::size_t>(nearest)];
            const eng::Vec2 to = toVec(d.spot) - toVec(p->GetPosition());
            const float length = to.length();
            if (length >= 1e-4f) {
                const float speed = std::max(toVec(p->GetLinearVelocity()).length(), SceneMatch::kChaseSpeed);
                p->SetLinearVelocity(toB2(to * (speed / length)));
            }
        }
        for (b2Body* p : players) {
            const eng::Vec2 v = toVec(p->GetLinearVelocity());
            if (v.lengthSquared() > d.maxSpeed * d.maxSpeed)
                p->SetLinearVelocity(toB2(decider::LimitSpeed(v, d.maxSpeed)));
            // The velocity is read again so that the stall test sees it after the limit. One slow
            // axis is enough to count as stalled, even when the other is fast.
            const eng::Vec2 w = toVec(p->GetLinearVelocity());
            if (std::fabs(w.x) < MatchPlayer::kStallSpeed || std::fabs(w.y) < MatchPlayer::kStallSpeed)
                p->SetLinearVelocity(toB2(MatchPlayer::KickStalled(w)));
        }
        // The routines: the keepers' moves, the block's end, the relaunch.
        for (RawKeeper& kp : keepers) kp.frame(d.keeperSpeed * dt);
        if (blockedUntil >= 0 && time + kSlack >= blockedUntil) blockedUntil = -1;
        // Only the flag comes back here. The next physics step sees an active ball without a
        // fixture and puts a new collider on the spot.
        if (relaunchAt >= 0 && time + kSlack >= relaunchAt) {
            relaunchAt = -1;
            ballActive = true;
        }
    }
    return out;
}

// --- the benchmarks ------------------------------------------------------------------------

scenarios::MatchRequest request() {
    return arena_bench::matchRequest(kMode, kSeed, kMatchSeconds);
}

void BM_SimulateMatch(benchmark::State& state) {
    arena_bench::simulateMatch(state, request());
}

void BM_RawArena(benchmark::State& state) {
    // The template is read once, outside the timed loop, so the row measures building the world
    // and playing the match but not parsing. def outlives the call that uses it by reference.
    const auto def = readPitch();
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    arena_bench::rawArena(
        state, request(), [&] { return playRawMatch(*def, kSeed); },
        [](const scenarios::MatchGoal& g) {
            return RawGoal{g.minute, g.slot, g.ownGoal};
        },
        "the raw arena no longer plays the full match's goals for the seed");
}

// Both rows take the mode as their argument, which gives them the /5 suffix. The functions
// themselves get the mode from request(), so the two must stay the same constant.
ARENA_MATCH_BENCH(BM_SimulateMatch, kMode, kRepetitions);
ARENA_MATCH_BENCH(BM_RawArena, kMode, kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    return arena_bench::run(argc, argv);
}
