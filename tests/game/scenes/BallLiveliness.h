// The liveliness bound the arena scenes share: over a dozen seeded matches of a mode, how many
// goals came and the longest any ball in play sat still (moving at most 0.02 a tick).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MatchRun.h"
#include "game/scenes/ParticipantBall.h"
#include "game/scenes/SceneController.h"
#include "game/ui/screens/ScreenPlay.h"

namespace decider::testing {

inline bool inPlay(ParticipantBall& b) {
    return b.object().activeInHierarchy() && b.Rb() && b.Rb()->simulated();
}

struct Liveliness {
    int goals = 0;
    double longestStill = 0;  // seconds of game time
};

// `Scene` keeps its balls in `balls`; the matches play the seeds from `firstSeed` on.
template <class Scene>
Liveliness playDozenMatches(UiTestApp& a, int mode, std::uint64_t firstSeed) {
    Liveliness out;
    for (int s = 0; s < 12; ++s) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(s);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<double> still;
        std::vector<eng::Vec2> last;
        MatchPlan p;
        p.mode = mode;
        p.seed = seed;
        p.everyTick = [&] {
            auto* scene = dynamic_cast<Scene*>(SceneController::Instance()->CurScene());
            if (!scene || !a.ui().GetExistScreen<ScreenPlay>()->started) return;
            still.resize(scene->balls.size(), 0);
            last.resize(scene->balls.size());
            for (std::size_t i = 0; i < scene->balls.size(); ++i) {
                ParticipantBall& b = *scene->balls[i];
                const eng::Vec2 at = b.object().position().xy();
                const bool moved = (at - last[i]).length() > 0.02f;
                last[i] = at;
                still[i] = inPlay(b) && !moved ? still[i] + 1.0 / 60 : 0;
                out.longestStill = std::max(out.longestStill, still[i]);
            }
        };
        const PlayedMatch m = PlayMatch(a, p);
        EXPECT_TRUE(m.ended);
        out.goals += static_cast<int>(m.goals.size());
    }
    return out;
}

}  // namespace decider::testing
