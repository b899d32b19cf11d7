// The night circle arena (match id 1 with night mode): the circle arena with trails behind the
// balls, a ring that pulses on hits, and a ring colour that changes at every goal, drawn from
// the template's palette in shuffled passes without repeats.
#pragma once

#include <vector>

#include "game/scenes/circle/CircleArena.h"
#include "game/scenes/circle_night/CircleNightBall.h"
#include "game/scenes/circle_night/CircleNightBorder.h"
#include "game/scenes/circle_night/CircleNightYardInside.h"
#include "game/scenes/parts/ArtParts.h"

namespace decider {

class SceneCircleNight
    : public CircleArena<CircleNightBall, CircleNightYardInside, ListenType::CIRCLENIGHT_GETSCORE> {
public:
    static constexpr const char* kClassName = "SceneCircleNight";
    const char* typeName() const override { return kClassName; }

    // Set in the template.
    eng::Handle<CircleNightBorder> border;
    eng::Handle<ArcArt> spCircleBorder;      // the ring whose colour changes
    std::vector<eng::Color> clCircleBorder;  // the palette, at least one colour

    void ReadyMatch(const BusValue& data) override;
    void EndMatch(const BusValue& data) override;

    // The next ring colour: the next of the current shuffled pass, starting a new pass when
    // this one is used up.
    eng::Color GetColorCircleBorder();
    const std::vector<eng::Color>& ColorsLeft() const { return clCircles; }

protected:
    void OnGoal(CircleNightBall& ball) override;

private:
    void newPass();
    std::vector<eng::Color> clCircles;
};

}  // namespace decider
