// The tour's pictures of the football match: the options popup over the pitch, the countdown,
// the match under way with the ball carried, a goal and an own goal with their banners, and the
// result of a real match played to its end. Every match plays the code 7F3A-21C9 and is started
// through the options popup's play button, as a user would.
#include <cstddef>

#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"

namespace app::tour {
namespace {

using namespace match_steps;

constexpr int kFootball = 5;

// Plays on until the first goal after `after` seconds of play whose own-goal flag is `own`,
// then lets its banner grow in.
void scored(Context& c, double after, bool own) {
    pressPlay(c, kFootball);
    c.advance(3.3 + after);
    decider::MatchInfo* info = scoreboard();
    if (!info) return;
    auto found = [&] {
        const auto& goals = info->Goals();
        return !goals.empty() && goals.back().ownGoal == own;
    };
    std::size_t before = info->Goals().size();
    for (int i = 0; i < 45 * 60; ++i) {
        c.tick(1);
        if (info->Goals().size() != before) {
            if (found()) break;
            before = info->Goals().size();
        }
    }
    c.advance(0.3);
}

}  // namespace

std::vector<Stage> footballStages() {
    return {
        {"football_options.png", "The match options popup over the football pitch, before play is pressed",
         [](Context& c) { openOptions(c, kFootball); }},
        {"football_countdown.png",
         "The countdown at \"2\" over the football pitch: both teams and keepers at their mirrored starts, "
         "the "
         "ball on its spot, each goal showing its owner",
         [](Context& c) { countdown(c, kFootball); }},
        {"football_midmatch.png",
         "The football match under way (code 7F3A-21C9): a player carries the ball on its edge",
         [](Context& c) { midMatch(c, kFootball, 15.5); }},
        {"football_goal.png", "A goal in the football match (code 7F3A-21C9): the banner, the score",
         [](Context& c) { scored(c, 0, false); }},
        {"football_own_goal.png",
         "An own goal in the football match (code 7F3A-21C9): a carrier reached its own goal, the point went "
         "to "
         "the other side",
         [](Context& c) { scored(c, 0, true); }},
        {"football_result.png", "The result of a real 45' football match (code 7F3A-21C9)",
         [](Context& c) { result(c, kFootball); }},
    };
}

}  // namespace app::tour
