#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MatchRun.h"
#include "game/scenes/SceneClasses.h"

namespace decider {
namespace {

// A dozen seeded 45' matches of an arena: goals come steadily and no ball is shut in the yard
// for long. The limits sit well above what 150 matches of each arena showed (first goal by 21 s,
// at most 22 s in the yard at a stretch), so only a duller arena trips them.
template <class Scene>
void checkLively(bool night) {
    testing::UiTestApp a(testing::freshFolder(night ? "night" : "day"), testing::UiBoot::App, {216, 384});
    int goals = 0;
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE("seed " + std::to_string(900 + s));
        double inYard[2] = {0, 0}, longestInYard = 0, now = 0, firstGoal = -1;
        testing::MatchPlan p;
        p.seed = 900 + static_cast<std::uint64_t>(s);
        p.night = night;
        p.everyTick = [&] {
            auto* scene = dynamic_cast<Scene*>(SceneController::Instance()->CurScene());
            if (!scene || !a.ui().GetExistScreen<ScreenPlay>()->started) return;
            now += 1.0 / 60;
            if (firstGoal < 0 && scene->matchInfo->Score_1() + scene->matchInfo->Score_2() > 0)
                firstGoal = now;
            const eng::Vec3 centre = scene->yardInside->object().position();
            for (int i = 0; i < 2; ++i) {
                const eng::Vec3 at = scene->balls[static_cast<std::size_t>(i)]->object().position();
                const bool inside = std::hypot(at.x - centre.x, at.y - centre.y) < 2.7f;
                inYard[i] = inside ? inYard[i] + 1.0 / 60 : 0;
                longestInYard = std::max(longestInYard, inYard[i]);
            }
        };
        const testing::PlayedMatch m = testing::PlayMatch(a, p);
        ASSERT_TRUE(m.ended);
        goals += static_cast<int>(m.goals.size());
        EXPECT_GT(firstGoal, 0) << "a goal in every match";
        EXPECT_LT(firstGoal, 30);
        EXPECT_LT(longestInYard, 30) << "a ball shut in the yard";
    }
    const double mean = goals / 12.0;
    EXPECT_GE(mean, 3);
    EXPECT_LE(mean, 10);
}

TEST(ArenaLiveliness, CircleArena) {
    checkLively<SceneCircle>(false);
}
TEST(ArenaLiveliness, NightCircleArena) {
    checkLively<SceneCircleNight>(true);
}

}  // namespace
}  // namespace decider
