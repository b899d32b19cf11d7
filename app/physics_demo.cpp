/*
 * Builds a physics ring with ten balls in the given world and adds what is needed to see it: a
 * camera, lines for the wall and coloured circles. Each ball also gets a component that returns it
 * once it has fallen out.
 */
#include "app/physics_demo.h"

#include "engine/physics/physics.h"
#include "engine/physics/scenarios/ring_arena.h"
#include "engine/render/render.h"

namespace app {
namespace {

// Puts a ball that has left the ring back in the middle, so the demo never runs dry.
class Respawn final : public eng::Component {
protected:
    void onPhysicsStep(float) override {
        if (object().position().y > -7.0f) return;
        object().setPosition({0, 0, 0});
        // Moving the ball alone would leave it its falling speed, so it starts again going
        // upwards.
        if (auto* body = object().getComponent<eng::Rigidbody2D>()) body->setVelocity({0, 4});
    }
};

}  // namespace

void buildPhysicsDemo(eng::World& world) {
    eng::Object* cameraObject = world.createObject("DemoCamera");
    auto* camera = cameraObject->addComponent<eng::Camera>();
    camera->setOrthographicSize(8);
    camera->setBackgroundColor(eng::Color::rgba8(14, 61, 36));

    eng::scenarios::RingArenaDef def;
    def.balls = 10;
    eng::scenarios::RingArena arena = eng::scenarios::buildRingArena(world, def);

    // Computed from the same definition as the arena, so the drawn wall matches the physical one.
    // The lines are children of the ring and turn with it.
    const auto points = eng::ringContainerPoints(def.ringRadius, def.ringSegments, def.gapSegments, def.gapCenterDegrees);
    // Joins neighbouring points only, n points giving n - 1 lines, so the last is not joined to
    // the first. Writing i + 1 < size also copes with an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        auto* line = world.createObject("Wall", arena.ring)->addComponent<eng::ShapeRenderer>();
        line->setLine(points[i], points[i + 1], 0.16f);
        line->setColor(eng::Color::rgba8(245, 245, 240));
    }
    const eng::Color ballColours[] = {eng::Color::rgba8(255, 176, 59), eng::Color::rgba8(250, 250, 250)};
    for (std::size_t i = 0; i < arena.balls.size(); ++i) {
        auto* ball = arena.balls[i]->addComponent<eng::ShapeRenderer>();
        ball->setCircle(def.ballRadius);
        ball->setColor(ballColours[i % 2]);
        arena.balls[i]->addComponent<Respawn>();
    }
}

}  // namespace app
