// A body that moves its object by physics. Colliders on the object and on its descendants
// (down to the next Rigidbody2D) make up its shape.
//
// Settings may be changed at any time, from any callback; they apply at once (never inside
// Box2D's step, since no game code runs there). Angles face the game in degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

class PhysicsWorld;
namespace detail {
struct BodyHost;
}

enum class BodyType {
    Dynamic,    // moved by forces, contacts and gravity
    Kinematic,  // moved by its velocity or by code; pushes dynamic bodies, nothing pushes it
    Static,     // does not move; moving its object by code places it there without sweeping
};

enum class ForceMode2D {
    Force,    // newtons; acts over the next physics step only, then is cleared
    Impulse,  // newton-seconds; changes the velocity at once
};

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    // Off: the body takes no part in physics (no motion, no contacts) and keeps its velocity
    // and pose; moving its object meanwhile places it without sweeping.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Kilograms; the shape decides the rotational inertia. Values <= 0 are refused (logged).
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Per second; 0 keeps the velocity.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    // Continuous collision against other moving bodies too (fast balls); all bodies already
    // sweep against kinematic and static ones.
    bool bullet() const { return bullet_; }
    void setBullet(bool bullet);

    // Only on a simulated dynamic body in the simulation; otherwise ignored.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    b2Body* body() const;
    void applyMass();

    PhysicsWorld* physics_ = nullptr;
    detail::BodyHost* host_ = nullptr;  // owned by the PhysicsWorld; made at the first onEnable
    BodyType type_ = BodyType::Dynamic;
    bool simulated_ = true;
    bool bullet_ = false;
    // Used to make the body; kept in step with it afterwards.
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
};

}  // namespace eng
