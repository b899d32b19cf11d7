// The tour's pictures of the stadium: the options popup over it, the countdown, mid-match with
// the goal on its slide, the moment a ball reaches the goal, and the result of a real match. Every
// match is set up and started through the options popup's play button, as a user would.
#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"

namespace app::tour {

std::vector<Stage> stadiumStages() {
    using namespace match_steps;
    constexpr int kMode = 3;
    return {
        {"stadium_options.png", "The match options over the fresh stadium",
         [](Context& c) { openOptions(c, kMode); }},
        {"stadium_countdown.png",
         "The countdown at \"2\" over the stadium: both balls still at their mirrored starts, the goal in "
         "the "
         "middle of its rail",
         [](Context& c) { countdown(c, kMode); }},
        {"stadium_midmatch.png",
         "The stadium mid-match (code 7F3A-21C9): both balls in play, the goal part-way along its slide",
         [](Context& c) {
             untilGoal(c, kMode, 14);
             c.advance(2.6);
         }},
        {"stadium_goal.png",
         "The stadium just after a ball reached the sliding goal (code 7F3A-21C9): the banner grows, the "
         "ball "
         "is out",
         [](Context& c) {
             untilGoal(c, kMode, 6);
             c.advance(0.12);
         }},
        {"stadium_result.png", "The result of a real 45' match in the stadium (code 7F3A-21C9)",
         [](Context& c) { result(c, kMode); }},
    };
}

}  // namespace app::tour
