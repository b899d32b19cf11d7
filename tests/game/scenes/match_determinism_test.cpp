#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MatchRun.h"

namespace decider {
namespace {

using testing::MatchPlan;
using testing::PlayedMatch;
using testing::UiBoot;
using testing::UiTestApp;

constexpr eng::PixelSize kSmall{216, 384};

MatchPlan plan(std::uint64_t seed, bool night = false, int time = 30) {
    MatchPlan p;
    p.seed = seed;
    p.night = night;
    p.time = time;
    return p;
}

PlayedMatch fresh(const std::string& name, const MatchPlan& p) {
    UiTestApp a(testing::freshFolder(name), UiBoot::App, kSmall);
    return testing::PlayMatch(a, p);
}

TEST(MatchDeterminism, TheSameCodeReplaysTheSameGoalsAndOtherCodesDoNot) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        const PlayedMatch first = fresh("first", plan(0x7F3A21C9, night, 45));
        const PlayedMatch again = fresh("again", plan(0x7F3A21C9, night, 45));
        ASSERT_TRUE(first.ended);
        ASSERT_GE(first.goals.size(), 2u) << "a match with few goals proves little";
        EXPECT_EQ(first.goals, again.goals);
        EXPECT_EQ(first.score1 + first.score2, static_cast<int>(first.goals.size()));
        const PlayedMatch other = fresh("other", plan(0x7F3A21CA, night, 45));
        EXPECT_NE(other.goals, first.goals);
    }
}

// A window draws frames of zero or more ticks each and renders between them; how long the
// options popup stays open and what else drew random numbers before play must not matter.
TEST(MatchDeterminism, AWindowedRunPlaysTheHeadlessMatch) {
    const PlayedMatch headless = fresh("headless", plan(42, false, 20));
    ASSERT_GE(headless.goals.size(), 2u);

    UiTestApp a(testing::freshFolder("windowed"), UiBoot::App, kSmall);
    a.tick(97);  // a while on the loading screen
    for (int i = 0; i < 50; ++i) a.world().random().next();
    MatchPlan windowed = plan(42, false, 20);
    windowed.waitTicks = 23;
    int frame = 0;
    windowed.ticksPerFrame = [&frame] { return (frame++ * 7) % 6; };  // 0 to 5 ticks a frame
    windowed.renderEvery = 2;
    windowed.everyTick = [&a] {
        if (a.world().clock().tickCount() % 7 == 0) a.world().random().next();  // the app's own draws
    };
    EXPECT_EQ(testing::PlayMatch(a, windowed).goals, headless.goals);
}

TEST(MatchDeterminism, ALaterMatchOfTheSameRunPlaysAsInAFreshApp) {
    UiTestApp a(testing::freshFolder("session"), UiBoot::App, kSmall);
    testing::PlayMatch(a, plan(5, true));
    testing::PlayMatch(a, plan(6));
    const PlayedMatch third = testing::PlayMatch(a, plan(42));
    ASSERT_FALSE(third.goals.empty());
    EXPECT_EQ(third.goals, fresh("fresh", plan(42)).goals)
        << "the scenes built and thrown away before leave nothing behind in the physics";
}

TEST(MatchDeterminism, EachMatchDrawsItsOwnSeedUnlessOneIsGiven) {
    UiTestApp a(testing::freshFolder("seeds"), UiBoot::App, kSmall);
    LevelManager* level = LevelManager::Instance();
    level->MatchId = 1;
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 5; ++i) {
        level->NewMatch();
        seeds.insert(level->MatchSeed());
        EXPECT_LE(level->MatchSeed(), 0xFFFFFFFFull) << "two groups of code";
    }
    EXPECT_EQ(seeds.size(), 5u);
    level->SetNextMatchSeed(0xBEEF);
    level->NewMatch();
    EXPECT_EQ(level->MatchSeed(), 0xBEEFu);
    level->NewMatch();
    EXPECT_NE(level->MatchSeed(), 0xBEEFu) << "a given seed serves the next match only";
}

TEST(MatchDeterminism, TheMatchCode) {
    struct Case {
        std::uint64_t seed;
        const char* code;
    };
    for (const Case& c : {Case{0x7F3A21C9, "7F3A-21C9"}, Case{0, "0000-0000"}, Case{0x1234, "0000-1234"},
                          Case{0xFFFFFFFF, "FFFF-FFFF"}, Case{0x123456789, "0001-2345-6789"},
                          Case{0xFFFFFFFFFFFFFFFFull, "FFFF-FFFF-FFFF-FFFF"}})
        EXPECT_EQ(LevelManager::MatchCode(c.seed), c.code);
}

}  // namespace
}  // namespace decider
