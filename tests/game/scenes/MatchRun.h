// Plays one match of a test app through the match scenario (the real flow, as a person would:
// NewMatch, some time in the options popup, its play button, the countdown, the clock, the
// result popup), for the scene tests that need a whole match.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/MatchInfo.h"
#include "game/scenes/SceneController.h"
#include "game/ui/screens/ScreenStubs.h"
#include "scenarios/match/match.h"
#include "support/UiTestApp.h"

namespace decider::testing {

struct MatchPlan {
    int mode = 1;
    bool night = false;
    std::uint64_t seed = 1;
    int time = 45;
    // Ticks spent in the options popup before play is pressed.
    int waitTicks = 0;
    // A window's frames: each runs this many ticks (0 or more); every renderEvery-th frame is
    // also drawn (0: none).
    std::function<int()> ticksPerFrame;
    int renderEvery = 0;
    // Called after every tick of the match (from play pressed to the result).
    std::function<void()> everyTick;
};

struct PlayedMatch {
    std::vector<MatchInfo::Goal> goals;
    int score1 = 0, score2 = 0;
    std::uint64_t stateHash = 0;
    bool ended = false;
};

inline scenarios::MatchRequest RequestOf(const MatchPlan& plan) {
    scenarios::MatchRequest r;
    r.mode = plan.mode;
    r.night = plan.night;
    r.seed = plan.seed;
    r.time = plan.time;
    r.waitTicks = plan.waitTicks;
    r.ticksPerFrame = plan.ticksPerFrame;
    r.renderEvery = plan.renderEvery;
    r.everyTick = plan.everyTick;
    return r;
}

inline PlayedMatch PlayMatch(UiTestApp& a, const MatchPlan& plan) {
    PlayedMatch out;
    scenarios::MatchError error;
    const auto m = scenarios::playMatchInApp(a.world(), RequestOf(plan), &error);
    EXPECT_TRUE(m.has_value()) << error.message;
    if (!m) return out;
    for (const scenarios::MatchGoal& g : m->goals) out.goals.push_back({g.minute, g.slot, g.ownGoal});
    out.score1 = m->homeScore;
    out.score2 = m->awayScore;
    out.stateHash = m->stateHash;
    out.ended = true;
    return out;
}

}  // namespace decider::testing
