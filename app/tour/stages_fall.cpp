// The tour's pictures of the fall scene: the options popup over it, the countdown, mid-match,
// a goal, and the result of a real match played to its end (code 7F3A-21C9).
#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"

namespace app::tour {

std::vector<Stage> fallStages() {
    using namespace match_steps;
    constexpr int kMode = 6;
    return {
        {"fall_options.png", "The match options over the fall scene, before play",
         [](Context& c) { openOptions(c, kMode); }},
        {"fall_countdown.png",
         "The countdown at \"2\" over the fall scene: both balls at their mirrored drops above the ramps",
         [](Context& c) { countdown(c, kMode); }},
        {"fall_mid_match.png",
         "The fall scene at 10' (code 7F3A-21C9): the balls on their way through the pegs",
         [](Context& c) { midMatch(c, kMode, 10); }},
        {"fall_goal.png", "The fall scene just after a goal (code 7F3A-21C9): the banner, the score",
         [](Context& c) { justScored(c, kMode, 12); }},
        {"fall_result.png", "The result of a real 45' fall match (code 7F3A-21C9), a draw",
         [](Context& c) { result(c, kMode); }},
    };
}

}  // namespace app::tour
