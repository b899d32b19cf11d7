/*
 * Checks that the outer wall and the scoreboard stay on screen at several screen shapes. Each run
 * boots an app at the given size, draws a scene, compares the camera's size with the expected one,
 * then maps edge points from an object's own space to the world and on to pixels. It relies on the
 * child paths and art parts of the scene templates, so renaming those breaks the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "game/scenes/parts/ArtParts.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiBoot;
using testing::UiTestApp;

// Where a world point lands on the screen the scene is drawn with.
eng::Vec2 onScreen(UiTestApp& a, eng::Vec2 world) {
    const eng::Camera* cam = eng::Camera::main(a.world());
    return cam->worldToScreen(world, a.renderer->screenSize());
}

::testing::AssertionResult inside(eng::Vec2 p, eng::PixelSize screen) {
    // Both edges count as inside, so a point exactly on the border passes.
    if (p.x >= 0 && p.x <= static_cast<float>(screen.width) && p.y >= 0 &&
        p.y <= static_cast<float>(screen.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is off the " << screen.width
                                         << "x" << screen.height << " screen";
}

template <class Scene>
void expectTheArenaAndScoreboardShowWhole(eng::PixelSize screen, float size) {
    SCOPED_TRACE(std::string(Scene::kClassName) + " at " + std::to_string(screen.width) + "x" +
                 std::to_string(screen.height));
    UiTestApp a(testing::freshFolder("camera"), UiBoot::App, screen);
    Scene* scene = SceneController::Instance()->DrawScene<Scene>();
    ASSERT_NE(scene, nullptr);
    const eng::Camera* cam = eng::Camera::main(a.world());
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize(), size, 1e-3);

    eng::Object* wall = scene->object().find("Arena/OuterWall/Art");
    ASSERT_NE(wall, nullptr);
    // The radius is in the wall's own space; transformPoint below brings in the object's place and
    // scale.
    const float r = wall->template getComponent<ArcArt>()->radius;
    for (eng::Vec2 p : {eng::Vec2{-r, 0}, eng::Vec2{r, 0}, eng::Vec2{0, -r}, eng::Vec2{0, r}})
        EXPECT_TRUE(inside(onScreen(a, wall->transformPoint(p)), screen)) << "the outer wall";

    eng::Object* board = scene->object().find("MatchInfo/Panel");
    ASSERT_NE(board, nullptr);
    const eng::Vec2 half = board->template getComponent<ShapeArt>()->size * 0.5f;
    // Two opposite corners are enough for an upright rectangle: they hold its least and greatest x
    // and y.
    for (eng::Vec2 p : {eng::Vec2{-half.x, -half.y}, eng::Vec2{half.x, half.y}})
        EXPECT_TRUE(inside(onScreen(a, board->transformPoint(p)), screen)) << "the scoreboard";
}

// Taller than 16:9 the camera zooms out to keep the arena's width; 16:9 and wider keep the
// template's size, where the arena was laid out to fit.
TEST(SceneCamera, TheArenaAndScoreboardKeepTheirWholeWidthOnTallScreens) {
    struct Case {
        eng::PixelSize screen;
        float size;
    };
    // The kept width shows in the numbers: 9.6 x 1080 / 1920 and 12 x 1080 / 2400 are both 5.4.
    // 720x1600 has the same shape as 1080x2400, so it gets the same size, and 1200x1600 is wider
    // than 16:9, so it stays at 9.6.
    for (const Case c : {Case{{1080, 2400}, 12.0f}, Case{{720, 1600}, 12.0f}, Case{{1080, 1920}, 9.6f},
                         Case{{1200, 1600}, 9.6f}}) {
        expectTheArenaAndScoreboardShowWhole<SceneCircle>(c.screen, c.size);
        expectTheArenaAndScoreboardShowWhole<SceneCircleNight>(c.screen, c.size);
    }
}

}  // namespace
}  // namespace decider
