// The same world built and stepped the same way gives bit-identical bodies, in every build.
#include "scenarios/physics/ring_arena.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using physics_test::runSteps;

// The turning arena with a script that touches every path a match uses: impulses, a body
// switched off and on, a ball moved by code, a collider carried by a body and let go.
std::uint64_t scriptedRun(eng::World& world) {
    world.clock().restartPhysicsPhase();
    scenarios::RingArenaDef def;
    def.balls = 10;
    const scenarios::RingArena arena = scenarios::buildRingArena(world, def);
    eng::Object* carried = world.createObject("carried");
    carried->setLocalPosition({0, -3.5f});
    carried->addComponent<eng::CircleCollider2D>()->setRadius(0.2f);
    auto rb = [&](int i) -> eng::Rigidbody2D& {
        return *arena.balls[static_cast<std::size_t>(i)]->getComponent<eng::Rigidbody2D>();
    };

    runSteps(world, 100);
    rb(0).addForce({3, 4}, eng::ForceMode2D::Impulse);
    rb(1).setSimulated(false);
    carried->setParent(arena.balls[2]);
    runSteps(world, 100);
    rb(1).setVelocity({0, 0});
    arena.balls[1]->setLocalPosition({0, 0});
    rb(1).setSimulated(true);
    rb(3).setBullet(true);
    runSteps(world, 100);
    carried->setParent(nullptr);
    arena.balls[4]->setActive(false);
    runSteps(world, 100);
    arena.balls[4]->setActive(true);
    runSteps(world, 100);
    return eng::PhysicsWorld::of(world).stateHash();
}

std::uint64_t scriptedRun() {
    eng::World world;
    return scriptedRun(world);
}

// Computed once from this script; the same in the optimised and the sanitised debug build.
// A change here means the physics changed: say why in the commit that updates it.
constexpr std::uint64_t kScriptedHash = 0x2e1436a339bc0b79ull;

TEST(PhysicsDeterminism, ScriptedRunGivesTheKnownHash) {
    const std::uint64_t first = scriptedRun();
    EXPECT_EQ(scriptedRun(), first);
    EXPECT_EQ(first, kScriptedHash) << "hash 0x" << std::hex << first;
}

// A match played after others in the same run must play as it would in a fresh one.
TEST(PhysicsDeterminism, AWorldEmptiedOfEarlierScenesRunsTheScriptAsAFreshOne) {
    eng::World world;
    for (int balls : {3, 17}) {
        scenarios::RingArenaDef def;
        def.balls = balls;
        scenarios::buildRingArena(world, def);
        runSteps(world, 60 + balls);
        for (eng::Object* root : std::vector<eng::Object*>(world.roots().begin(), world.roots().end()))
            world.destroy(root);
        world.tick();
    }
    EXPECT_EQ(scriptedRun(world), kScriptedHash);
}

}  // namespace
