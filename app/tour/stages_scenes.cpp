// The tour's pictures of the circle arenas, by day and at night: the countdown over the arena,
// the arena mid-match just after a real goal, and the result of a real match played to its end.
// Every match is set up and started through the options popup's play button, as a user would.
#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"

namespace app::tour {
namespace {

// Replayable with `decider simulate --mode 1 [--night] --seed 7F3A-21C9`.
constexpr int kMode = 1;

}  // namespace

std::vector<Stage> sceneStages() {
    using namespace match_steps;
    const Match day{kMode, false}, night{kMode, true};
    return {
        {"arena_countdown_day.png",
         "The countdown at \"2\" over the circle arena: both balls still at their mirrored starts, the "
         "scoreboard at "
         "the top",
         [day](Context& c) { countdown(c, day); }},
        {"arena_countdown_night.png", "The countdown over the night arena",
         [night](Context& c) { countdown(c, night); }},
        {"arena_goal_day.png",
         "The circle arena mid-match (code 7F3A-21C9), just after a goal: the banner, the turning yard, the "
         "score",
         [day](Context& c) { justScored(c, day, 12); }},
        {"arena_goal_night.png",
         "The night arena mid-match (code 7F3A-21C9), just after a goal: trails, the ring in its new colour, "
         "the banner",
         [night](Context& c) { justScored(c, night, 12); }},
        {"arena_result_day.png", "The result of a real 45' match in the circle arena (code 7F3A-21C9)",
         [day](Context& c) { result(c, day); }},
        {"arena_result_night.png", "The result of a real 45' match in the night arena (code 7F3A-21C9)",
         [night](Context& c) { result(c, night); }},
    };
}

}  // namespace app::tour
