/*
 * Checks the round cut of a square picture by its geometry instead of by stored images. A
 * one-colour source is cut, and each pixel's alpha is compared with its distance from the centre,
 * with its mirror images or with its neighbour further in. The remaining tests cover a rim of zero
 * width and the inputs that are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/image/image.h"

namespace {

using eng::Image;
using eng::Rgba;

constexpr Rgba kRed{220, 30, 40, 255};

// Measures from the pixel's centre, hence the 0.5. For side 128, pixel (10, 10) is 53.5 off on
// both axes, about 75.7 away.
double distanceFromCentre(int side, int x, int y) {
    return std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0);
}

TEST(CircleCut, CornersClearCentreKeptRimPartial) {
    const Image cut = eng::circleCut(Image(128, 128, kRed), 2.0f);
    ASSERT_EQ(cut.width(), 128);
    ASSERT_EQ(cut.height(), 128);
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {10, 10}, {117, 117}}) {
        EXPECT_EQ(cut.at(x, y), eng::kTransparent) << x << "," << y;
    }
    EXPECT_EQ(cut.at(64, 64), kRed);
    EXPECT_EQ(cut.at(63, 63), kRed);
    int partial = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Rgba p = cut.at(x, y);
            const double d = distanceFromCentre(128, x, y);
            // The radius is 64 and the rim 2 wide, so the fade lies outside the radius: full
            // colour below 64, nothing from 66 on. Between them only the colour is checked.
            if (d < 64.0) {
                EXPECT_EQ(p, kRed);
            }
            if (d >= 66.0) {
                EXPECT_EQ(p, eng::kTransparent);
            }
            if (p.a > 0 && p.a < 255) {
                ++partial;
                // The fade changes alpha alone; darkened colour channels would show as a fringe.
                EXPECT_EQ((Rgba{p.r, p.g, p.b, 255}), kRed) << "rim keeps the source colour";
            }
        }
    }
    EXPECT_GT(partial, 100);
}

// A circle measured from pixel corners instead of centres leans to the top left; this shows it.
TEST(CircleCut, SymmetricUnderMirrorsAndTranspose) {
    // The odd side 33 has a pixel exactly at the centre, the even sides have none.
    for (int side : {128, 64, 33}) {
        const Image cut = eng::circleCut(Image(side, side, kRed), 2.0f);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const auto a = cut.at(x, y).a;
                ASSERT_EQ(a, cut.at(side - 1 - x, y).a) << side << ": " << x << "," << y;
                ASSERT_EQ(a, cut.at(x, side - 1 - y).a) << side << ": " << x << "," << y;
                ASSERT_EQ(a, cut.at(y, x).a) << side << ": " << x << "," << y;
            }
        }
    }
}

TEST(CircleCut, AlphaFallsWithDistanceAndScalesSourceAlpha) {
    const Image cut = eng::circleCut(Image(64, 64, Rgba{10, 200, 10, 128}), 3.0f);
    // Walk the diagonal outwards from the centre: alpha never rises and never exceeds the source's.
    int previous = 128;
    // The walk ends at (63, 63), about 44.5 from the centre and so beyond 32 + 3, which is why the
    // last alpha must be 0.
    for (int i = 32; i < 64; ++i) {
        const int a = cut.at(i, i).a;
        EXPECT_LE(a, previous) << i;
        previous = a;
    }
    EXPECT_EQ(cut.at(32, 32).a, 128);
    EXPECT_EQ(previous, 0);
}

TEST(CircleCut, ZeroThicknessIsAHardEdge) {
    const Image cut = eng::circleCut(Image(50, 50, kRed), 0.0f);
    // Without a rim there is no fade, so an alpha between the two ends would be wrong.
    for (const Rgba& p : cut.pixels()) EXPECT_TRUE(p.a == 0 || p.a == 255);
}

TEST(CircleCut, RejectsNonSquareAndNegativeRim) {
    EXPECT_THROW(eng::circleCut(Image(10, 12, kRed)), std::invalid_argument);
    EXPECT_THROW(eng::circleCut(Image(10, 10, kRed), -1.0f), std::invalid_argument);
    // An empty picture counts as square and comes back empty instead of throwing.
    EXPECT_TRUE(eng::circleCut(Image()).empty());
}

}  // namespace
