// Collider components: the shapes bodies collide with.
//
// A collider belongs to the Rigidbody2D of its own object or of its nearest ancestor that has
// an enabled one; without any, it gets a body of its own that follows its object. Which body
// it belongs to, and its shape, are settled at the start of each physics step, so a collider
// whose object is reparented moves to the new body at the next step, keeping its world
// placement. Shapes follow the collider object's world scale and its placement under the body.
//
// Its layer is its object's layer (read each step); PhysicsWorld's matrix decides which
// layers touch.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/detail/placement.h"

class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
struct BodyHost;
class FixtureBuilder;
}  // namespace detail

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // In the collider object's local units (scaled with it).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& material);

    // As of the last physics step: the body this collider belongs to, or nullptr when it has a
    // body of its own (or is not in the simulation).
    Rigidbody2D* attachedRigidbody() const;
    // As of the last physics step: the object whose body carries this collider, the one
    // contacts name as "other"; nullptr when not in the simulation.
    Object* bodyObject() const;

protected:
    Collider2D() = default;
    // Subclasses call this when their geometry changes; the shape is rebuilt at the next step.
    void shapeChanged();

    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

private:
    friend class PhysicsWorld;

    // Adds the shape to the body through `builder`; nullptr when the geometry makes no valid
    // shape (the subclass logs why).
    virtual b2Fixture* buildFixture(const detail::FixtureBuilder& builder) const = 0;

    Vec2 offset_{};
    PhysicsMaterial2D material_{};
    PhysicsWorld* physics_ = nullptr;
    detail::BodyHost* host_ = nullptr;  // the body it is on; nullptr until attached
    b2Fixture* fixture_ = nullptr;      // nullptr while detached or when its shape is invalid
    detail::Placement placement_{};     // the placement `fixture_` was built for
    int layer_ = 0;                     // the object layer the fixture filters with
    bool registered_ = false;
    bool ownerPending_ = false;  // which body it belongs to must be settled again
    bool shapeDirty_ = true;
    // What the placement is made of, as last seen: the objects from this one up to the body
    // object, the body object's ancestors, and its own local scale.
    detail::TransformWatch placementWatch_;
    detail::TransformWatch bodyAncestorsWatch_;
    Vec3 bodyLocalScale_{};
};

class CircleCollider2D final : public Collider2D {
public:
    // World radius = radius x the larger of the object's |x| and |y| scale.
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    b2Fixture* buildFixture(const detail::FixtureBuilder& builder) const override;
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    b2Fixture* buildFixture(const detail::FixtureBuilder& builder) const override;
    Vec2 size_{1, 1};
};

// A convex outline of 3 to 8 points (Box2D's limit); a concave outline collides as its hull.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

private:
    b2Fixture* buildFixture(const detail::FixtureBuilder& builder) const override;
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A chain of edges through `points`, open or closed into a loop.
//
// Box2D 2.4 chain edges are one-sided: each edge collides only on its right, looking from one
// point to the next. A container must therefore run clockwise around the space it holds (its
// normals face inwards); a counter-clockwise ring keeps balls out and lets balls inside straight
// through. ringContainerPoints() builds a container the right way round. A mirroring scale is
// allowed: the points are taken in reverse so the container still holds.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    // Closed: the last point joins the first (at least 3 points); open: at least 2.
    bool closed() const { return closed_; }
    void setClosed(bool closed);

private:
    b2Fixture* buildFixture(const detail::FixtureBuilder& builder) const override;
    std::vector<Vec2> points_;
    bool closed_ = false;
};

// Points of a circular container of `segments` equal edges, wound clockwise so an
// EdgeCollider2D through them holds balls inside. With gapSegments > 0 that many edges are left
// out, centred on the direction gapCenterDegrees (counter-clockwise from +x): the result is an
// open chain of segments - gapSegments + 1 points. With no gap it is `segments` points for a
// closed EdgeCollider2D. Empty when segments < 3 or the gap leaves no edge.
std::vector<Vec2> ringContainerPoints(float radius, int segments, int gapSegments = 0,
                                      float gapCenterDegrees = 90.0f);

}  // namespace eng
