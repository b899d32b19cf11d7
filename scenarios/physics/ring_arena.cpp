/*
 * Fills a ring with balls from one set of start and launch formulas, either as engine objects or
 * as plain Box2D bodies. The engine arena turns through its Turner whenever its world runs a
 * physics step. The plain one moves only through stepRawRingArena, which creates the ring and all
 * fixtures on its first call and later steers the ring by velocity. RawRingArena carries the angle
 * and body pointers from call to call, so it must be stepped with the world it was built in.
 */
#include "scenarios/physics/ring_arena.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace scenarios {

using namespace eng;

namespace {

b2Vec2 b2(Vec2 v) {
    return {v.x, v.y};
}

// With the default ball radius of 0.35 neighbours start 0.05 apart, and the outermost spots, about
// 3.18 from the centre, keep the balls clear of the wall at 4.
constexpr float kSpacing = 0.75f;
constexpr float kLatticeRadius = 3.3f;

// Four steps each way are enough: 4 * 0.75 = 3.0 lies inside the radius, 5 * 0.75 = 3.75 does not.
// The circle keeps 61 spots, which is kMaxRingBalls, so a change to spacing or radius must change
// that constant too. The first spot is (-0.75, 3.0).
std::vector<Vec2> latticeSpots() {
    std::vector<Vec2> spots;
    for (int m = 4; m >= -4; --m)
        for (int k = -4; k <= 4; ++k) {
            const Vec2 p{k * kSpacing, m * kSpacing};
            if (p.lengthSquared() <= kLatticeRadius * kLatticeRadius) spots.push_back(p);
        }
    return spots;
}

int clampBalls(int balls) {
    return std::clamp(balls, 0, kMaxRingBalls);
}

}  // namespace

// An index out of range gets the first or last spot. The negative case is caught before the cast,
// which would otherwise turn it into a huge number and pick the last spot.
Vec2 ringBallStart(int index) {
    const std::vector<Vec2> spots = latticeSpots();
    return spots[std::min(static_cast<std::size_t>(std::max(index, 0)), spots.size() - 1)];
}

// For an index from 0 up, x runs from -4.5 to 4.5 and y from -3 to 3 in steps of 1.5, repeating
// after 35 balls. Ball 0 gets (-4.5, -3); ball 17 gets no velocity, since 17 % 7 = 3 and 17 % 5 =
// 2.
Vec2 ringBallLaunch(int index) {
    return {static_cast<float>(index % 7 - 3) * 1.5f, static_cast<float>(index % 5 - 2) * 1.5f};
}

// stepRawRingArena adds up its angle with the same float expression; another form could round
// differently and make the two arenas drift apart.
void Turner::onPhysicsStep(float step) {
    object().setLocalRotation(object().localRotation() + degreesPerSecond_ * step);
}

RingArena buildRingArena(World& world, const RingArenaDef& def) {
    RingArena arena;
    arena.ring = world.createObject("Ring");
    arena.ring->setLayer(def.wallLayer);
    auto* edge = arena.ring->addComponent<EdgeCollider2D>();
    edge->setPoints(
        ringContainerPoints(def.ringRadius, def.ringSegments, def.gapSegments, def.gapCenterDegrees));
    // Only a ring without a gap is closed; closing the other would put a wall across the opening.
    edge->setClosed(def.gapSegments == 0);
    edge->setMaterial({def.wallFriction, def.wallBounciness});
    arena.ring->addComponent<Turner>(def.turnDegreesPerSecond);

    const int balls = clampBalls(def.balls);
    for (int i = 0; i < balls; ++i) {
        Object* ball = world.createObject("Ball " + std::to_string(i));
        ball->setLayer(def.ballLayer);
        ball->setLocalPosition(ringBallStart(i));
        auto* rb = ball->addComponent<Rigidbody2D>();
        rb->setMass(def.ballMass);
        rb->setVelocity(ringBallLaunch(i));
        auto* circle = ball->addComponent<CircleCollider2D>();
        circle->setRadius(def.ballRadius);
        circle->setMaterial({def.ballFriction, def.ballBounciness});
        ball->addComponent<ContactCounter>();
        arena.balls.push_back(ball);
    }
    return arena;
}

