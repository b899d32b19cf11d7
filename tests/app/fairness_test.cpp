// The fairness command's sums: the workers' matches add up to what the same matches give one by
// one, and the shares' intervals are the standard ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "app/fairness_command.h"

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
    const auto file = std::filesystem::temp_directory_path() / "decider-fairness-chart-test.png";
    std::filesystem::remove(file);
    EXPECT_TRUE(app::writeFairnessPng(t, file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
    EXPECT_FALSE(app::writeFairnessPng(t, "/nonexistent-folder/chart.png"));
}

}  // namespace
