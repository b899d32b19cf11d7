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

// A shape turned by a right angle is drawn exactly as the upright shape with its sides
// swapped (a half turn: as the unturned one), not resampled from a turned picture.
TEST_F(ShapeDrawTest, RightAngleTurnsDrawAsTheUprightShape) {
    auto* turned = world.createObject("Turned")->addComponent<eng::ShapeRenderer>();
    auto* upright = world.createObject("Upright")->addComponent<eng::ShapeRenderer>();
    upright->object().setPosition({0, 0, 0});
    turned->object().setPosition({0, 0, 0});
    struct Case {
        float degrees;
        bool swaps;
    };
    for (const Case c : {Case{90, true}, Case{180, false}, Case{-90, true}, Case{270.0004f, true}}) {
        for (bool ellipse : {false, true}) {
            const eng::Vec2 size{1.23f, 0.57f};
            const eng::Vec2 seen = c.swaps ? eng::Vec2{size.y, size.x} : size;
            if (ellipse) {
                turned->setCircle(0.5f);
                turned->object().setLocalScale({size.x, size.y, 1});
                upright->setCircle(0.5f);
                upright->object().setLocalScale({seen.x, seen.y, 1});
            } else {
                turned->setRoundedRect(size, 0.11f);
                turned->object().setLocalScale({1, 1, 1});
                upright->setRoundedRect(seen, 0.11f);
                upright->object().setLocalScale({1, 1, 1});
            }
            turned->object().setRotation(c.degrees);
            turned->setEnabled(false);
            upright->setEnabled(true);
            const eng::Image expected = frame();
            turned->setEnabled(true);
            upright->setEnabled(false);
            const eng::Image image = frame();
            EXPECT_TRUE(image == expected) << c.degrees << (ellipse ? " ellipse" : " box");
            EXPECT_EQ(image.at(100, 100).a, 255);
        }
    }
}

// An arc covers its sector of the ring and nothing of the rest, at any turn of its object
// (the sector is clipped out of an unturned ring); a glow keeps its inner colour out to the
// inner radius and ends at its radius.
TEST_F(ShapeDrawTest, ArcsKeepToTheirSectorAndGlowsToTheirRadius) {
    struct Case {
        float turn;  // degrees, counter-clockwise
        eng::Vec2 inside, gap;
    };
    // Local 0..180 degrees is the upper half; turned by 90, the left half.
    for (const Case& c :
         {Case{0, {100, 65}, {100, 135}}, Case{90, {65, 100}, {135, 100}},
          Case{-30, {100 + 35 * 0.5f, 100 - 35 * 0.866f}, {100 - 35 * 0.5f, 100 + 35 * 0.866f}}}) {
        eng::World local;
        auto made = eng::OffscreenTarget::create(kSize);
        ASSERT_TRUE(made.ok());
        auto* cam = local.createObject("Camera")->addComponent<eng::Camera>();
        cam->setOrthographicSize(1);
        cam->setBackgroundColor({0, 0, 0, 0});
        auto* arc = local.createObject("Arc")->addComponent<eng::ArcRenderer>();
        arc->object().setRotation(c.turn);
        arc->setArc(0.4f, 0.1f, 0, 180);  // 30..40 px from pixel (100, 100)
        arc->setRoundCaps(false);
        arc->setColor({0, 1, 0, 1});
        auto& r = local.systemOrAdd<eng::Renderer>();
        r.render(**made);
        const eng::Image image = *(*made)->capture();
        const auto at = [&](eng::Vec2 p) { return image.at(static_cast<int>(p.x), static_cast<int>(p.y)); };
        EXPECT_EQ(at(c.inside), (eng::Rgba{0, 255, 0, 255})) << c.turn;
        EXPECT_EQ(at(c.gap).a, 0) << c.turn;
        EXPECT_EQ(image.at(100, 100).a, 0) << c.turn;
    }

    auto* glow = world.createObject("Glow")->addComponent<eng::GlowRenderer>();
    glow->setRadii(0.8f, 0.3f);  // 30 and 80 px
    glow->setColors({1, 0.5f, 0, 1}, {1, 0.5f, 0, 0});
    const eng::Image image = frame();
    EXPECT_EQ(image.at(100, 100), (eng::Rgba{255, 128, 0, 255}));
    EXPECT_EQ(image.at(100 + 25, 100).a, 255);
    const int mid = image.at(100 + 55, 100).a;
    EXPECT_GT(mid, 40);
    EXPECT_LT(mid, 215);
    EXPECT_EQ(image.at(100 + 85, 100).a, 0);
    // Drawn again, the glow comes from the cache: no second texture.
    const std::size_t cached = renderer->shapes().size();
    (void)frame();
    EXPECT_EQ(renderer->shapes().size(), cached);
}

}  // namespace

namespace {

// A vignette that fills beyond its radius fades into the rest of the screen with no step at
// its rim or at its texture's edge, whatever the screen's shape.
TEST_F(ShapeDrawTest, AGlowThatFillsBeyondReachesTheEdgesWithoutASeam) {
    camera->setBackgroundColor({1, 1, 1, 1});
    auto* glow = world.createObject("Vignette")->addComponent<eng::GlowRenderer>();
    glow->setRadii(0.5f, 0.1f);  // 50 px
    glow->setColors({0, 0, 0, 0}, {0, 0, 0, 0.6f});
    glow->setFillsBeyond(true);
    const eng::Image image = frame();
    const int outside = 255 - static_cast<int>(std::lround(0.6 * 255));
    EXPECT_EQ(image.at(100, 100).r, 255);
    for (int x : {0, 20, 45, 199}) EXPECT_NEAR(image.at(x, 100).r, outside, 2) << x;
    EXPECT_NEAR(image.at(5, 5).r, outside, 2);
    // Along a row through the centre the shade never steps by more than the curve does.
    for (int x = 100; x < 199; ++x) EXPECT_LE(std::abs(image.at(x + 1, 100).r - image.at(x, 100).r), 8) << x;
}

}  // namespace