// The same calls, in the same order, as the engine makes for buildRingArena: ball bodies when
// their Rigidbody2D is enabled; at the first step (after the turner has turned the ring once)
// the ring's body where the ring then is, and every fixture.
RawRingArena buildRawRingArena(b2World& world, const RingArenaDef& def) {
    RawRingArena arena;
    arena.def = def;
    const int balls = clampBalls(def.balls);
    for (int i = 0; i < balls; ++i) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position = b2(ringBallStart(i));
        b2Body* body = world.CreateBody(&bodyDef);
        // Both calls belong to the sequence matched to the engine's, so the first is not to be
        // dropped as redundant.
        setBodyMass(*body, 1.0f);
        setBodyMass(*body, def.ballMass);
        body->SetLinearVelocity(b2(ringBallLaunch(i)));
        arena.balls.push_back(body);
    }
    return arena;
}

namespace {

void makeRawRingAndFixtures(b2World& world, RawRingArena& arena) {
    const RingArenaDef& def = arena.def;
    b2BodyDef ringDef;
    ringDef.type = b2_kinematicBody;
    // The first step's turn is already in ringDegrees: at 30 degrees per second and a step of 0.02
    // s the ring is created at 0.6 degrees.
    ringDef.angle = arena.ringDegrees * kDegToRad;
    arena.ring = world.CreateBody(&ringDef);
    std::vector<b2Vec2> points;
    for (Vec2 p :
         ringContainerPoints(def.ringRadius, def.ringSegments, def.gapSegments, def.gapCenterDegrees))
        points.push_back(b2(p));
    b2ChainShape chain;
    if (def.gapSegments == 0) {
        chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
    } else {
        // An open chain needs a neighbour point beyond each end. Each is the end segment carried
        // straight on: points (0, 4) and (1, 4) give (-1, 4) before the first.
        const b2Vec2 before = 2.0f * points.front() - points[1];
        const b2Vec2 after = 2.0f * points.back() - points[points.size() - 2];
        chain.CreateChain(points.data(), static_cast<int32>(points.size()), before, after);
    }
    // Box2D clones the shape into the fixture, so the local chain and circle may go out of scope
    // afterwards.
    b2FixtureDef wall;
    wall.shape = &chain;
    wall.friction = def.wallFriction;
    wall.restitution = def.wallBounciness;
    wall.density = 1.0f;
    arena.ring->CreateFixture(&wall);

    b2CircleShape circle;
    circle.m_radius = def.ballRadius;
    b2FixtureDef ballFixture;
    ballFixture.shape = &circle;
    ballFixture.friction = def.ballFriction;
    ballFixture.restitution = def.ballBounciness;
    ballFixture.density = 1.0f;
    for (b2Body* body : arena.balls) {
        body->CreateFixture(&ballFixture);
        // Adding a fixture with density makes Box2D recompute the mass from the area, about 0.38
        // for a radius of 0.35, so the wanted mass has to be set again after it.
        setBodyMass(*body, def.ballMass);
    }
}

}  // namespace

void stepRawRingArena(b2World& world, RawRingArena& arena, float step) {
    // Turner's sum; then, once the ring exists, the velocity that reaches it over the step.
    arena.ringDegrees = arena.ringDegrees + arena.def.turnDegreesPerSecond * step;
    if (!arena.ring) {
        makeRawRingAndFixtures(world, arena);
    } else if (arena.def.turnDegreesPerSecond != 0) {
        const b2Vec2 at = arena.ring->GetPosition();
        // Aims the centre back at the origin within this step, cancelling any drift. The division
        // needs a step above zero.
        arena.ring->SetLinearVelocity({(0.0f - at.x) / step, (0.0f - at.y) / step});
        // The remainder gives the shortest turn, between -pi and pi, however many full circles the
        // angle has added up. For 0.6 degrees in 0.02 s that is 0.01047 / 0.02, about 0.52 radians
        // per second.
        const float turn = std::remainder(arena.ringDegrees * kDegToRad - arena.ring->GetAngle(), 2.0f * kPi);
        arena.ring->SetAngularVelocity(turn / step);
    }
    world.Step(step, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
}

}  // namespace scenarios
