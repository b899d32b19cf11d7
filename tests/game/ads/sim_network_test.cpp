// The simulated network on its own clock: when and how it answers under each setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "game/ads/SimAdNetwork.h"

namespace decider {
namespace {

// One reply from the network; at is the network's own time when the reply came, not the world's.
struct Answer {
    bool filled = false;
    std::string error;
    double at = 0;
};

TEST(SimAdNetwork, LoadsAnswerAfterTheLatencyAsTheFillRateAndFailureSay) {
    struct Case {
        const char* name;
        SimAdSettings settings;
        std::optional<bool> filled;  // none: never answers
        const char* error;
    } cases[] = {
        {"full fill", {100, 0.5f, AdFailure::None}, true, ""},
        {"no fill", {0, 0.5f, AdFailure::None}, false, "no fill"},
        {"failing loads", {100, 0.5f, AdFailure::FailLoad}, false, "internal error"},
        {"hung", {100, 0.5f, AdFailure::Hang}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimAdNetwork n("test", 7);
        n.Initialize(true, nullptr);
        n.Advance(1);
        n.Settings() = c.settings;
        std::optional<Answer> answer;
        n.Load(AdKind::Interstitial, "unit", [&](int, bool filled, const std::string& error) {
            answer = Answer{filled, error, n.Now()};
        });
        n.Advance(0.4);
        EXPECT_FALSE(answer) << "not before the latency";
        for (int i = 0; i < 60; ++i) n.Advance(1.0 / 60);
        // The hung row must still have no answer, about 0.9 s after one was due.
        ASSERT_EQ(answer.has_value(), c.filled.has_value());
        if (!answer) continue;
        EXPECT_EQ(answer->filled, *c.filled);
        EXPECT_EQ(answer->error, c.error);
        // An answer comes on the first step that reaches its due time, so it may be late by up to
        // one step of 1/60 s.
        EXPECT_NEAR(answer->at, 1.5, 1.0 / 60 + 1e-9);
    }
}

// With no latency, advancing by zero is enough to deliver the answers. About 100 of 200 loads
// should fill, and the limits of 70 and 130 are wide enough for chance; the same seed must repeat
// the whole pattern, not just the count.
TEST(SimAdNetwork, AHalfFillRateFillsAboutHalfAndTheSameSeedFillsTheSameLoads) {
    auto fills = [](std::uint64_t seed) {
        SimAdNetwork n("test", seed);
        n.SetLatency(0);
        n.Initialize(false, nullptr);
        n.SetFillRate(50);
        n.Advance(0);
        std::string out;
        for (int i = 0; i < 200; ++i)
            n.Load(AdKind::Banner, "unit", [&](int, bool f, const std::string&) { out += f ? '1' : '0'; });
        n.Advance(0);
        return out;
    };
    const std::string a = fills(3);
    EXPECT_EQ(a.size(), 200u);
    const auto ones = std::count(a.begin(), a.end(), '1');
    EXPECT_GT(ones, 70);
    EXPECT_LT(ones, 130);
    EXPECT_EQ(fills(3), a);
}

// The first load comes before Initialize and the second has an empty unit; each gets an answer
// with its own error instead of silence.
TEST(SimAdNetwork, ABlankUnitOrAnUninitialisedNetworkNeverFills) {
    SimAdNetwork n("test", 1);
    n.SetLatency(0);
    std::string errors;
    auto record = [&](int, bool filled, const std::string& error) {
        errors += filled ? "filled;" : error + ";";
    };
    n.Load(AdKind::Rewarded, "unit", record);
    n.Advance(0);
    n.Initialize(true, nullptr);
    n.Advance(0);
    n.Load(AdKind::Rewarded, "", record);
    n.Advance(0);
    EXPECT_EQ(errors, "not initialised;no ad unit;");
}

}  // namespace
}  // namespace decider
