// The set-up's picked entrants fit their area whatever their number: every row inside it, the
// chips as tall as they can be, and more columns only when the rows would get too short.
#include <gtest/gtest.h>

#include "game/ui/screens/ScreenTournamentPicks.h"

namespace decider {
namespace {

TEST(TournamentPicksView, EveryCountFromOneToSixtyFourFitsItsArea) {
    for (eng::Vec2 area : {eng::Vec2{934, 530}, eng::Vec2{934, 1010}, eng::Vec2{934, 200}})
        for (int count = 1; count <= 64; ++count) {
            const PickedGrid g = FitPickedGrid(count, area);
            const int rows = (count + g.columns - 1) / g.columns;
            EXPECT_LE(static_cast<float>(rows) * g.rowHeight, area.y + 0.01f) << count << " in " << area.y;
            EXPECT_GT(g.rowHeight, 0) << count;
            EXPECT_GE(g.columns, 2);
            EXPECT_LE(g.columns, 5);
        }
}

TEST(TournamentPicksView, ColumnsGrowOnlyWhenRowsWouldBeTooShort) {
    struct Case {
        int count;
        float height;
        int columns;
        float rowHeight;
    };
    for (const Case& c : {Case{6, 530, 2, 112}, Case{12, 530, 2, 530.0f / 6}, Case{32, 530, 4, 530.0f / 8},
                          Case{64, 530, 5, 530.0f / 13}, Case{48, 1010, 4, 1010.0f / 12}}) {
        const PickedGrid g = FitPickedGrid(c.count, {934, c.height});
        EXPECT_EQ(g.columns, c.columns) << c.count << " in " << c.height;
        EXPECT_FLOAT_EQ(g.rowHeight, c.rowHeight) << c.count << " in " << c.height;
    }
}

}  // namespace
}  // namespace decider
