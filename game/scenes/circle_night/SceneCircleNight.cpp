/*
 * Colours the ring by dealing from a shuffled copy of the palette. Readying a match turns the ring
 * white and shuffles a fresh pass, and a goal takes the colour at the front. The shuffle draws
 * from the match's random source, so adding or moving one shifts the later draws.
 */
#include "game/scenes/circle_night/SceneCircleNight.h"

#include "game/scenes/SUtil.h"

namespace decider {

void SceneCircleNight::newPass() {
    clCircles = clCircleBorder;
    SUtil::Shuffle(clCircles, LevelManager::Instance()->MatchRandom());
}

void SceneCircleNight::ReadyMatch(const BusValue& data) {
    CircleArena::ReadyMatch(data);
    if (CircleNightBorder* b = border.get()) b->Clear();
    if (ArcArt* ring = spCircleBorder.get()) ring->setColor({1, 1, 1, 1});
    newPass();
}

eng::Color SceneCircleNight::GetColorCircleBorder() {
    // With three palette entries, goals 1 to 3 use each entry once and goal 4 shuffles again; the
    // last colour of one pass may come first in the next.
    if (clCircles.empty()) newPass();
    if (clCircles.empty()) return {1, 1, 1, 1};  // an empty palette: the template is wrong
    const eng::Color c = clCircles.front();
    clCircles.erase(clCircles.begin());
    return c;
}

void SceneCircleNight::OnGoal(CircleNightBall& ball) {
    (void)ball;
    if (ArcArt* ring = spCircleBorder.get()) ring->setColor(GetColorCircleBorder());
}

void SceneCircleNight::EndMatch(const BusValue& data) {
    CircleArena::EndMatch(data);
    if (CircleNightBorder* b = border.get()) b->Clear();
}

}  // namespace decider
