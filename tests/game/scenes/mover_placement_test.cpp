#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/scenes/MoverPlacement.h"

namespace decider {
namespace {

using eng::Object;
using eng::Vec3;

std::vector<std::uint32_t> bits(Vec3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
            std::bit_cast<std::uint32_t>(v.z)};
}

// Two twins under the same parents: one moved through MoverPlacement, one through Object's own
// calls. After every step both must stand bit for bit in the same place.
struct Twins {
    eng::World world;
    Object* root = world.createObject("root");
    Object* mid = world.createObject("mid", root);
    Object* other = world.createObject("other", root);
    Object* cached = world.createObject("cached", mid);
    Object* plain = world.createObject("plain", mid);
    MoverPlacement placement;

    // One frame of a move towards `to`, read and set both ways.
    void step(Vec3 to, float k) {
        const Vec3 a = placement.position(*cached);
        const Vec3 b = plain->position();
        ASSERT_EQ(bits(a), bits(b));
        placement.setPosition(*cached, a + (to - a) * k);
        plain->setPosition(b + (to - b) * k);
        ASSERT_EQ(bits(cached->localPosition()), bits(plain->localPosition()));
        // The same again through one look at the parents.
        ASSERT_TRUE(
            placement.step(*cached, [&](Vec3 at) -> std::optional<Vec3> { return at + (to - at) * k; }));
        const Vec3 c = plain->position();
        plain->setPosition(c + (to - c) * k);
        ASSERT_EQ(bits(cached->localPosition()), bits(plain->localPosition()));
        ASSERT_EQ(bits(placement.position(*cached)), bits(plain->position()));
    }
    void walk(Vec3 to, int frames) {
        for (int i = 0; i < frames; ++i) step(to, 0.3f);
    }
};

TEST(MoverPlacement, ReadsAndSetsAsTheObjectDoesAndFollowsEveryChangeAbove) {
    struct Case {
        std::string name;
        std::function<void(Twins&)> change;  // made between two walks
    };
    const std::vector<Case> cases = {
        {"nothing", [](Twins&) {}},
        {"parent moved",
         [](Twins& t) {
             t.mid->setLocalPosition({0.75f, -2.5f, 0.5f});
         }},
        {"root turned", [](Twins& t) { t.root->setLocalRotation(-47.25f); }},
        {"root scaled",
         [](Twins& t) {
             t.root->setLocalScale({0.6f, 1.7f, 2});
         }},
        {"parent scaled to zero",
         [](Twins& t) {
             t.mid->setLocalScale({0, 1, 1});
         }},
        {"reparented",
         [](Twins& t) {
             t.cached->setParent(t.other, false);
             t.plain->setParent(t.other, false);
         }},
        {"to the top",
         [](Twins& t) {
             t.cached->setParent(nullptr);
             t.plain->setParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Twins t;
        t.root->setLocalPosition({1.25f, 3.5f, 0});
        t.root->setLocalRotation(30);
        t.root->setLocalScale({1.5f, 0.8f, 1});
        t.mid->setLocalPosition({-0.4f, 2.2f, 0});
        t.mid->setLocalRotation(-12.5f);
        t.other->setLocalPosition({2, 0, 0});
        t.other->setLocalRotation(90);
        for (Object* o : {t.cached, t.plain}) o->setLocalPosition({0.5f, -1, 0});
        t.walk({4, 1, 0}, 6);
        c.change(t);
        t.walk({-3, -2, 0}, 6);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Parents that neither move, turn nor scale: the road passes exactly through zero, where a
// sign of zero that differs would show in the bits.
TEST(MoverPlacement, UnturnedParentsKeepTheSignOfZero) {
    Twins t;
    for (Object* o : {t.cached, t.plain}) o->setLocalPosition({-0.0f, 2, -0.0f});
    t.walk({0, -2, 0}, 3);
    t.walk({-0.0f, 1, 0}, 3);
    t.step({-0.0f, 0, -0.0f}, 1);
    t.step({0, 0, 0}, 1);
}

}  // namespace
}  // namespace decider
