// The simulate command: its report and its exit codes (that a code replays its match is the
// game's match determinism table).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate_command.h"
#include "engine/storage/storage.h"
#include "tests/game/support/TestFolder.h"

namespace scenarios {
// googletest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// MatchGoal; in the anonymous namespace below it would not be picked up.
void PrintTo(const MatchGoal& g, std::ostream* os) {
    *os << g.minute << "' slot " << g.slot << (g.ownGoal ? " own goal" : "");
}
}  // namespace scenarios

namespace {

// Sets no data folder and fixes the time at 20, the bound that the goal minutes are held to below.
// A test that needs the stored time must build its own request.
scenarios::MatchRequest shortMatch(std::uint64_t seed, bool night = false) {
    scenarios::MatchRequest r;
    r.mode = 1;
    r.night = night;
    r.seed = seed;
    r.time = 20;
    return r;
}

// ASSERT macros return void and cannot be used in a function with a result, so a failed match is
// recorded by EXPECT and an empty result is handed back for the caller to go on with.
scenarios::MatchResult play(const scenarios::MatchRequest& r) {
    scenarios::MatchError error;
    auto m = scenarios::playMatch(r, &error);
    EXPECT_TRUE(m.has_value()) << error.message;
    return m.value_or(scenarios::MatchResult{});
}

TEST(AppSimulate, JsonCarriesTheMatchAndItsGoalsInOrder) {
    // The seed is chosen to be readable in the code: its eight hex digits, in capitals, split four
    // and four, give 7F3A-21C9.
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
        // Equal minutes pass, since two goals may fall in the same one; only a step backwards
        // fails.
        EXPECT_GE(minute, last);
        EXPECT_LE(minute, 20);
        // Must stop the test rather than just record a failure, because slot indexes the
        // two-element array on the next line.
        ASSERT_TRUE(slot == 0 || slot == 1);
        ++counted[slot];
        last = minute;
    }
    // Goals are tallied by slot whatever their own_goal flag, so slot is the side that gains the
    // goal: 0 for home, 1 for away.
    EXPECT_EQ(counted[0], home);
    EXPECT_EQ(counted[1], away);
}

TEST(AppSimulate, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Each of these command lines gets through the parser, even the one with --bogus, so the 2
    // comes from the command itself.
    for (const Case& c : {Case{{"simulate", "--mode", "1", "--time", "5", "--seed", "5", "--json"}, 0},
                          Case{{"simulate", "--mode", "7"}, 2}, Case{{"simulate", "--mode", "9"}, 2},
                          Case{{"simulate", "--mode", "3", "--night"}, 2}, Case{{"simulate"}, 2},
                          Case{{"simulate", "--mode", "1", "--bogus"}, 2}}) {
        auto cl = app::parseCommandLine(c.args);
        ASSERT_TRUE(cl.ok());
        EXPECT_EQ(app::runSimulateCommand(*cl), c.code) << c.args.back();
    }
}

