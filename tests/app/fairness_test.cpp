// The fairness command's sums: the workers' matches add up to what the same matches give one by
// one, and the shares' intervals are the standard ones.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/fairness_command.h"
#include "tests/app/folder_snapshot.h"
#include "tests/game/support/TestFolder.h"

namespace {

TEST(AppFairness, WorkersAddUpTheSameMatchesAsPlayingThemOneByOne) {
    app::FairnessOptions o;
    o.base.mode = 1;
    o.base.time = 8;
    o.matches = 7;
    o.jobs = 3;
    o.baseSeed = 42;
    const app::FairnessTally parallel = app::playFairness(o, false);
    EXPECT_EQ(parallel.failed, 0);
    ASSERT_EQ(parallel.matches, 7);

    app::FairnessTally serial;
    for (int i = 0; i < o.matches; ++i) {
        scenarios::MatchRequest r = o.base;
        r.seed = app::fairnessSeed(o.baseSeed, i);
        auto m = scenarios::playMatch(r);
        ASSERT_TRUE(m.has_value());
        serial.add(m->homeScore, m->awayScore);
    }
    EXPECT_EQ(parallel.homeWins, serial.homeWins);
    EXPECT_EQ(parallel.awayWins, serial.awayWins);
    EXPECT_EQ(parallel.draws, serial.draws);
    EXPECT_EQ(parallel.goals, serial.goals);
    EXPECT_EQ(parallel.goalCounts, serial.goalCounts);

    const auto j = nlohmann::json::parse(app::fairnessJson(parallel));
    EXPECT_EQ(j["matches"], 7);
    EXPECT_EQ(j["home_wins"].get<int>() + j["away_wins"].get<int>() + j["draws"].get<int>(), 7);
    EXPECT_DOUBLE_EQ(j["mean_goals"].get<double>(), static_cast<double>(serial.goals) / 7);
}

using decider::testing::snapshot;

TEST(AppFairness, WorkersPlayOverAGivenDataFolderWithoutWritingIt) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("decider-fairness-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    scenarios::MatchRequest r;
    r.time = 5;
    r.seed = 3;
    r.dataDir = dir;
    ASSERT_TRUE(scenarios::playMatch(r).has_value());  // a used folder, as a person's would be
    const auto before = snapshot(dir);
    ASSERT_FALSE(before.empty());

    app::FairnessOptions o;
    o.base.mode = 1;
    o.base.time = 5;
    o.base.dataDir = dir;
    o.matches = 4;
    o.jobs = 2;
    const app::FairnessTally t = app::playFairness(o, false);
    EXPECT_EQ(t.matches, 4);
    EXPECT_EQ(t.failed, 0);
    EXPECT_EQ(snapshot(dir), before);
    std::filesystem::remove_all(dir);
}

TEST(AppFairness, TheReportSaysWhoIsAheadAndKeepsEmptyRows) {
    app::FairnessTally one;
    one.add(2, 1);
    const std::string single = app::fairnessText(one);
    EXPECT_NE(single.find(", 1 match\n"), std::string::npos) << single;
    EXPECT_NE(single.find("home is ahead, no more than chance explains"), std::string::npos) << single;
    EXPECT_NE(single.find("\n      0 "), std::string::npos) << "the empty row of no goals:\n" << single;
    EXPECT_NE(single.find("\n      2 "), std::string::npos) << single;

    app::FairnessTally level;
    level.add(1, 1);
    EXPECT_NE(app::fairnessText(level).find("neither slot is ahead"), std::string::npos);

    app::FairnessTally lopsided;
    for (int i = 0; i < 60; ++i) lopsided.add(0, 1);
    for (int i = 0; i < 30; ++i) lopsided.add(1, 0);
    EXPECT_NE(app::fairnessText(lopsided).find("away is ahead, more than chance explains"), std::string::npos)
        << app::fairnessText(lopsided);
}

TEST(AppFairness, TheBinomialTestOfTheWins) {
    EXPECT_DOUBLE_EQ(app::twoSidedBinomialP(5, 5), 1.0);
    EXPECT_NEAR(app::twoSidedBinomialP(0, 10), 2.0 / 1024, 1e-12);
    EXPECT_NEAR(app::twoSidedBinomialP(60, 40), 0.0569, 5e-4);
    EXPECT_NEAR(app::twoSidedBinomialP(4155, 3862), 0.00111, 1e-5);
}

TEST(AppFairness, SeedsAreDistinctShortCodes) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t s = app::fairnessSeed(1, i);
        EXPECT_LE(s, 0xFFFFFFFFull);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 2000u);
    EXPECT_NE(app::fairnessSeed(1, 0), app::fairnessSeed(2, 0));
}

