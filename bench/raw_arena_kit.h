// What the raw arenas of the goalkeeper and fall benchmarks share: the template's bodies and
// colliders read from the packaged JSON and built straight in Box2D in the app's order, the
// app's sweep of a body that code moves, and the speed limit. Each benchmark adds its own
// arena's rules on top.
#pragma once

#include <box2d/box2d.h>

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

inline bool hasComponentEndingIn(const nlohmann::json& node, const std::string& suffix) {
    if (!node.contains("components")) return false;
    for (const auto& c : node["components"]) {
        const std::string t = c.value("type", "");
        if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

inline nlohmann::json fieldsOf(const nlohmann::json* c) {
    return c && c->contains("fields") ? (*c)["fields"] : nlohmann::json::object();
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
    auto text = eng::ResourceRoots::installed().readText(decider::SceneTemplatePath(sceneClass), {".json"});
    if (!text) return std::nullopt;
    const auto root = nlohmann::json::parse(*text);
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
