// A match is a function of its code: the same code plays the same goals, moves every body
// alike and sounds the same, however it is played (a fresh app of its own, a window's uneven
// frames, after other matches in the same app). Pinned at the game level: a change that moves
// these constants changes every code's match, and its commit says why.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MatchRun.h"

namespace scenarios {
void PrintTo(const MatchGoal& g, std::ostream* os) {
    *os << g.minute << "' slot " << g.slot << (g.ownGoal ? " own goal" : "");
}
}  // namespace scenarios

namespace decider {
namespace {

using scenarios::MatchGoal;
using testing::MatchPlan;
using testing::PlayedMatch;
using testing::UiBoot;
using testing::UiTestApp;

constexpr eng::PixelSize kSmall{216, 384};

struct PinnedMatch {
    const char* name;
    int mode;
    bool night;
    std::uint64_t seed;
    int time;
    std::vector<MatchGoal> goals;
    std::uint64_t stateHash;
};

const std::vector<PinnedMatch>& pinned() {
    static const std::vector<PinnedMatch> table = {
        {"day",
         1,
         false,
         0x7F3A21C9,
         45,
         {{4, 0}, {17, 0}, {17, 1}, {28, 0}, {29, 0}, {33, 1}, {40, 1}, {43, 0}},
         0xef709609d0d02ceaull},
        {"night",
         1,
         true,
         0x7F3A21C9,
         45,
         {{16, 1}, {17, 0}, {28, 1}, {28, 0}, {33, 1}, {34, 0}},
         0x217b48fb1297be37ull},
        {"keeper",
         4,
         false,
         0x7F3A21C9,
         45,
         {{3, 1}, {6, 1}, {7, 0}, {10, 0}, {15, 1}, {22, 0}, {24, 0}, {31, 0}, {33, 0}, {39, 0}},
         0x858c2d9d95cc53d0ull},
        {"fall",
         6,
         false,
         0x7F3A21C9,
         45,
         {{3, 0}, {14, 0}, {19, 0}, {23, 1}, {29, 1}, {34, 1}, {42, 0}, {45, 1}},
         0x204ab55838c2cd42ull},
        {"football",
         5,
         false,
         0x7F3A21C9,
         45,
         {{3, 1},
          {7, 1, true},
          {12, 1, true},
          {18, 1},
          {25, 0},
          {29, 0},
          {32, 1, true},
          {34, 0, true},
          {36, 0, true},
          {37, 0, true},
          {39, 1}},
         0xc167dab6a6f82ce5ull},
        {"grandstand",
         2,
         false,
         0x7F3A21C9,
         45,
         {{3, 0},
          {8, 1},
          {12, 1},
          {16, 1},
          {20, 0},
          {22, 1},
          {25, 0},
          {28, 0},
          {31, 1},
          {34, 1},
          {39, 1},
          {43, 0}},
         0x477ee9f26e9ef68eull},
        {"stadium",
         3,
         false,
         0x7F3A21C9,
         45,
         {{5, 1},
          {14, 0},
          {18, 0},
          {19, 1},
          {20, 0},
          {27, 0},
          {28, 1},
          {35, 1},
          {36, 0},
          {36, 1},
          {38, 0},
          {42, 1}},
         0x73390de2f5da3953ull},
    };
    return table;
}

void PrintTo(const PinnedMatch& m, std::ostream* os) {
    *os << m.name;
}

MatchPlan planOf(const PinnedMatch& m) {
    MatchPlan p;
    p.mode = m.mode;
    p.night = m.night;
    p.seed = m.seed;
    p.time = m.time;
    return p;
}

std::vector<MatchGoal> goalsOf(const PlayedMatch& m) {
    std::vector<MatchGoal> out;
    for (const MatchInfo::Goal& g : m.goals) out.push_back({g.minute, g.slot, g.ownGoal});
    return out;
}

// The clips the match played, in order (goal sound variants, the music track).
std::vector<std::string> soundsOf(const UiTestApp& a) {
    std::vector<std::string> clips;
    for (const eng::AudioEvent& e : a.audio->events())
        if (e.kind == eng::AudioEvent::Kind::Play) clips.push_back(e.clip);
    return clips;
}

class MatchDeterminism : public ::testing::TestWithParam<PinnedMatch> {};

// A fresh app of its own over a temporary folder, headless: the simulate command's match.
TEST_P(MatchDeterminism, AFreshAppPlaysThePinnedMatch) {
    const PinnedMatch& pin = GetParam();
    scenarios::MatchRequest r = testing::RequestOf(planOf(pin));
    scenarios::MatchError error;
    const auto m = scenarios::playMatch(r, &error);
    ASSERT_TRUE(m.has_value()) << error.message;
    EXPECT_EQ(m->code, LevelManager::MatchCode(pin.seed));
    EXPECT_EQ(m->goals, pin.goals);
    EXPECT_EQ(m->stateHash, pin.stateHash) << "hash 0x" << std::hex << m->stateHash;
    EXPECT_EQ(m->homeScore + m->awayScore, static_cast<int>(m->goals.size()));
}

// A window draws frames of zero or more ticks each and renders between them; how long the
// options popup stays open, and what else drew from the app's random stream before and during
// the match, must change neither the match nor its sounds.
TEST_P(MatchDeterminism, AWindowedRunPlaysAndSoundsAsAHeadlessOne) {
    const PinnedMatch& pin = GetParam();
    UiTestApp headless(testing::freshFolder("headless"), UiBoot::App, kSmall);
    headless.clearSounds();
    const PlayedMatch plain = testing::PlayMatch(headless, planOf(pin));
    const std::vector<std::string> sounds = soundsOf(headless);
    EXPECT_EQ(goalsOf(plain), pin.goals);
    EXPECT_EQ(plain.stateHash, pin.stateHash);

    UiTestApp a(testing::freshFolder("windowed"), UiBoot::App, kSmall);
    a.tick(97);  // a while on the loading screen
    for (int i = 0; i < 50; ++i) a.world().random().next();
    a.clearSounds();
    MatchPlan windowed = planOf(pin);
    windowed.waitTicks = 23;
    int frame = 0;
    windowed.ticksPerFrame = [&frame] { return (frame++ * 7) % 6; };  // 0 to 5 ticks a frame
    windowed.renderEvery = 5;
    windowed.everyTick = [&a] {
        if (a.world().clock().tickCount() % 7 == 0) a.world().random().next();  // the app's own draws
    };
    const PlayedMatch played = testing::PlayMatch(a, windowed);
    EXPECT_EQ(goalsOf(played), pin.goals);
    EXPECT_EQ(played.stateHash, pin.stateHash);
    EXPECT_GE(sounds.size(), pin.goals.size()) << "a goal sound for every goal";
    EXPECT_EQ(soundsOf(a), sounds);
}

// "Play again" keeps the app: the scenes built and thrown away before leave nothing behind.
TEST_P(MatchDeterminism, ALaterMatchOfTheSameAppPlaysAsInAFreshOne) {
    const PinnedMatch& pin = GetParam();
    UiTestApp a(testing::freshFolder("session"), UiBoot::App, kSmall);
    MatchPlan before = planOf(pin);
    before.seed = pin.seed + 1;
    before.night = pin.mode == 1 && !pin.night;  // only the circle arena has a night
    before.night = pin.mode == 1 && !pin.night;  // only mode 1 has a night
    const PlayedMatch other = testing::PlayMatch(a, before);
    EXPECT_NE(goalsOf(other), pin.goals) << "another code plays another match";
    testing::PlayMatch(a, planOf(pin));
    const PlayedMatch third = testing::PlayMatch(a, planOf(pin));
    EXPECT_EQ(goalsOf(third), pin.goals);
    EXPECT_EQ(third.stateHash, pin.stateHash);
}

// The same in an app of its own, as the fairness workers and the benchmarks play.
TEST_P(MatchDeterminism, ALaterMatchOfASessionPlaysAsInAFreshApp) {
    const PinnedMatch& pin = GetParam();
    scenarios::MatchRequest first = testing::RequestOf(planOf(pin));
    first.seed = pin.seed + 1;
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(first, &error);
    ASSERT_TRUE(session) << error.message;
    ASSERT_TRUE(session->play(&error).has_value()) << error.message;
    session->setNextSeed(pin.seed);
    const auto again = session->play(&error);
    ASSERT_TRUE(again.has_value()) << error.message;
    EXPECT_EQ(again->goals, pin.goals);
    EXPECT_EQ(again->stateHash, pin.stateHash);
}

INSTANTIATE_TEST_SUITE_P(Pinned, MatchDeterminism, ::testing::ValuesIn(pinned()),
                         [](const ::testing::TestParamInfo<PinnedMatch>& info) { return info.param.name; });

TEST(MatchSeeds, EachMatchDrawsItsOwnSeedUnlessOneIsGiven) {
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

TEST(MatchSeeds, TheMatchCode) {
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
