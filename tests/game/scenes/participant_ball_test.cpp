/*
 * Checks how a ball is launched, held to a speed limit and given its hit sounds. The launch box is
 * measured on bare balls fed by a seeded generator; the other tests play in a whole circle scene,
 * where balls are put in place with a chosen velocity and ticked until the contact or the new
 * speed shows. Sound counts add up from the last clear, so later checks in a test build on earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ArenaTestApp.h"

namespace decider {
namespace {

using testing::ArenaTestApp;

// The launch box of the circle balls: x = 6 U[-4, 4], y = 6 U[0.4, 0.9].
template <class Ball>
void checkLaunchRange() {
    Ball ball;
    eng::Random random(11);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    int right = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const eng::Vec2 v = ball.LaunchVelocity(random);
        lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
        lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
        right += v.x > 0;
    }
    EXPECT_GE(lo[0], -24.0f);
    EXPECT_LE(hi[0], 24.0f);
    // The draws must also fill the box: over a width of 48, about 42 of 20000 even draws fall in
    // the last 0.1 at each end.
    EXPECT_LT(lo[0], -23.9f);
    EXPECT_GT(hi[0], 23.9f);
    EXPECT_GE(lo[1], 2.4f) << "always upwards";
    EXPECT_LE(hi[1], 5.4f);
    EXPECT_LT(lo[1], 2.41f);
    EXPECT_GT(hi[1], 5.39f);
    // Chance alone strays by about 71 here (the root of 20000 / 4), so 300 leaves over four times
    // that.
    EXPECT_NEAR(right, kDraws / 2, 300) << "either side alike";
}

TEST(ParticipantBall, LaunchRangesOfTheCircleBalls) {
    checkLaunchRange<CircleBall>();
    checkLaunchRange<CircleNightBall>();
}

TEST(ParticipantBall, TheLaunchDrawsFromTheMatchStream) {
    ArenaTestApp<SceneCircle> t("stream");
    t.ready();
    // Reseeded after ready and just before the start, so the launch is the first draw from 99, as
    // it is from the twin generator below.
    LevelManager::Instance()->MatchRandom().reseed(99);
    t.ball(0)->StartMatch();
    eng::Random same(99);
    const eng::Vec2 expected = CircleBall().LaunchVelocity(same);
    const eng::Vec2 got = t.ball(0)->Rb()->velocity();
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
}

TEST(ParticipantBall, TheSpeedLimitKeepsTheDirection) {
    struct Case {
        eng::Vec2 in;
        float limit;
        eng::Vec2 out;
    };
    // Over the limit both axes shrink by one factor: {-30, 40} is 50 long, so 10 / 50 gives {-6,
    // 8}. A length equal to the limit stays, and zero must not be divided by.
    for (const Case& c : {Case{{24, 0}, 10, {10, 0}}, Case{{6, 8}, 10, {6, 8}}, Case{{-30, 40}, 10, {-6, 8}},
                          Case{{0, 0}, 10, {0, 0}}, Case{{3, 4}, 2.5f, {1.5f, 2}}}) {
        const eng::Vec2 v = LimitSpeed(c.in, c.limit);
        EXPECT_NEAR(v.x, c.out.x, 1e-5f);
        EXPECT_NEAR(v.y, c.out.y, 1e-5f);
    }
    // In play: a launch at x = 24 is down to 10 by the next frame, direction kept.
    ArenaTestApp<SceneCircle> t("limit");
    t.start();
    t.place(0, {0, 0}, {24, 3});
    t.a.tick();
    const eng::Vec2 v = t.ball(0)->Rb()->velocity();
    EXPECT_NEAR(v.length(), 10.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(3.0f, 24.0f), 0.02f) << "only gravity's one step turns it";
}

TEST(ParticipantBall, TwoBallsTouchingPlayOneSoundAndWallsTheirOwn) {
    ArenaTestApp<SceneCircle> t("sounds");
    t.start();
    t.a.clearSounds();
    t.place(0, {-1.0f, -0.5f}, {3, 0});
    t.place(1, {1.0f, -0.5f}, {-3, 0});
    ASSERT_TRUE(t.tickUntil([&] { return t.a.plays(SoundGame::Sound_Ball_Hit_Ball) > 0; }, 0.6));
    // Further ticks give a second sound for the same contact time to show up.
    t.a.tick(3);
    EXPECT_EQ(t.a.plays(SoundGame::Sound_Ball_Hit_Ball), 1u) << "one sound for the one contact";
    EXPECT_FALSE(t.ball(0)->IsBlockSound()) << "the mark is cleared by the marked ball's own callback";
    EXPECT_FALSE(t.ball(1)->IsBlockSound());
    EXPECT_EQ(t.a.plays(SoundGame::Sound_Ball_Hit), 0u);

    // A wall of the yard (layer 6).
    t.place(0, {0, -1.5f}, {0, -6});
    t.place(1, {1.0f, 1.5f}, {0, 0});
    ASSERT_TRUE(t.tickUntil([&] { return t.a.plays(SoundGame::Sound_Ball_Hit) > 0; }, 0.6));
    EXPECT_EQ(t.a.plays(SoundGame::Sound_Ball_Hit_Ball), 1u);
}

}  // namespace
}  // namespace decider
