#include <gtest/gtest.h>

#include <cmath>

#include "render_test_support.h"

namespace {

using eng::ShapeKind;
using eng::ShapeParams;
using eng::ShapeTextures;

struct AreaCase {
    const char* name;
    ShapeParams params;
    double area;  // exact, square pixels
};

// The coverage pictures must hold the shape's area: a wrong edge formula, a centre off by a
// pixel or a hard edge all show up here.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ShapeAreaTest, CoverageAddsUpToTheArea) {
    const AreaCase& c = GetParam();
    const eng::Image image = ShapeTextures::generate(c.params);
    double sum = 0;
    int partial = 0;
    for (const eng::Rgba& p : image.pixels()) {
        sum += p.a / 255.0;
        partial += (p.a > 0 && p.a < 255) ? 1 : 0;
        EXPECT_EQ(p.r, 255);  // white under alpha 0 too: no dark fringe when filtered
    }
    EXPECT_NEAR(sum, c.area, c.area * 0.01 + 0.5) << c.name;
    EXPECT_GT(partial, 0) << c.name;
    // Nothing touches the texture's border: the soft edge has room.
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(image.at(x, 0).a, 0);
        EXPECT_EQ(image.at(x, image.height() - 1).a, 0);
    }
}

constexpr double kPi = 3.14159265358979;
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeAreaTest,
    ::testing::Values(AreaCase{"disc", {ShapeKind::Disc, 20}, kPi * 400},
                      AreaCase{"small_disc", {ShapeKind::Disc, 3.5f}, kPi * 3.5 * 3.5},
                      AreaCase{"ring", {ShapeKind::Ring, 30, 4}, kPi*(900 - 26 * 26)},
                      AreaCase{"rounded_rect", {ShapeKind::RoundedRect, 60, 20, 6}, 60 * 20 - (4 - kPi) * 36},
                      AreaCase{"square", {ShapeKind::RoundedRect, 15.5f, 15.5f, 0}, 15.5 * 15.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeCacheTest, NearbySizesShareATextureAndTheCacheIsBounded) {
    ShapeTextures cache;
    const auto a = cache.get({ShapeKind::Disc, 100});
    const auto b = cache.get({ShapeKind::Disc, 100.3f});
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(cache.get({ShapeKind::Disc, 110}).texture, a.texture);
    // Steps stay within half a percent above 16 px and an eighth of a pixel below.
    for (float px : {2.3f, 9.9f, 16.1f, 57.0f, 333.0f}) {
        const float q = ShapeTextures::quantize(px);
        EXPECT_LE(std::fabs(q - px), std::max(0.125f, px * 0.005f)) << px;
    }
    for (int i = 0; i < 400; ++i) (void)cache.get({ShapeKind::Disc, 20.0f + static_cast<float>(i)});
    EXPECT_LE(cache.size(), ShapeTextures::kMaxEntries);
    EXPECT_TRUE(cache.get({ShapeKind::Disc, 0.1f}).texture == nullptr);
}

class ShapeDrawTest : public render_test::OffscreenScene {};

// Ring, rounded rectangle and line drawn through their components, checked inside, in the
// hole and outside.
TEST_F(ShapeDrawTest, ArenaShapesCoverWhatTheyShould) {
    auto* ring = world.createObject("Ring")->addComponent<eng::ShapeRenderer>();
    ring->object().setPosition({-0.5f, 0.5f, 0});  // pixel (50, 50)
    ring->setRing(0.4f, 0.1f);                     // 30..40 px from the centre
    auto* box = world.createObject("Box")->addComponent<eng::ShapeRenderer>();
    box->object().setPosition({0.5f, 0.5f, 0});  // pixel (150, 50)
    box->object().setRotation(90);
    box->setRoundedRect({0.8f, 0.2f}, 0.05f);  // turned upright: 20 wide, 80 tall
    auto* line = world.createObject("Line")->addComponent<eng::ShapeRenderer>();
    line->setLine({-0.8f, -0.5f}, {0.8f, -0.5f}, 0.06f, false);  // pixel row 150, 6 px thick
    line->setColor({1, 0, 0, 1});

    const eng::Image image = frame();
    EXPECT_EQ(image.at(50 + 35, 50).a, 255);
    EXPECT_EQ(image.at(50, 50 - 35).a, 255);
    EXPECT_EQ(image.at(50, 50).a, 0);
    EXPECT_EQ(image.at(50 + 20, 50).a, 0);
    EXPECT_EQ(image.at(50 + 43, 50).a, 0);

    EXPECT_EQ(image.at(150, 50 + 35).a, 255);
    EXPECT_EQ(image.at(150, 50 - 35).a, 255);
    EXPECT_EQ(image.at(150 + 15, 50).a, 0);
    EXPECT_EQ(image.at(150, 50 + 43).a, 0);

    EXPECT_EQ(image.at(100, 150), (eng::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(image.at(25, 150).a, 255);
    EXPECT_EQ(image.at(100, 155).a, 0);
    EXPECT_EQ(image.at(15, 150).a, 0);  // flat caps end at pixel 20
}

}  // namespace