TEST(AppFairness, WilsonIntervals) {
    struct Case {
        int hits, n;
        double low, high;
    };
    for (const Case& c : {Case{50, 100, 0.4038, 0.5962}, Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0},
                          Case{1000, 2000, 0.4781, 0.5219}}) {
        const app::Interval i = app::wilson95(c.hits, c.n);
        EXPECT_NEAR(i.low, c.low, 5e-4) << c.hits << "/" << c.n;
        EXPECT_NEAR(i.high, c.high, 5e-4) << c.hits << "/" << c.n;
    }
    const app::Interval none = app::wilson95(0, 0);
    EXPECT_EQ(none.low, 0);
    EXPECT_EQ(none.high, 0);
}

TEST(AppFairness, ChartIsWrittenAndAnUnwritableFileIsReported) {
    app::FairnessTally t;
    for (auto [h, a] : {std::pair{1, 0}, {2, 2}, {0, 3}, {4, 1}}) t.add(h, a);
    const auto file = decider::testing::freshFolder("chart") / "chart.png";
    EXPECT_TRUE(app::writeFairnessPng(t, file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_FALSE(app::writeFairnessPng(t, "/nonexistent-folder/chart.png"));
}

// A worker that stops (SIGSTOP) keeps its pipe open and sends nothing: the watchdog kills it.
// One that dies is seen at once. Either way its matches count as failed with the cause named,
// and the other worker's matches still add up.
TEST(AppFairness, AStoppedOrDeadWorkersMatchesFailWithTheCauseNamed) {
    struct Case {
        int signal;
        const char* says;
    };
    for (const Case& c :
         {Case{SIGSTOP, " was killed by signal 9: it sent nothing for 6 s; 2 matches not played"},
          Case{SIGTERM, " was killed by signal 15 (Terminated); 2 matches not played"}}) {
        const auto marker = decider::testing::freshFolder("signalled-" + std::to_string(c.signal)) / "marker";
        app::FairnessOptions o;
        o.base.mode = 1;
        o.base.time = 5;
        o.matches = 4;
        o.jobs = 2;
        // Far above a healthy worker's boot and 5' match (a quarter of a second under the
        // sanitizers).
        o.silenceLimit = std::chrono::seconds(6);
        // The first worker to reach its 30th tick signals itself mid-match; the other plays on.
        o.base.everyTick = [marker = marker.string(), signal = c.signal, ticks = 0]() mutable {
            if (++ticks != 30) return;
            const int fd = ::open(marker.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
            if (fd < 0) return;
            ::close(fd);
            if (signal != SIGSTOP) {
                ::raise(signal);
                return;
            }
            // In an orphaned process group (tests run from a shell that has gone) a stopped
            // process is sent SIGHUP and SIGCONT: it stays stopped, as a hung worker would.
            ::signal(SIGHUP, SIG_IGN);
            for (;;) ::raise(SIGSTOP);
        };
        const app::FairnessTally t = app::playFairness(o, false);
        EXPECT_TRUE(std::filesystem::exists(marker));
        EXPECT_EQ(t.failed, 2) << "both matches of the signalled worker";
        EXPECT_EQ(t.matches, 2);
        ASSERT_EQ(t.faults.size(), 1u);
        EXPECT_TRUE(t.faults[0].starts_with("worker ")) << t.faults[0];
        EXPECT_NE(t.faults[0].find(c.says), std::string::npos) << t.faults[0];
    }
}

TEST(AppFairness, TheWatchdogWaitsLongerThanAMatchCanTake) {
    using std::chrono::seconds;
    EXPECT_GT(scenarios::silenceLimitFor(45), seconds(45 + 60));
    EXPECT_GT(scenarios::silenceLimitFor(120), scenarios::silenceLimitFor(45));
    EXPECT_GT(scenarios::silenceLimitFor(-5), seconds(60)) << "a broken time still gets the boot's share";
}

}  // namespace
