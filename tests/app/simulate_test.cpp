// One match through the real flow: its report, and that its code alone replays it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/simulate_command.h"

namespace scenarios {
void PrintTo(const MatchGoal& g, std::ostream* os) {
    *os << g.minute << "' slot " << g.slot << (g.ownGoal ? " own goal" : "");
}
}  // namespace scenarios

namespace {

scenarios::MatchRequest shortMatch(std::uint64_t seed, bool night = false) {
    scenarios::MatchRequest r;
    r.mode = 1;
    r.night = night;
    r.seed = seed;
    r.time = 20;
    return r;
}

scenarios::MatchResult play(const scenarios::MatchRequest& r) {
    scenarios::MatchError error;
    auto m = scenarios::playMatch(r, &error);
    EXPECT_TRUE(m.has_value()) << error.message;
    return m.value_or(scenarios::MatchResult{});
}

TEST(AppSimulate, JsonCarriesTheMatchAndItsGoalsInOrder) {
    const scenarios::MatchResult m = play(shortMatch(0x7F3A21C9));
    const auto j = nlohmann::json::parse(app::matchJson(m));
    EXPECT_EQ(j["mode"], 1);
    EXPECT_EQ(j["code"], "7F3A-21C9");
    EXPECT_EQ(j["time"], 20);
    const int home = j["home"]["score"], away = j["away"]["score"];
    EXPECT_FALSE(j["home"]["name"].get<std::string>().empty());
    EXPECT_FALSE(j["away"]["name"].get<std::string>().empty());
    EXPECT_EQ(j["winner"], home > away ? "home" : home < away ? "away" : "draw");
    ASSERT_TRUE(j["goals"].is_array());
    EXPECT_EQ(static_cast<int>(j["goals"].size()), home + away);
    int counted[2] = {0, 0}, last = 0;
    for (const auto& g : j["goals"]) {
        const int minute = g["minute"], slot = g["slot"];
        EXPECT_TRUE(g["own_goal"].is_boolean());
        EXPECT_GE(minute, last);
        EXPECT_LE(minute, 20);
        ASSERT_TRUE(slot == 0 || slot == 1);
        ++counted[slot];
        last = minute;
    }
    EXPECT_EQ(counted[0], home);
    EXPECT_EQ(counted[1], away);
}

TEST(AppSimulate, TheSameCodeReplaysTheSameGoals) {
    for (bool night : {false, true}) {
        const scenarios::MatchResult first = play(shortMatch(0x1234ABCD, night));
        const scenarios::MatchResult again = play(shortMatch(0x1234ABCD, night));
        EXPECT_FALSE(first.goals.empty()) << "a match without goals proves little; pick another seed";
        EXPECT_EQ(first.goals, again.goals) << (night ? "night" : "day");
        EXPECT_EQ(first.ticks, again.ticks);
    }
}

TEST(AppSimulate, DifferentCodesPlayDifferentMatches) {
    const scenarios::MatchResult a = play(shortMatch(1)), b = play(shortMatch(2)), c = play(shortMatch(3));
    EXPECT_FALSE(a.goals == b.goals && b.goals == c.goals);
}

// How long the user reads the options popup, and how a window groups ticks into frames, must
// not change the match.
TEST(AppSimulate, WaitingAndUnevenFramesDoNotChangeTheMatch) {
    scenarios::MatchRequest base = shortMatch(3);
    base.time = 12;
    const scenarios::MatchResult headless = play(base);
    ASSERT_FALSE(headless.goals.empty()) << "a match without goals proves little; pick another seed";
    // Physics steps every 0.02 s and ticks every 1/60 s line up every 6 ticks.
    for (int wait : {1, 2, 3, 5}) {
        scenarios::MatchRequest r = base;
        r.waitTicks = wait;
        EXPECT_EQ(play(r).goals, headless.goals) << "after waiting " << wait << " ticks";
    }
    scenarios::MatchRequest windowed = base;
    int frame = 0;
    windowed.ticksPerFrame = [&frame] { return 1 + (frame++ * 7) % 4; };
    windowed.renderEvery = 1;
    EXPECT_EQ(play(windowed).goals, headless.goals);
}

TEST(AppSimulate, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    for (const Case& c : {Case{{"simulate", "--mode", "1", "--time", "5", "--seed", "5", "--json"}, 0},
                          Case{{"simulate", "--mode", "2"}, 2}, Case{{"simulate", "--mode", "9"}, 2},
                          Case{{"simulate", "--mode", "3", "--night"}, 2}, Case{{"simulate"}, 2},
                          Case{{"simulate", "--mode", "1", "--bogus"}, 2}}) {
        auto cl = app::parseCommandLine(c.args);
        ASSERT_TRUE(cl.ok());
        EXPECT_EQ(app::runSimulateCommand(*cl), c.code) << c.args.back();
    }
}

}  // namespace

namespace {

// "Play again" keeps the app: the next match must still be the one its code names.
TEST(AppSimulate, AMatchAfterAnotherInTheSameAppIsTheOneItsCodeNames) {
    const std::uint64_t seeds[] = {0x1234ABCD, 0x00C0FFEE, 0x7F3A21C9};
    std::vector<scenarios::MatchResult> replayed;
    {
        scenarios::MatchError error;
        auto session = scenarios::MatchSession::open(shortMatch(3), &error);
        ASSERT_TRUE(session) << error.message;
        ASSERT_TRUE(session->play(&error).has_value()) << error.message;
        for (std::uint64_t seed : seeds) {
            session->setNextSeed(seed);
            auto again = session->play(&error);
            ASSERT_TRUE(again.has_value()) << error.message;
            replayed.push_back(*again);
        }
    }  // one app at a time: the services are the process's
    for (std::size_t i = 0; i < replayed.size(); ++i) {
        const scenarios::MatchResult fresh = play(shortMatch(seeds[i]));
        EXPECT_EQ(replayed[i].code, fresh.code);
        EXPECT_EQ(replayed[i].goals, fresh.goals) << fresh.code;
    }
}

}  // namespace
