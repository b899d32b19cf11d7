/*
 * Checks the night arena's ring colours, ball trails and ring pulse, and the shuffle. Goals for
 * the colour test are broadcast directly through the shared ListenerManager, so that the ring can
 * be read at once without waiting for a ball to fly. The other arena tests score with moving
 * balls, or start the pulse by hand and by a real hit. The last test runs the shuffle on plain
 * lists with seeded streams, where its fairness can be counted.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "ArenaTestApp.h"
#include "engine/tween/tween.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/SUtil.h"

namespace decider {
namespace {

using testing::ArenaTestApp;

// White is the ring's colour before any goal, so it stays out of the test palettes; otherwise a
// reset could not be told from a drawn colour.
const eng::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Exact comparison is intended: the ring must show a palette entry as it is, not a blend close to
// it.
bool same(eng::Color a, eng::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// Gives -1 for a colour outside the palette, such as the white of a ring that has not changed.
int paletteIndex(eng::Color c, const std::vector<eng::Color>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (same(c, palette[i])) return static_cast<int>(i);
    return -1;
}

// The goal event as the goal object sends it.
void goal(CircleNightBall* ball) {
    ListenerManager::Instance()->Broadcast(ListenType::CIRCLENIGHT_GETSCORE, BusValue(ball));
}
eng::Color ring(SceneCircleNight& s) {
    return s.spCircleBorder->eng::ArcRenderer::color();  // the live colour, not the seed
}

TEST(NightArena, TheRingTakesThePaletteInShuffledPassesWithoutRepeats) {
    ArenaTestApp<SceneCircleNight> t("passes");
    const std::vector<eng::Color> palette{kRed, kGreen, kBlue};
    // Must be set before start(), because ready begins the pass with the colours the scene holds
    // then.
    t.scene->clCircleBorder = palette;
    std::set<std::vector<int>> orders;
    for (int pass = 0; pass < 12; ++pass) {
        t.start();
        EXPECT_TRUE(same(ring(*t.scene), kWhite)) << "white from ready until the first goal";
        EXPECT_EQ(t.scene->ColorsLeft().size(), 3u) << "a fresh pass at every ready";
        std::vector<int> order;
        for (int g = 0; g < 3; ++g) {
            // The balls alternate 0, 1, 0, which shows that both slots draw from one common pass.
            goal(t.ball(g % 2));
            order.push_back(paletteIndex(ring(*t.scene), palette));
        }
        // A set drops duplicates, so a colour drawn twice would leave fewer than three entries.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2}))
            << "three goals, three colours";
        orders.insert(order);
        goal(t.ball(0));
        EXPECT_NE(paletteIndex(ring(*t.scene), palette), -1) << "the fourth goal starts a new pass";
        // The fourth goal refills the three colours and takes one, which leaves two.
        EXPECT_EQ(t.scene->ColorsLeft().size(), 2u);
    }
    // Three colours have six orders, and twelve passes must show at least three of them.
    EXPECT_GT(orders.size(), 2u) << "the order is drawn, not fixed";

    t.scene->clCircleBorder = {kGreen};
    t.start();
    for (int g = 0; g < 3; ++g) {
        goal(t.ball(0));
        EXPECT_TRUE(same(ring(*t.scene), kGreen)) << "a palette of one shows it at every goal";
    }
}

TEST(NightArena, ARelaunchedBallStartsWithoutItsTrailAndTheRingPulsesOnHits) {
    ArenaTestApp<SceneCircleNight> t("trail");
    t.start();
    t.a.advance(0.5);
    CircleNightBall& b = *t.ball(0);
    ASSERT_NE(b.trail.get(), nullptr);
    EXPECT_FALSE(b.trail->points().empty()) << "a moving ball leaves a trail";
    ASSERT_TRUE(t.score(0));
    EXPECT_TRUE(b.trail->points().empty()) << "erased when it leaves play";
    // 0.25 s is 15 updates, so a trail gaining a point per update stays under 20 unless old points
    // survived.
    t.a.advance(0.25);
    ASSERT_TRUE(b.Rb()->simulated());
    EXPECT_LT(b.trail->points().size(), 20u) << "only the new run's points";

    CircleNightBorder& border = *t.scene->border;
    eng::Object& art = *border.gCircle;
    border.DoAnimation();
    t.a.advance(0.1);
    // The pulse lasts 0.2 s: it peaks at 1.015 halfway and is back to 1 at its end.
    EXPECT_NEAR(art.localScale().x, 1.015f, 0.002f);
    t.a.advance(0.1);
    EXPECT_FLOAT_EQ(art.localScale().x, 1.0f);

    // A ball hitting the ring from inside.
    t.place(1, {0, 3.9f}, {0, 8});
    ASSERT_TRUE(t.tickUntil([&] { return art.localScale().x > 1.0f; }, 0.5)) << "the hit starts the pulse";
    // Called while the ring is still enlarged, so Clear has to restore the scale itself at once.
    border.Clear();
    EXPECT_FLOAT_EQ(art.localScale().x, 1.0f);
}

TEST(NightArena, EndStopsThePulseAndAGoalScoresForTheBallsOwnSlot) {
    ArenaTestApp<SceneCircleNight> t("end");
    t.start();
    ASSERT_TRUE(t.score(1));
    EXPECT_EQ(t.info().Score_2(), 1);
    EXPECT_FALSE(same(ring(*t.scene), kWhite));
    t.scene->border->DoAnimation();
    // Two updates bring the pulse partway, so EndMatch has an enlarged ring to put back.
    t.a.tick(2);
    t.scene->EndMatch({});
    EXPECT_FLOAT_EQ(t.scene->border->gCircle->localScale().x, 1.0f);
    EXPECT_EQ(t.info().Score_2(), 1);
    t.ready();
    EXPECT_TRUE(same(ring(*t.scene), kWhite)) << "a ready after goals resets the ring";
}

TEST(SUtil, ShuffleIsUniform) {
    eng::Random random(5);
    // Lists of no or one element have nothing to swap and must come back unchanged.
    std::vector<int> empty;
    SUtil::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    SUtil::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{7});

    constexpr int kRuns = 60000;
    int swapped = 0;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> two{0, 1};
        SUtil::Shuffle(two, random);
        swapped += two[0] == 1;
    }
    EXPECT_NEAR(swapped, kRuns / 2, 600) << "two elements swap half the time";  // about 5 sigma

    // All six orders of three elements equally often, and each element in each place.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> three{0, 1, 2};
        SUtil::Shuffle(three, random);
        ++seen[three];
    }
    // The sum below runs only over orders that occurred, so a missing one would add nothing to it;
    // hence all six are required first.
    ASSERT_EQ(seen.size(), 6u);
    double chi2 = 0;
    // Each order is expected 10000 times; one seen 10100 times adds 100 * 100 / 10000 = 1. The six
    // counts must sum to kRuns, so five are free.
    for (const auto& [order, n] : seen) chi2 += (n - kRuns / 6.0) * (n - kRuns / 6.0) / (kRuns / 6.0);
    EXPECT_LT(chi2, 20.5) << "chi-square with 5 degrees of freedom, p < 0.001";

    std::vector<int> a{1, 2, 3, 4, 5}, b = a;
    // Two generators with one seed, since a single shared one would have moved on before the
    // second shuffle.
    eng::Random r1(3), r2(3);
    SUtil::Shuffle(a, r1);
    SUtil::Shuffle(b, r2);
    EXPECT_EQ(a, b) << "the same stream gives the same order";
}

}  // namespace
}  // namespace decider
