// The four collider shapes and how each becomes a Box2D fixture.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/body_host.h"

namespace eng {

namespace {

void refuse(const Collider2D& collider, const char* kind, const char* why) {
    logWarning("physics: ", kind, " on '", collider.object().path(), "' has no shape: ", why);
}

// Twice the signed area of a closed outline; positive when counter-clockwise.
float doubleArea(const std::vector<b2Vec2>& points) {
    // Shoelace sum: (0,0), (2,0), (2,1), (0,1) adds 0 + 2 + 2 + 0 = 4, twice the area of 2; the
    // reverse order gives -4.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

}  // namespace

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

b2Fixture* CircleCollider2D::buildFixture(const detail::FixtureBuilder& builder) const {
    const float r = builder.length(radius_);
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(r > b2_linearSlop)) {
        refuse(*this, "CircleCollider2D", "radius too small");
        return nullptr;
    }
    b2CircleShape shape;
    shape.m_p = builder.point({0, 0});
    shape.m_radius = r;
    return builder.create(shape);
}

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

b2Fixture* BoxCollider2D::buildFixture(const detail::FixtureBuilder& builder) const {
    const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    std::vector<b2Vec2> corners{builder.point({-hx, -hy}), builder.point({hx, -hy}), builder.point({hx, hy}),
                                builder.point({-hx, hy})};
    // Both sides are doubled areas, so the box must cover more than one slop squared. The absolute
    // value is needed because a mirroring scale turns the corners clockwise and makes the sum
    // negative.
    if (!(std::fabs(doubleArea(corners)) > 2 * b2_linearSlop * b2_linearSlop)) {
        refuse(*this, "BoxCollider2D", "size too small");
        return nullptr;
    }
    b2PolygonShape shape;
    shape.Set(corners.data(), 4);
    return builder.create(shape);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    // Not compared with the old points, so each call causes a rebuild at the next step, even with
    // an equal outline.
    points_ = std::move(points);
    shapeChanged();
}

b2Fixture* PolygonCollider2D::buildFixture(const detail::FixtureBuilder& builder) const {
    if (points_.size() < 3 || points_.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        refuse(*this, "PolygonCollider2D", "needs 3 to 8 points");
        return nullptr;
    }
    std::vector<b2Vec2> placed;
    for (Vec2 p : points_) placed.push_back(builder.point(p));
    // Box2D collapses a degenerate outline to a made-up box; refuse it here instead.
    if (!(std::fabs(doubleArea(placed)) > 2 * b2_linearSlop * b2_linearSlop)) {
        refuse(*this, "PolygonCollider2D", "outline has no area");
        return nullptr;
    }
    b2PolygonShape shape;
    // Set() takes the convex hull of the points, so either winding works here, unlike in
    // EdgeCollider2D.
    shape.Set(placed.data(), static_cast<int32>(placed.size()));
    return builder.create(shape);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::setClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    shapeChanged();
}

b2Fixture* EdgeCollider2D::buildFixture(const detail::FixtureBuilder& builder) const {
    // Also guards the code below: the open chain reads the second and the second-to-last point,
    // which need at least two.
    const std::size_t minimum = closed_ ? 3 : 2;
    if (points_.size() < minimum) {
        refuse(*this, "EdgeCollider2D", closed_ ? "a closed chain needs 3 points" : "a chain needs 2 points");
        return nullptr;
    }
    std::vector<b2Vec2> placed;
    placed.reserve(points_.size());
    for (Vec2 p : points_) placed.push_back(builder.point(p));
    // Mirroring flips the winding, and chain edges collide on one side only; without the reversal
    // a container would let its contents out.
    if (builder.mirrored()) std::reverse(placed.begin(), placed.end());
    // Box2D asserts on edges shorter than its slop; a chain with one would be corrupt.
    const std::size_t edges = closed_ ? placed.size() : placed.size() - 1;
    // Four points closed give 4 edges, the last one wrapping from point 3 to point 0; open they
    // give 3 and the index never wraps. One short edge refuses the whole chain.
    for (std::size_t i = 0; i < edges; ++i)
        if (!(b2DistanceSquared(placed[i], placed[(i + 1) % placed.size()]) >
              b2_linearSlop * b2_linearSlop)) {
            refuse(*this, "EdgeCollider2D", "two neighbouring points (nearly) coincide");
            return nullptr;
        }
    b2ChainShape shape;
    const auto count = static_cast<int32>(placed.size());
    if (closed_) {
        // The loop joins last to first by itself. A list that repeats its first point at the end
        // was already refused above, as that closing edge has no length.
        shape.CreateLoop(placed.data(), count);
    } else {
        // Ghost points straight on from the ends, so the end edges collide like the others.
        const b2Vec2 before = 2.0f * placed.front() - placed[1];
        // Each ghost mirrors the end's neighbour through the end: for (0,0), (1,0) they are (-1,0)
        // before and (2,0) after.
        const b2Vec2 after = 2.0f * placed.back() - placed[placed.size() - 2];
        shape.CreateChain(placed.data(), count, before, after);
    }
    return builder.create(shape);
}

}  // namespace eng
