/*
 * Checks the positions a patrol route hands out frame by frame. The route keeps the current leg
 * and the caller keeps the position, passing it back in each frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "game/scenes/PatrolRoute.h"

namespace decider {
namespace {

// Walks a mover from `start` for `frames` frames at one unit a frame; the x it stands at after
// each frame.
std::vector<float> walk(PatrolRoute& route, eng::Vec3 start, int frames) {
    std::vector<float> xs;
    eng::Vec3 at = start;
    for (int i = 0; i < frames; ++i) {
        // An empty result means no move: the mover keeps its place, and that still frame is
        // recorded too.
        if (const std::optional<eng::Vec3> next = route.next(at, 1.0f)) at = *next;
        xs.push_back(at.x);
    }
    return xs;
}

TEST(PatrolRoute, LegsHandOverInTheArrivingFrameOrOneStillFrameLaterAndADegenerateRouteStays) {
    const std::array<eng::Vec3, 3> points{eng::Vec3{2, 0, 0}, eng::Vec3{-2, 0, 0}, eng::Vec3{0, 0, 0}};
    struct Case {
        PatrolRoute::Turn turn;
        std::vector<float> xs;
    };
    // From 0 the legs run to 2, to -2, to 0 and round to 2 again. With NextFrame the turns at 2
    // and -2 each repeat their x once, so ten frames end two units short of the lap's restart at
    // 2.
    const Case cases[] = {
        {PatrolRoute::Turn::SameFrame, {1, 2, 1, 0, -1, -2, -1, 0, 1, 2}},
        {PatrolRoute::Turn::NextFrame, {1, 2, 2, 1, 0, -1, -2, -2, -1, 0}},
    };
    for (const Case& c : cases) {
        PatrolRoute route;
        route.start(points, c.turn);
        EXPECT_EQ(walk(route, {0, 0, 0}, 10), c.xs);
        route.stop();
        EXPECT_FALSE(route.running());
        EXPECT_EQ(walk(route, {0, 0, 0}, 2), (std::vector<float>{0, 0})) << "stopped, it stays";
    }
    PatrolRoute still;
    still.start({eng::Vec3{}, eng::Vec3{}, eng::Vec3{}}, PatrolRoute::Turn::SameFrame);
    EXPECT_EQ(walk(still, {0, 0, 0}, 3), (std::vector<float>{0, 0, 0})) << "three legs of no length";
}

}  // namespace
}  // namespace decider
