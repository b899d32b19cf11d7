// Plays one match of a booted app through the real flow, as a person would: NewMatch, some
// time in the options popup, its play button, the countdown, the clock, the result popup.
// Shared by the scene tests that need a whole match (determinism, the arena's liveliness).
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
    bool ended = false;
};

inline PlayedMatch PlayMatch(UiTestApp& a, const MatchPlan& plan) {
    PlayedMatch out;
    UDModelApp* app = DataManager::Instance()->UdmApp();
    app->Time = plan.time;
    app->IsNightMode = plan.night;
    LevelManager* level = LevelManager::Instance();
    level->SetNextMatchSeed(plan.seed);
    level->MatchId = plan.mode;
    level->NewMatch();
    a.tick(plan.waitTicks);
    auto* options = a.ui().GetExistPopup<PopupOption>();
    EXPECT_NE(options, nullptr);
    if (!options) return out;
    options->OnClickedPlayButton();
    auto finished = [&a] {
        auto* result = a.ui().GetExistPopup<PopupComplete>();
        return result && !result->IsHided();
    };
    const int maxTicks = (plan.time + 30) * 60;
    int ticks = 0, frames = 0;
    while (!finished() && ticks < maxTicks) {
        const int batch = plan.ticksPerFrame ? plan.ticksPerFrame() : 1;
        for (int i = 0; i < batch && !finished(); ++i, ++ticks) {
            a.tick();
            if (plan.everyTick) plan.everyTick();
        }
        if (plan.renderEvery > 0 && ++frames % plan.renderEvery == 0) a.render();
    }
    out.ended = finished();
    BaseScene* scene = SceneController::Instance()->CurScene();
    if (MatchInfo* m = scene ? scene->matchInfo.get() : nullptr) {
        out.goals = m->Goals();
        out.score1 = m->Score_1();
        out.score2 = m->Score_2();
    }
    return out;
}

}  // namespace decider::testing
