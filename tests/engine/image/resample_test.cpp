/*
 * Checks resizing and square stretching on small pictures whose results can be worked out by hand.
 * Resizing is held to area averaging when it shrinks, with colour weighted by alpha, and to an
 * exact copy when the size does not change. Stretching is held to nearest neighbour, so its output
 * pixels must equal source pixels exactly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/image/image.h"

namespace {

using eng::Image;
using eng::Rgba;

TEST(Resize, GivesTheAskedSizeAndKeepsFlatColour) {
    struct Case {
        int sw, sh, w, h;
    };
    // Alpha below 255 matters here: weighting by alpha and dividing it out again must give back
    // the same colour.
    const Rgba colour{12, 140, 60, 200};
    // The pairs cover shrinking, growing, uneven ratios, and 3x5 to 7x2, which grows one axis
    // while shrinking the other.
    for (const Case c : {Case{128, 128, 64, 64},
                         {136, 128, 128, 128},
                         {3, 5, 7, 2},
                         {1, 1, 4, 4},
                         {124, 124, 128, 128},
                         {1000, 10, 3, 1}}) {
        const Image out = eng::resize(Image(c.sw, c.sh, colour), c.w, c.h);
        ASSERT_EQ(out.width(), c.w);
        ASSERT_EQ(out.height(), c.h);
        for (const Rgba& p : out.pixels())
            ASSERT_EQ(p, colour) << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h;
    }
}

TEST(Resize, SameSizeIsACopy) {
    // No two pixels are alike, so any filtering or shift would show.
    Image source(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            source.at(x, y) = Rgba{std::uint8_t(x * 50), std::uint8_t(y * 60), 7, 255};
    EXPECT_EQ(eng::resize(source, 5, 4), source);
}

TEST(Resize, ShrinkingAveragesTheCoveredArea) {
    Image checker(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker.at(x, y) = (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
    const Image half = eng::resize(checker, 2, 2);
    // Each 2x2 block holds two blacks and two whites: 510 / 4 = 127.5, which rounds up to 128.
    for (const Rgba& p : half.pixels()) EXPECT_EQ(p, (Rgba{128, 128, 128, 255}));
    // Three source pixels onto two: the middle one is split between both targets.
    Image row(3, 1);
    row.at(0, 0) = {0, 0, 0, 255};
    row.at(1, 0) = {90, 90, 90, 255};
    row.at(2, 0) = {255, 255, 255, 255};
    const Image two = eng::resize(row, 2, 1);
    EXPECT_EQ(two.at(0, 0).r, 30);   // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(two.at(1, 0).r, 200);  // (90 * 0.5 + 255 * 1) / 1.5
}

// Averaging straight alpha would pull the transparent black into the red and darken the edge.
TEST(Resize, TransparentPixelsDoNotDarkenEdges) {
    Image source(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 3; ++x) source.at(x, y) = {255, 0, 0, 255};
    // Going from 8 to 3 columns, each target spans 2.67 source columns. The second covers 2.67 to
    // 5.33 and so catches a third of a red column, giving partial alpha.
    for (const auto& [w, h] : {std::pair{3, 3}, {5, 5}, {16, 16}}) {
        const Image out = eng::resize(source, w, h);
        int partial = 0;
        for (const Rgba& p : out.pixels()) {
            if (p.a == 0) continue;
            if (p.a < 255) ++partial;
            // Alpha is zeroed on both sides so that just the colour is compared.
            EXPECT_EQ((Rgba{p.r, p.g, p.b, 0}), (Rgba{255, 0, 0, 0})) << w;
        }
        // Without a blended pixel the colour check above would prove nothing about edges.
        EXPECT_GT(partial, 0) << w;
    }
}

TEST(Resize, RejectsEmptySourceAndZeroSize) {
    EXPECT_THROW(eng::resize(Image(), 4, 4), std::invalid_argument);
    EXPECT_THROW(eng::resize(Image(4, 4), 0, 4), std::invalid_argument);
}

TEST(StretchedSquare, StretchesTheShorterSideByNearestNeighbour) {
    // Each pixel stores its own coordinates in red and green, so a wrong pick reveals which source
    // pixel was taken.
    Image wide(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) wide.at(x, y) = Rgba{std::uint8_t(x), std::uint8_t(y), 0, 255};
    const Image square = eng::stretchedSquare(wide);
    ASSERT_EQ(square.width(), 3);
    ASSERT_EQ(square.height(), 3);
    const int expectedRow[] = {0, 0, 1};  // floor(y / 3 * 2)
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(square.at(x, y), wide.at(x, expectedRow[y])) << x << "," << y;

    Image tall(2, 5, Rgba{1, 2, 3, 4});
    // One marked corner is enough to tell the two source columns apart in the last row.
    tall.at(1, 4) = {9, 9, 9, 9};
    const Image fromTall = eng::stretchedSquare(tall);
    ASSERT_EQ(fromTall.width(), 5);
    EXPECT_EQ(fromTall.at(4, 4), (Rgba{9, 9, 9, 9}));  // floor(4 / 5 * 2) = 1
    EXPECT_EQ(fromTall.at(2, 4), (Rgba{1, 2, 3, 4}));  // floor(2 / 5 * 2) = 0
    // Unlike resize, which throws, an empty image comes back empty.
    EXPECT_TRUE(eng::stretchedSquare(Image()).empty());
}

}  // namespace
