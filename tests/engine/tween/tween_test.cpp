/*
 * Checks the values single tweens produce: exact ends, rounding of whole numbers, easing, loops,
 * delays, time scaling and what becomes of a tween whose target or world is gone. Setters given to
 * the manager record each value in local variables, and the tests then move time by advancing the
 * fixture, ticking the world or updating the manager directly. Exact comparisons are used where a
 * value must be written as given, tolerant ones where it is computed along the way. Tweens hold
 * references to those locals, so loops end each tween before its variables go out of scope.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tween_test_support.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Object;
using eng::Tween;
using eng::Vec3;
using tween_test::AlphaBox;
using tween_test::TweenFixture;

using TweenValues = TweenFixture;

// A component without an alpha, to give fade a target it cannot work on.
class Opaque : public eng::Component {};

TEST_F(TweenValues, WholeNumbersLandExactlyOnTheirEnd) {
    struct Case {
        std::int64_t from, to;
        float duration;
        Ease curve;
    };
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {0, 10, 10, Ease::Linear},
        {100, -3, 0.7f, Ease::OutBack},
        {5, 5, 1, Ease::InElastic},
        {-7, 12, 0.33f, Ease::InOutBounce},
        {0, 1, 0, Ease::Linear},
        {kMin + 5, kMax - 5, 1, Ease::OutBack},  // overshoots the type: clamped, never wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        std::vector<std::int64_t> longs;
        std::vector<int> ints;
        Tween asLong = tweens.value(c.from, c.to, c.duration, [&](std::int64_t v) { longs.push_back(v); })
                           .setEase(c.curve);
        // The int twin runs only where the ends fit, which leaves out the row near the limits of
        // the 64-bit type.
        const bool fitsInt =
            c.from >= std::numeric_limits<int>::min() && c.to <= std::numeric_limits<int>::max();
        if (fitsInt)
            tweens
                .value(static_cast<int>(c.from), static_cast<int>(c.to), c.duration,
                       [&](int v) { ints.push_back(v); })
                .setEase(c.curve);
        while (asLong.isActive()) world.tick();
        ASSERT_FALSE(longs.empty());
        // Holds for a curve that overshoots, for equal ends and for a duration of zero alike.
        EXPECT_EQ(longs.back(), c.to);
        if (fitsInt) {
            ASSERT_FALSE(ints.empty());
            EXPECT_EQ(ints.back(), c.to);
        }
        if (c.curve == Ease::Linear) {
            // The linear rows rise by at most one per second or jump once from 0 to 1, so no tick
            // may skip a number.
            for (std::size_t i = 1; i < longs.size(); ++i) EXPECT_LE(longs[i] - longs[i - 1], 1);
        }
    }
}

TEST_F(TweenValues, WholeNumberSettersRunOnlyWhenTheValueMoves) {
    std::vector<int> counted, yoyo;
    tweens.value(0, 3, 3, [&](int v) { counted.push_back(v); });
    tweens.value(0, 2, 1, [&](int v) { yoyo.push_back(v); }).setLoops(2, LoopType::Yoyo);
    advance(4);
    // The count passes its rounding edges at 0.5, 1.5 and 2.5 seconds, so many updates give four
    // calls. In the yoyo the turn at 2 is not reported twice, as the value does not move there.
    EXPECT_EQ(counted, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(yoyo, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(TweenValues, WholeNumbersRoundAsInExtendedPrecision) {
    // Spans on both sides of where a double stops holding span * ease exactly.
    const std::int64_t spans[][2] = {
        {0, (1 << 29) - 1},          {0, 1 << 29},
        {-(1 << 28), (1 << 28) + 3}, {(1LL << 40) - 9, (1LL << 40) + 700},
        {7, -(1 << 29) + 1},         {-123456789, 987654321},
    };
    constexpr float kDuration = 0.7f;
    for (const auto& s : spans) {
        SCOPED_TRACE(std::to_string(s[0]) + " -> " + std::to_string(s[1]));
        std::int64_t got = 0;
        Tween t =
            tweens.value(s[0], s[1], kDuration, [&](std::int64_t v) { got = v; }).setEase(Ease::OutBack);
        // Stops at k = 5, since 0.625 is the last step below 0.7. The end itself is written rather
        // than rounded, so it is not checked here.
        for (int k = 1; k * 0.125 < kDuration; ++k) {
            tweens.update(0.125, 0.125);
            // Progress is divided as doubles and only then narrowed to float. A different order
            // could change the last bit of the ease, which a large span turns into a different
            // whole number.
            const float e =
                eng::ease(Ease::OutBack, static_cast<float>(k * 0.125 / static_cast<double>(kDuration)));
            // The distance is rounded, not the sum, so the start is added as a whole number
            // afterwards.
            const long double want =
                static_cast<long double>(s[0]) +
                std::round((static_cast<long double>(s[1]) - static_cast<long double>(s[0])) * e);
            ASSERT_EQ(got, static_cast<std::int64_t>(want)) << "step " << k;
        }
        // The setter refers to got, which ends with this pass of the loop.
        t.kill();
    }
}

TEST_F(TweenValues, RealsLandExactlyOnTheirEnd) {
    float f = 0;
    double d = 0;
    Object* box = world.createObject("box");
    box->setLocalPosition({1e9f, 0, 0});
    // From a huge start a + (b - a) * 1 is not b: the end must be written, not computed.
    tweens.value(1e20f, 0.1f, 0.3f, [&](float v) { f = v; });
    tweens.value(1e20, 0.1, 0.3f, [&](double v) { d = v; }).setEase(Ease::OutElastic);
    tweens.moveLocalX(box, 0.1f, 0.3f);
    // Half a second, well past the 0.3 of all three tweens.
    world.runTicks(30);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(box->localPosition().x, 0.1f);
}

TEST(TweenDefaults, DefaultEaseIsOutQuadUntilChanged) {
    eng::World world;
    auto& tweens = world.systemOrAdd<eng::TweenManager>();
    EXPECT_EQ(tweens.defaultEase(), Ease::OutQuad);
    float quad = 0, linear = 0;
    tweens.value(0.0f, 1.0f, 1, [&](float v) { quad = v; });
    // The default is taken when a tween is made, so the first keeps its curve: at half time
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75 and the linear one 0.5.
    tweens.setDefaultEase(Ease::Linear);
    tweens.value(0.0f, 1.0f, 1, [&](float v) { linear = v; });
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(quad, 0.75f);
    EXPECT_FLOAT_EQ(linear, 0.5f);
    // Asking again finds the existing manager and does not add a second.
    EXPECT_EQ(&world.systemOrAdd<eng::TweenManager>(), &tweens);
}

TEST(TweenDefaults, HandlesOutliveTheirWorld) {
    // Declared outside the block so that the handle is still there when the world and its manager
    // are destroyed.
    eng::Sequence seq;
    {
        eng::World world;
        auto& tweens = world.systemOrAdd<eng::TweenManager>();
        seq = tweens.sequence("x").appendInterval(1).onKill([] { FAIL() << "no callbacks at teardown"; });
        world.tick();
        EXPECT_TRUE(seq.isActive());
    }
    EXPECT_FALSE(seq.isActive());
    // Calls on a handle whose world is gone do nothing, and the duration reads as 0.
    seq.kill(true);
    seq.appendInterval(1);
    EXPECT_EQ(seq.duration(), 0.0f);
}

TEST_F(TweenValues, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = -1, unscaled = -1;
    tweens.value(0.0f, 1.0f, 1, [&](float v) { scaled = v; });
    Tween real = tweens.value(0.0f, 1.0f, 1, [&](float v) { unscaled = v; }).setUpdateUnscaled();
    world.clock().setTimeScale(0);
    world.runTicks(30);
    // No longer -1: the tween was stepped and wrote its start value, but no scaled time has
    // passed.
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    world.clock().setTimeScale(1);
    world.runTicks(30);
    // Only the second 30 ticks count for it, half a second, while the unscaled tween has had the
    // full second.
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(real.isActive());
}

TEST_F(TweenValues, LoopsRestartOrYoyo) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool activeAfter;
    };
    // At 1.25 a restart is 0.25 into its second loop, while a yoyo has come back to 0.75. Two yoyo
    // passes end at the start value, 0. A count of -1 never ends: at 2.25 the yoyo is 0.25 into
    // its third pass, going forward.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25, 0.25f, true}, {2, LoopType::Restart, 3, 1.0f, false},
        {2, LoopType::Yoyo, 1.25, 0.75f, true},    {2, LoopType::Yoyo, 3, 0.0f, false},
        {-1, LoopType::Yoyo, 2.25, 0.25f, true},   {-1, LoopType::Restart, 100.5, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo at " : " restart at ") +
                     std::to_string(c.at));
        float v = -1;
        Tween t = tweens.value(0.0f, 1.0f, 1, [&](float x) { v = x; }).setLoops(c.loops, c.type);
        advance(c.at);
        EXPECT_FLOAT_EQ(v, c.expected);
        EXPECT_EQ(t.isActive(), c.activeAfter);
        // The endless rows are still active here and would go on writing to v after it is gone.
        t.kill();
    }
}

TEST_F(TweenValues, StartValuesAreTakenWhenTheTweenStartsPlaying) {
    Object* box = world.createObject("box");
    tweens.moveLocalX(box, 10, 1).setDelay(0.5f);
    box->setLocalPosition({4, 1, 2});  // after creation, before the delay ends
    advance(0.5);
    EXPECT_EQ(box->localPosition(), (Vec3{4, 1, 2}));
    // Halfway from 4, not from the 0 of creation: 4 + (10 - 4) / 2 = 7. The other two axes keep
    // what was set.
    advance(0.5);
    EXPECT_EQ(box->localPosition(), (Vec3{7, 1, 2}));

    // A sequence's second tween starts where the first one ended.
    tweens.sequence().append(tweens.scale(box, 1.5f, 0.5f)).append(tweens.scale(box, 1.0f, 0.5f));
    // The second tween is halfway from 1.5 to 1.0, which is 1.25. A start taken at creation would
    // be 1 and show no movement.
    advance(0.75);
    EXPECT_FLOAT_EQ(box->localScale().y, 1.25f);
}

TEST_F(TweenValues, ObjectAndFadeTargetsReachTheirEnds) {
    Object* parent = world.createObject("parent");
    parent->setLocalPosition({100, 0, 0});
    Object* box = world.createObject("box", parent);
    auto* alpha = box->addComponent<AlphaBox>();
    tweens.move(box, {110, 5, 0}, 0.5f);
    tweens.rotateLocal(box, 90, 0.5f);
    tweens.fade(alpha, 0.25f, 0.5f);
    advance(0.5);
    EXPECT_EQ(box->position(), (Vec3{110, 5, 0}));
    // move works in world space: with the parent at 100, a world x of 110 is a local x of 10.
    EXPECT_EQ(box->localPosition(), (Vec3{10, 5, 0}));
    EXPECT_EQ(box->localRotation(), 90);
    EXPECT_EQ(alpha->alpha(), 0.25f);

    // Two tweens run on one object together. Each may write only its own axis, or the later one
    // would undo the other.
    tweens.moveY(box, 0, 0.5f);
    tweens.moveLocalX(box, 0, 0.5f);
    advance(0.5);
    EXPECT_EQ(box->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenValues, ADestroyedTargetEndsTheTweenUntouched) {
    Object* gone = world.createObject("gone");
    Object* kept = world.createObject("kept");
    auto* alpha = kept->addComponent<AlphaBox>();
    int completed = 0, killed = 0;
    Tween lone = tweens.moveLocalX(gone, 10, 1).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    eng::Sequence seq =
        tweens.sequence().append(tweens.scale(gone, 3, 1)).join(tweens.fade(alpha, 0, 1)).onComplete([&] {
            ++completed;
        });
    advance(0.5);
    // Both tweens on it are halfway: x is 5 of 10, and the scale is 2 on its way from 1 to 3. The
    // values read at the end show that neither wrote again.
    world.destroy(gone);  // its memory stays until the end of the next world tick
    advance(1);
    EXPECT_FALSE(lone.isActive());
    // The lone tween is killed without completing, so the single completion counted next is the
    // sequence's, whose fade still reached 0.
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 1);  // the sequence goes on without the lost target
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(gone->localPosition().x, 5);
    EXPECT_EQ(gone->localScale().x, 2);
    EXPECT_EQ(alpha->alpha(), 0);

    // A target destroyed before the first step, and a fade target without an alpha.
    Object* late = world.createObject("late");
    Tween early = tweens.moveLocalX(late, 10, 1);
    // Both tweens made here must be gone after one tick, without ever having moved anything.
    Tween noAlpha = tweens.fade(late->addComponent<Opaque>(), 0, 1);
    world.destroy(late);
    world.tick();
    EXPECT_FALSE(early.isActive());
    EXPECT_FALSE(noAlpha.isActive());
}

}  // namespace