// A picture after the match's end, or a time without a picture, is a mistake in the asking; a
// picture that cannot be written still leaves the match on the screen.
TEST(AppSimulate, ScreenshotMistakesAndFailures) {
    // The process id keeps test runs going on at the same time from sharing the file, which would
    // upset the check that none was written.
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("decider-simulate-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // In turn: a time with no picture, a time equal to the match's length (5 of 5, so the end
    // itself is already too late), and 3600 with no --time given.
    for (const Case& c :
         {Case{{"simulate", "--mode", "1", "--time", "5", "--shot-at", "2"}, 2},
          Case{{"simulate", "--mode", "1", "--time", "5", "--screenshot", shot, "--shot-at", "5"}, 2},
          Case{{"simulate", "--mode", "1", "--screenshot", shot, "--shot-at", "3600"}, 2}}) {
        auto cl = app::parseCommandLine(c.args);
        // Checked before the capture starts, so that leaving the test here cannot leave stderr
        // captured.
        ASSERT_TRUE(cl.ok());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(app::runSimulateCommand(*cl), c.code) << c.args.back();
        // Fetching the text also ends the capture, which has to happen in each round: googletest
        // aborts if a second capture of the same stream begins while one is open.
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("--shot-at"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(shot));

    // The arguments are sound and only the writing fails, hence exit 1 below and not the 2 of a
    // mistaken request.
    const std::string unwritable = "/nonexistent-decider-folder/shot.png";
    auto cl = app::parseCommandLine({"simulate", "--mode", "1", "--time", "5", "--seed", "5", "--screenshot",
                                     unwritable, "--shot-at", "1"});
    ASSERT_TRUE(cl.ok());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::runSimulateCommand(*cl), 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Match code: 0000-0005"), std::string::npos) << out;
    // The newline in the expected text pins the path as the last thing on its line, with no suffix
    // or reason after it.
    EXPECT_NE(err.find("cannot write " + unwritable + "\n"), std::string::npos) << err;
    EXPECT_EQ(err.find(".part"), std::string::npos) << err;
}

// A stored match time outside the configured bounds (15' to 120') plays clamped, in the
// scoreboard's clock as in the report, and the stored value is left for the time editor.
TEST(AppSimulate, AStoredTimeOutOfBoundsPlaysClampedAndStaysStored) {
    const auto dir = decider::testing::freshFolder("stored-time");
    scenarios::MatchRequest first = shortMatch(3);
    first.dataDir = dir;
    ASSERT_TRUE(scenarios::playMatch(first).has_value());  // the folder and its store
    // Reads the stored time, after replacing it when given a value; nullopt only reads. The whole
    // record is loaded and saved back, so its other fields survive. The store is local to the call
    // and is closed before a match is played on the same folder.
    auto storeTime = [&](std::optional<int> write) {
        auto store = eng::DataStore::open(dir);
        EXPECT_TRUE(store.has_value());
        if (!store) return 0;
        auto record = store->saveFiles().loadJson("ES3_UDM_APP");
        EXPECT_TRUE(record.has_value());
        if (!record) return 0;
        if (write) {
            (*record)["Time"] = *write;
            EXPECT_TRUE(store->saveFiles().saveJson("ES3_UDM_APP", *record));
        }
        return (*record)["Time"].get<int>();
    };
    struct Case {
        int stored, played;
    };
    // Both ends of int, zero, one past the upper bound, and 60 as a value within bounds that must
    // pass unchanged. The lowest int is written as a subtraction because 2147483648 does not fit
    // an int.
    for (const Case& c : {Case{2147483647, 120}, Case{-1, 15}, Case{-2147483647 - 1, 15}, Case{0, 15},
                          Case{121, 120}, Case{60, 60}}) {
        storeTime(c.stored);
        // The time is left unset so that the stored one applies; shortMatch would put 20 in its
        // place.
        scenarios::MatchRequest r;
        r.mode = 1;
        r.seed = 5;
        r.dataDir = dir;  // played on the folder itself: it is still not written
        scenarios::MatchError error;
        const auto m = scenarios::playMatch(r, &error);
        ASSERT_TRUE(m.has_value()) << c.stored << ": " << error.message;
        EXPECT_EQ(m->time, c.played) << c.stored;
        // The clock ran the clamped time: the match lasts it and the countdown, no more.
        EXPECT_GE(m->ticks, static_cast<std::uint64_t>(c.played) * 60) << c.stored;
        // At 60 ticks to a unit of time, a stored 0 played as 15 must take 900 to 1500 ticks; the
        // 10 extra units leave room for the countdown.
        EXPECT_LE(m->ticks, static_cast<std::uint64_t>(c.played + 10) * 60) << c.stored;
        for (const scenarios::MatchGoal& g : m->goals) EXPECT_LE(g.minute, c.played) << c.stored;
        EXPECT_EQ(storeTime(std::nullopt), c.stored) << "the stored value is left alone";
    }
}

}  // namespace
