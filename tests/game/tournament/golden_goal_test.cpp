/*
 * Plays a match twice in every mode with the same seed and time, first whole and then with golden
 * goal on, and compares the results. The shortened run must hold exactly the whole run's first
 * goal, or match its full tick count when nobody scored.
 */
#include <gtest/gtest.h>

#include "scenarios/match/match.h"

namespace decider {
namespace {

// A golden-goal period is the same match as far as its first goal, and ends there.
TEST(GoldenGoal, ThePeriodEndsAtTheFirstGoal) {
    for (int mode = 1; mode <= scenarios::kModeCount; ++mode) {
        SCOPED_TRACE(mode);
        scenarios::MatchRequest r;
        r.mode = mode;
        r.seed = 0x2F00D + static_cast<std::uint64_t>(mode);
        r.time = 30;
        scenarios::MatchError error;
        auto whole = scenarios::playMatch(r, &error);
        ASSERT_TRUE(whole) << error.message;
        // The seed, mode and time stay as they were, so this flag alone accounts for a difference.
        r.goldenGoal = true;
        auto golden = scenarios::playMatch(r, &error);
        ASSERT_TRUE(golden) << error.message;
        if (whole->goals.empty()) {
            EXPECT_TRUE(golden->goals.empty());
            EXPECT_EQ(golden->ticks, whole->ticks) << "a period without a goal runs its whole length";
            continue;
        }
        ASSERT_EQ(golden->goals.size(), 1u);
        EXPECT_EQ(golden->goals.front(), whole->goals.front());
        EXPECT_EQ(golden->homeScore + golden->awayScore, 1);
        EXPECT_LT(golden->ticks, whole->ticks);
    }
}

}  // namespace
}  // namespace decider
