// The tour's pictures of the grandstand: the options popup over it, the countdown, a drop in
// flight mid-match, the moment a slot takes a drop, and the result of a real match. Every
// match is set up and started through the options popup's play button, as a user would.
#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"

namespace app::tour {

std::vector<Stage> grandstandStages() {
    using namespace match_steps;
    constexpr int kMode = 2;
    return {
        {"grandstand_options.png", "The match options over the fresh grandstand",
         [](Context& c) { openOptions(c, kMode); }},
        {"grandstand_countdown.png",
         "The countdown at \"2\" over the grandstand: the ball waits in the chute, each slot shows whose it "
         "is",
         [](Context& c) { countdown(c, kMode); }},
        {"grandstand_midmatch.png",
         "The grandstand mid-match (code 7F3A-21C9): a drop on its way down, the last slot to score still "
         "lit",
         [](Context& c) {
             untilGoal(c, kMode, 14);
             c.advance(1.4);
         }},
        {"grandstand_goal.png",
         "The grandstand the moment a slot takes a drop (code 7F3A-21C9): the slot lights up, the banner "
         "grows",
         [](Context& c) {
             untilGoal(c, kMode, 6);
             c.advance(0.12);
         }},
        {"grandstand_result.png", "The result of a real 45' match in the grandstand (code 7F3A-21C9)",
         [](Context& c) { result(c, kMode); }},
    };
}

}  // namespace app::tour
