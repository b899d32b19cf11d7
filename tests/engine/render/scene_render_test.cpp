#include <gtest/gtest.h>

#include <cmath>

#include "render_test_support.h"

namespace {

using eng::Rgba;
using eng::Vec2;
using render_test::solidTexture;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kPurple{128, 0, 128, 255};

// 20 x 10 pixels: left half blue, right half yellow. Which half lands where shows rotation,
// flips and mirroring.
std::shared_ptr<eng::Texture> halvesTexture() {
    eng::Image image(20, 10, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) image.at(x, y) = kYellow;
    return std::make_shared<eng::Texture>(std::move(image));
}

class SceneRenderTest : public render_test::OffscreenScene {};

// The small scene: a coloured sprite with a child and an earlier sprite sorted above it, an
// anti-aliased circle and a rotated sprite, on a transparent background.
TEST_F(SceneRenderTest, KeyPixelsOfASmallScene) {
    // 10 px at 20 px per unit: half a unit, 50 screen pixels, centred on (50, 50).
    auto* topmost = addSprite("Above", solidTexture(4, 4, kPurple), 20, {-0.3f, 0.7f});
    topmost->setSortingOrder(1);
    auto* red = addSprite("Red", solidTexture(10, 10, kRed), 20, {-0.5f, 0.5f});
    // Same sorting order as its parent: drawn after it, in hierarchy order.
    addSprite("Child", solidTexture(2, 2, {255, 255, 255, 255}), 20, {-0.6f, 0.4f}, &red->object());

    auto* circle = world.createObject("Circle")->addComponent<eng::ShapeRenderer>();
    circle->object().setPosition({0.5f, 0.5f, 0});
    circle->setCircle(0.305f);  // 30.5 px: the edge runs through pixel centres on the axes
    circle->setColor({0, 1, 0, 1});

    auto* turned = addSprite("Turned", halvesTexture(), 20, {0, -0.5f});
    turned->object().setRotation(90);

    const eng::Image image = frame();
    ASSERT_EQ(image.width(), 200);

    EXPECT_EQ(image.at(0, 0).a, 0);
    EXPECT_EQ(image.at(199, 0).a, 0);
    EXPECT_EQ(image.at(0, 199).a, 0);
    EXPECT_EQ(image.at(199, 199).a, 0);

    // Red covers pixels 25..75 both ways; the purple one (60..80, 20..40) was made first but
    // sorts above it; the white child (35..45, 55..65) follows its parent.
    EXPECT_EQ(image.at(30, 30), kRed);
    EXPECT_EQ(image.at(70, 70), kRed);
    EXPECT_EQ(image.at(70, 30), kPurple);
    EXPECT_EQ(image.at(39, 64), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(image.at(20, 50).a, 0);

    EXPECT_EQ(image.at(150, 50), (Rgba{0, 255, 0, 255}));
    // Along the circle's rim, alpha falls off over about a pixel, through partial values.
    for (Vec2 dir : {Vec2{1, 0}, Vec2{0.7071f, 0.7071f}, Vec2{0, -1}}) {
        int partial = 0;
        int previous = 255;
        for (float d = 27; d <= 34; d += 1) {
            const int x = static_cast<int>(std::floor(150 + dir.x * d)),
                      y = static_cast<int>(std::floor(50 + dir.y * d));
            const Rgba p = image.at(x, y);
            EXPECT_LE(p.a, previous + 8) << "alpha should fall outwards, at " << x << "," << y;
            previous = p.a;
            if (p.a > 10 && p.a < 245) {
                ++partial;
                EXPECT_GT(p.g, 200) << "edge pixels keep the circle's colour";
            }
        }
        EXPECT_GE(partial, 1) << "no partially covered pixel on the rim towards " << dir.x << "," << dir.y;
    }
    EXPECT_EQ(image.at(150 + 33, 50).a, 0);

    // Turned 90 degrees counter-clockwise about (100, 150): the yellow right half now points up.
    EXPECT_EQ(image.at(100, 130), kYellow);
    EXPECT_EQ(image.at(100, 170), kBlue);
    EXPECT_EQ(image.at(60, 150).a, 0);  // the unturned sprite would cover this
}

struct Orientation {
    const char* name;
    float rotation;
    bool flipX;
    float scaleX;
    Vec2 pivot;
    Rgba left, right;  // colours 30 px left and right of the object's screen position, 10 px up
};

void PrintTo(const Orientation& c, std::ostream* os) {
    *os << c.name;
}

class OrientationTest : public render_test::OffscreenScene,
                        public ::testing::WithParamInterface<Orientation> {};

TEST_P(OrientationTest, HalvesLandWhereTheTransformPutsThem) {
    const Orientation& c = GetParam();
    auto* s = addSprite("Halves", halvesTexture(), 20, {0, 0});
    eng::Sprite sprite = s->sprite();
    sprite.pivot = c.pivot;
    s->setSprite(sprite);
    s->setFlipX(c.flipX);
    s->object().setRotation(c.rotation);
    s->object().setLocalScale({c.scaleX, 1, 1});
    const eng::Image image = frame();
    EXPECT_EQ(image.at(70, 90), c.left) << c.name;
    EXPECT_EQ(image.at(130, 90), c.right) << c.name;
}

constexpr Rgba kNone{0, 0, 0, 0};
INSTANTIATE_TEST_SUITE_P(
    Sprites, OrientationTest,
    ::testing::Values(Orientation{"plain", 0, false, 1, {0.5f, 0.5f}, kBlue, kYellow},
                      Orientation{"flipX", 0, true, 1, {0.5f, 0.5f}, kYellow, kBlue},
                      Orientation{"mirrored by scale", 0, false, -1, {0.5f, 0.5f}, kYellow, kBlue},
                      Orientation{"flip and mirror cancel", 0, true, -1, {0.5f, 0.5f}, kBlue, kYellow},
                      Orientation{"half turn", 180, false, 1, {0.5f, 0.5f}, kYellow, kBlue},
                      // Pivot at the bottom-left corner: the sprite extends right and up.
                      Orientation{"corner pivot", 0, false, 1, {0, 0}, kNone, kBlue},
                      // Flipped, it mirrors about the object's position and extends left.
                      Orientation{"corner pivot flipped", 0, true, 1, {0, 0}, kBlue, kNone}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(SceneRenderTest, InactiveAndDisabledRenderablesAreNotDrawn) {
    auto* hidden = addSprite("Hidden", solidTexture(4, 4, kRed), 20, {0, 0});
    auto* off = addSprite("Off", solidTexture(4, 4, kBlue), 20, {0.5f, 0});
    hidden->object().setActive(false);
    off->setEnabled(false);
    const eng::Image image = frame();
    EXPECT_EQ(image.at(100, 100).a, 0);
    EXPECT_EQ(image.at(150, 100).a, 0);
    EXPECT_EQ(renderer->stats().renderables, 0);
}

TEST_F(SceneRenderTest, TintAndCameraPlacement) {
    camera->object().setPosition({1, 0, -10});  // the view centre moves right by a unit
    camera->setBackgroundColor({0, 0, 1, 1});
    auto white = solidTexture(4, 4, {255, 255, 255, 255});
    auto* s = addSprite("Tinted", white, 20, {1, 0});
    s->setColor({1, 0, 0, 0.5f});
    // Sharing the texture: each draw has its own tint, untinted after tinted too.
    addSprite("Green", white, 20, {1.5f, 0.5f})->setColor({0, 1, 0, 1});
    addSprite("Plain", white, 20, {0.5f, 0.5f});
    const eng::Image image = frame();
    EXPECT_EQ(image.at(150, 50), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(image.at(50, 50), (Rgba{255, 255, 255, 255}));
    const Rgba centre = image.at(100, 100);
    EXPECT_NEAR(centre.r, 128, 2);
    EXPECT_EQ(centre.g, 0);
    EXPECT_NEAR(centre.b, 127, 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(image.at(10, 10), (Rgba{0, 0, 255, 255}));
}

// A texture drawn into two targets is uploaded once for each; one target going away leaves
// the other's copy working.
TEST_F(SceneRenderTest, TexturesUploadOncePerTarget) {
    auto texture = solidTexture(4, 4, kRed);
    addSprite("S", texture, 20, {0, 0});
    frame();
    frame();
    EXPECT_EQ(texture->uploadCount(), 1);
    {
        auto other = eng::OffscreenTarget::create({50, 50});
        ASSERT_TRUE(other.ok());
        renderer->render(**other);
        EXPECT_EQ(texture->uploadCount(), 2);
    }
    EXPECT_EQ(frame().at(100, 100), kRed);
    EXPECT_EQ(texture->uploadCount(), 2);
}

}  // namespace
