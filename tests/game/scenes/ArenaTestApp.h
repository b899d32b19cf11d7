// A booted app (the whole boot scene, loading screen up) with a circle arena drawn by the
// scene controller, and helpers to put its balls where a test wants them. The arena is the
// packaged template; positions below are in world units of that template (scene at the origin).
#pragma once

#include <string>

#include "engine/physics/physics.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "support/UiTestApp.h"

namespace decider::testing {

// Just above the goal's bar (the bar's top is at y = -6.93), between the posts.
inline constexpr float kAboveGoalY = -6.3f;

template <class Scene>
class ArenaTestApp {
public:
    explicit ArenaTestApp(const std::string& folder, int time = 45)
        : a(freshFolder(folder), UiBoot::App, {216, 384}) {
        DataManager::Instance()->UdmApp()->Time = time;
        LevelManager::Instance()->SetMatchTime(time);  // short matches, below the editor's bounds
        scene = SceneController::Instance()->DrawScene<Scene>();
    }

    auto* ball(int i) { return scene->balls[static_cast<std::size_t>(i)].get(); }
    auto* yard() { return scene->yardInside.get(); }
    MatchInfo& info() { return *scene->matchInfo; }

    void ready() { scene->ReadyMatch({}); }
    void start() {
        scene->ReadyMatch({});
        scene->StartMatch({});
    }
    // Moves a ball in play to `at` with `velocity`, as if it had got there by itself.
    void place(int i, eng::Vec2 at, eng::Vec2 velocity) {
        auto* b = ball(i);
        b->object().setPosition({at.x, at.y, 0});
        b->Rb()->setVelocity(velocity);
    }
    // Ticks until `done` holds, at most `seconds` of game time; whether it came to hold.
    template <class Done>
    bool tickUntil(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) a.tick();
        return done();
    }
    int goals() { return info().Score_1() + info().Score_2(); }
    // Sends a ball into the goal and ticks until it has scored.
    bool score(int i) {
        const int before = goals();
        place(i, {i == 0 ? -0.5f : 0.5f, kAboveGoalY}, {0, -4});
        return tickUntil([&] { return goals() > before; }, 1.0);
    }

    UiTestApp a;
    Scene* scene = nullptr;
};

}  // namespace decider::testing
