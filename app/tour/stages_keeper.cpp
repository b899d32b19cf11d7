// The tour's pictures of the goalkeeper scene: the options popup over it, the countdown,
// mid-match, a goal, and the result of a real match played to its end (code 7F3A-21C9).
#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"

namespace app::tour {

std::vector<Stage> keeperStages() {
    using namespace match_steps;
    constexpr int kMode = 4;
    return {
        {"keeper_options.png", "The match options over the goalkeeper scene, before play",
         [](Context& c) { openOptions(c, kMode); }},
        {"keeper_countdown.png",
         "The countdown at \"2\" over the goalkeeper scene: four balls at their mirrored starts, the keeper "
         "at the bottom of its beat",
         [](Context& c) { countdown(c, kMode); }},
        {"keeper_mid_match.png",
         "The goalkeeper scene at 30' (code 7F3A-21C9): the keeper on its beat turning its hand, the boot "
         "turning",
         [](Context& c) { midMatch(c, kMode, 30); }},
        {"keeper_goal.png", "The goalkeeper scene just after a goal (code 7F3A-21C9): the banner, the score",
         [](Context& c) { justScored(c, kMode, 12); }},
        {"keeper_result.png", "The result of a real 45' goalkeeper match (code 7F3A-21C9)",
         [](Context& c) { result(c, kMode); }},
    };
}

}  // namespace app::tour
