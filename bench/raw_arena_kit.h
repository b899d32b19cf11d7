// What the raw arenas of the arena benchmarks share: a scene template read from the packaged
// JSON and built straight in Box2D in the app's order, so a raw arena follows its template and
// steps as the app does. Two readers: raw_arena's keeps every body part with its fields (for
// scenes with code-moved bodies, with the app's sweep of them and the speed limit);
// bench_arena's places rotated and scaled parts into grounds, one moving part and balls. Each
// benchmark adds its own arena's rules on top.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "game/scenes/SceneController.h"

namespace raw_arena {

constexpr float kStep = 0.02f;
constexpr double kStepSeconds = 0.02;
constexpr double kTick = 1.0 / 60.0;

struct ColliderDef {
    enum class Kind { Circle, Box } kind = Kind::Circle;
    eng::Vec2 at;  // the collider object's place in its body's frame
    eng::Vec2 offset;
    float radius = 0.5f;
    eng::Vec2 size{1, 1};
    float friction = 0.4f, bounciness = 0;
    bool goal = false;   // carries a component named ...Goal
    bool cover = false;  // carries a component named ...Cover
};

struct BodyDef {
    std::string name;    // the object's name
    std::string ball;    // the ball component's type, when it is a ball
    eng::Vec2 position;  // world, template units (the scene sits at the origin)
    float degrees = 0;
    b2BodyType type = b2_dynamicBody;
    float mass = 1, gravityScale = 1, linearDamping = 0, angularDamping = 0, maxSpeed = 10, minSpeed = 0;
    int parent = -1;                                   // the nearest body above it
    nlohmann::json fields = nlohmann::json::object();  // of the component named like the scene's movers
    std::vector<ColliderDef> colliders;
};

struct ArenaDef {
    std::vector<BodyDef> bodies;  // in template order
    nlohmann::json sceneFields = nlohmann::json::object();
};

inline eng::Vec2 vec(const nlohmann::json& j, eng::Vec2 fallback = {0, 0}) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

inline const nlohmann::json* componentNamed(const nlohmann::json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const auto& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

inline const nlohmann::json* componentEndingIn(const nlohmann::json& node, const std::string& suffix) {
    if (!node.contains("components")) return nullptr;
    for (const auto& c : node["components"]) {
        const std::string type = c.value("type", "");
        if (type.size() >= suffix.size() &&
            type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &c;
    }
    return nullptr;
}

inline bool hasComponentEndingIn(const nlohmann::json& node, const std::string& suffix) {
    return componentEndingIn(node, suffix) != nullptr;
}

inline nlohmann::json fieldsOf(const nlohmann::json* c) {
    return c && c->contains("fields") ? (*c)["fields"] : nlohmann::json::object();
}

// The packaged template of `sceneClass`, parsed; none when it cannot be read.
inline std::optional<nlohmann::json> readTemplate(const std::string& sceneClass) {
    auto text = eng::ResourceRoots::installed().readText(decider::SceneTemplatePath(sceneClass), {".json"});
    if (!text) return std::nullopt;
    return nlohmann::json::parse(*text);
}

// Reads the bodies of a template whose objects are placed without rotation or scale between a
// body and its colliders (as the goalkeeper and fall templates are), `ballType` naming the ball
// component and `moverTypes` the components whose fields a raw arena needs.
class Reader {
public:
    Reader(std::string ballType, std::vector<std::string> moverTypes)
        : ballType_(std::move(ballType)), moverTypes_(std::move(moverTypes)) {}

    ArenaDef def;

    void walk(const nlohmann::json& node, eng::Vec2 parentAt, eng::Vec2 inBody, int body) {
        const eng::Vec2 local = node.contains("position") ? vec(node["position"]) : eng::Vec2{};
        const eng::Vec2 at{parentAt.x + local.x, parentAt.y + local.y};
        eng::Vec2 here{inBody.x + local.x, inBody.y + local.y};
        if (const auto* b = componentNamed(node, "BodyPart")) {
            BodyDef d;
            d.name = node.value("name", "");
            d.position = at;
            if (node.contains("rotation")) d.degrees = node["rotation"].get<float>();
            const auto f = fieldsOf(b);
            const std::string type = f.value("type", "Dynamic");
            d.type = type == "Static"      ? b2_staticBody
                     : type == "Kinematic" ? b2_kinematicBody
                                           : b2_dynamicBody;
            d.mass = f.value("mass", 1.0f);
            d.gravityScale = f.value("gravityScale", 1.0f);
            d.linearDamping = f.value("linearDamping", 0.0f);
            d.angularDamping = f.value("angularDamping", 0.0f);
            if (const auto* ball = componentNamed(node, ballType_)) {
                d.ball = ballType_;
                d.maxSpeed = fieldsOf(ball).value("maxSpeed", 10.0f);
                d.minSpeed = fieldsOf(ball).value("minSpeed", 0.0f);
            }
            for (const std::string& m : moverTypes_)
                if (const auto* mover = componentNamed(node, m)) d.fields = fieldsOf(mover);
            d.parent = body;
            body = static_cast<int>(def.bodies.size());
            def.bodies.push_back(std::move(d));
            here = {0, 0};
        }
        if (node.contains("components"))
            for (const auto& c : node["components"]) {
                const std::string type = c.value("type", "");
                if (type != "CirclePart" && type != "BoxPart") continue;
                const auto f = fieldsOf(&c);
                ColliderDef cd;
                cd.kind = type == "CirclePart" ? ColliderDef::Kind::Circle : ColliderDef::Kind::Box;
                cd.at = here;
                if (f.contains("offset")) cd.offset = vec(f["offset"]);
                cd.radius = f.value("radius", 0.5f);
                if (f.contains("size")) cd.size = vec(f["size"]);
                cd.friction = f.value("friction", 0.4f);
                cd.bounciness = f.value("bounciness", 0.0f);
                cd.goal = hasComponentEndingIn(node, "Goal");
                cd.cover = hasComponentEndingIn(node, "Cover");
                def.bodies[static_cast<std::size_t>(body)].colliders.push_back(cd);
            }
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child, at, here, body);
    }

private:
    std::string ballType_;
    std::vector<std::string> moverTypes_;
};

inline std::optional<ArenaDef> readArena(const std::string& sceneClass, const std::string& ballType,
                                         std::vector<std::string> moverTypes) {
    const auto parsed = readTemplate(sceneClass);
    if (!parsed) return std::nullopt;
    const nlohmann::json& root = *parsed;
    Reader reader(ballType, std::move(moverTypes));
    if (const auto* scene = componentNamed(root, sceneClass)) reader.def.sceneFields = fieldsOf(scene);
    reader.walk(root, {0, 0}, {0, 0}, -1);
    return reader.def;
}

// What a fixture reports to the contact listener.
struct FixtureTag {
    int body = -1;
    bool goal = false;
    bool cover = false;
};

// Builds one collider on `body` the way the app's fixture builder does.
inline b2Fixture* createFixture(b2Body& body, const ColliderDef& c, FixtureTag* tag) {
    b2FixtureDef fd;
    fd.friction = c.friction;
    fd.restitution = c.bounciness;
    fd.density = 1.0f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(tag);
    auto point = [&](float x, float y) {
        const float px = x + c.offset.x, py = y + c.offset.y;
        return b2Vec2(c.at.x + 1.0f * px - 0.0f * py, c.at.y + 0.0f * px + 1.0f * py);
    };
    if (c.kind == ColliderDef::Kind::Circle) {
        b2CircleShape shape;
        shape.m_p = point(0, 0);
        shape.m_radius = c.radius;
        fd.shape = &shape;
        return body.CreateFixture(&fd);
    }
    const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
    const b2Vec2 corners[4] = {point(-hx, -hy), point(hx, -hy), point(hx, hy), point(-hx, hy)};
    b2PolygonShape shape;
    shape.Set(corners, 4);
    fd.shape = &shape;
    return body.CreateFixture(&fd);
}

// A body that code moves, as the app's physics world tends it: each step a change of its pose
// gives it the velocity that reaches the new pose over the step; once there it stops.
struct Sweep {
    b2Body* body = nullptr;
    eng::Vec2 synced;
    float syncedDegrees = 0;
    eng::Vec2 target;
    float targetDegrees = 0;
    bool driving = false, swept = false;
    b2Vec2 keptVelocity{0, 0};
    float keptAngular = 0;

    void begin(b2Body* b, eng::Vec2 at, float degrees) {
        body = b;
        synced = at;
        syncedDegrees = degrees;
    }
    // Before the step: the pose code gave its object (changed: code touched it since the last step).
    void push(bool changed, eng::Vec2 at, float degrees) {
        if (changed && !(at == synced && degrees == syncedDegrees)) {
            synced = at;
            syncedDegrees = degrees;
            target = at;
            targetDegrees = degrees;
            driving = true;
        }
        if (driving) {
            if (!swept) {
                keptVelocity = body->GetLinearVelocity();
                keptAngular = body->GetAngularVelocity();
                swept = true;
            }
            const b2Vec2 p = body->GetPosition();
            body->SetLinearVelocity({(target.x - p.x) / kStep, (target.y - p.y) / kStep});
            body->SetAngularVelocity(angleLeft() / kStep);
        } else if (swept) {
            body->SetLinearVelocity(keptVelocity);
            body->SetAngularVelocity(keptAngular);
            swept = false;
        }
    }
    // After the step.
    void pull() {
        if (!driving) return;
        const b2Vec2 p = body->GetPosition();
        constexpr float kArrived = 1e-4f;
        if (std::fabs(target.x - p.x) <= kArrived && std::fabs(target.y - p.y) <= kArrived &&
            std::fabs(angleLeft()) <= kArrived)
            driving = false;
    }

private:
    float angleLeft() const {
        return std::remainder(targetDegrees * eng::kDegToRad - body->GetAngle(), 2.0f * eng::kPi);
    }
};

inline void limitSpeed(b2Body& b, float max) {
    const b2Vec2 v = b.GetLinearVelocity();
    if (v.LengthSquared() > max * max) {
        const float k = max / v.Length();
        b.SetLinearVelocity({v.x * k, v.y * k});
    }
}

}  // namespace raw_arena

namespace bench_arena {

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
    int goalIndex = 0;  // a slot goal's participant (its Index field)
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

inline b2Vec2 vec(const nlohmann::json& j, b2Vec2 fallback = {0, 0}) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

inline Pose localPose(const nlohmann::json& node) {
    Pose pose;
    if (node.contains("position")) pose.p = vec(node["position"]);
    if (node.contains("rotation")) {
        const auto& r = node["rotation"];
        pose.radians = (r.is_array() ? r.back().get<float>() : r.get<float>()) * b2_pi / 180.0f;
    }
    if (node.contains("scale")) pose.scale = vec(node["scale"], {1, 1});
    return pose;
}

using raw_arena::componentEndingIn;
using raw_arena::fieldsOf;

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
        if (body && owner == Owner::Ground && fieldsOf(body).value("type", "") == "Kinematic") {
            // A part moved by code (the sliding goal): the template's one moving body.
            inBody = bodyOrigin;
            owner = Owner::Yard;
            def.yard = pose;
        }
        if (body && owner == Owner::Ground) {
            inBody = bodyOrigin;
            ground = static_cast<int>(def.grounds.size());
            def.grounds.push_back({pose.p, pose.radians, {1, 1}});
        }
        const auto* goalPart = componentEndingIn(node, "Goal");
        const bool goal = goalPart != nullptr;
        const int goalIndex = goal ? fieldsOf(goalPart).value("Index", 0) : 0;
        if (node.contains("components"))
            for (const auto& c : node["components"])
                addCollider(c, inBody, Pose{}, owner, ball, ground, goal, goalIndex);
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child, pose, inBody, owner, ball, ground);
    }

