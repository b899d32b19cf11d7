// Playing again in one app keeps the world's bookkeeping flat: the components waiting for
// their first tick are each listed once, and none of a destroyed scene stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "MatchRun.h"

namespace decider {
namespace {

TEST(PlayAgain, FiftyNightMatchesLeaveNoComponentWaitingTwice) {
    testing::UiTestApp a(testing::freshFolder("night"), testing::UiBoot::App, {216, 384});
    testing::MatchPlan plan;
    plan.night = true;
    plan.time = 1;
    std::size_t afterFirst = 0, largest = 0;
    for (int match = 1; match <= 50; ++match) {
        plan.seed = static_cast<std::uint64_t>(match);
        ASSERT_TRUE(testing::PlayMatch(a, plan).ended) << "match " << match;
        a.tick();  // what the result popup enabled has started
        const std::size_t waiting = a.world().pendingStartCount();
        if (match == 1) afterFirst = waiting;
        largest = std::max(largest, waiting);
    }
    EXPECT_EQ(largest, afterFirst) << "the list grows with every match played";
    EXPECT_LE(afterFirst, 20u);
}

}  // namespace
}  // namespace decider