private:
    void addCollider(const nlohmann::json& c, const Pose& pose, const Pose& frame, Owner owner, int ball,
                     int ground, bool goal, int goalIndex) {
        const std::string type = c.value("type", "");
        if (type != "CirclePart" && type != "BoxPart" && type != "EdgePart" && type != "RingPart") return;
        const auto f = fieldsOf(&c);
        ColliderDef d;
        d.owner = owner;
        d.ball = ball;
        d.ground = ground;
        d.goal = goal;
        d.goalIndex = goalIndex;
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

inline std::optional<ArenaDef> readArena(const std::string& sceneClass) {
    const auto root = raw_arena::readTemplate(sceneClass);
    if (!root) return std::nullopt;
    ArenaReader reader;
    reader.walk(*root, Pose{}, Pose{}, Owner::Ground, -1);
    if (reader.def.balls.empty()) return std::nullopt;
    return reader.def;
}

// What a fixture is to the rules: a goal (with its participant) or a ball's.
struct FixtureTag {
    bool goal = false;
    int goalIndex = 0;
    int ball = -1;
    int collider = -1;
};

struct RawBodies {
    std::vector<b2Body*> grounds;
    std::vector<b2Body*> balls;
    b2Body* kinematic = nullptr;  // the template's moving part (its yard or goal), if any
    std::vector<FixtureTag> tags;
};

// Makes the bodies in the app's order: the static parts, the moving part, the balls; then the
// colliders in template order. `kinematicNeeded` makes the moving part's body.
inline RawBodies buildBodies(b2World& world, const ArenaDef& def, bool kinematicNeeded) {
    RawBodies out;
    for (const Pose& g : def.grounds) {
        b2BodyDef groundDef;
        groundDef.position = g.p;
        groundDef.angle = g.radians;
        out.grounds.push_back(world.CreateBody(&groundDef));
    }
    b2Body* ground = nullptr;
    if (kinematicNeeded) {
        b2BodyDef yardDef;
        yardDef.type = b2_kinematicBody;
        yardDef.position = def.yard.p;
        yardDef.angle = def.yard.radians;
        out.kinematic = world.CreateBody(&yardDef);
    }
    for (const BallDef& b : def.balls) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position = b.start;
        bodyDef.gravityScale = b.gravityScale;
        bodyDef.linearDamping = b.linearDamping;
        bodyDef.angularDamping = b.angularDamping;
        out.balls.push_back(world.CreateBody(&bodyDef));
    }
    out.tags.resize(def.colliders.size());
    for (std::size_t i = 0; i < def.colliders.size(); ++i) {
        const ColliderDef& c = def.colliders[i];
        out.tags[i] = {c.goal, c.goalIndex, c.owner == Owner::Ball ? c.ball : -1, static_cast<int>(i)};
        if (c.owner == Owner::Ground && c.ground < 0 && !ground) {
            b2BodyDef groundDef;
            ground = world.CreateBody(&groundDef);
        }
        b2Body* body = c.owner == Owner::Yard   ? out.kinematic
                       : c.owner == Owner::Ball ? out.balls[static_cast<std::size_t>(c.ball)]
                       : c.ground >= 0          ? out.grounds[static_cast<std::size_t>(c.ground)]
                                                : ground;
        if (!body) continue;
        b2FixtureDef fd;
        fd.friction = c.friction;
        fd.restitution = c.bounciness;
        fd.density = 1.0f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&out.tags[i]);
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
    for (std::size_t i = 0; i < out.balls.size(); ++i) eng::setBodyMass(*out.balls[i], def.balls[i].mass);
    return out;
}

// Reports the goal contacts of each step: (ball, goal collider) pairs.
class GoalContacts final : public b2ContactListener {
public:
    struct Hit {
        int ball = -1;
        const FixtureTag* goal = nullptr;
    };
    std::vector<Hit> hits;
    void BeginContact(b2Contact* contact) override {
        const auto* a = reinterpret_cast<const FixtureTag*>(contact->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<const FixtureTag*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        if (a->goal && b->ball >= 0) hits.push_back({b->ball, a});
        if (b->goal && a->ball >= 0) hits.push_back({a->ball, b});
    }
};

}  // namespace bench_arena
