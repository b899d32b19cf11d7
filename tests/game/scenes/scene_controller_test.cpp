/*
 * Checks that the scene controller holds at most one scene, and how a match's scores live on in
 * it. Drawing removes the current scene before building the next, so a draw that fails leaves no
 * scene at all instead of the old one. The tests look at both the controller's own pointer and the
 * scenes found in the world, since either could keep something the other has dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/scenes/MissingSceneError.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiBoot;
using testing::UiTestApp;

// The app with this folder's fixture scenes as a resource root after the packaged ones.
struct ControllerApp {
    ControllerApp() : a(testing::freshFolder("data"), UiBoot::App, {216, 384}) {
        a.resources.roots().add(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    }
    SceneController& scenes() { return *SceneController::Instance(); }
    int liveScenes() { return static_cast<int>(a.world().findObjectsOfType<BaseScene>().size()); }
    UiTestApp a;
};

TEST(SceneController, DrawingTwiceInARowLeavesOneSceneUnderTheContainer) {
    ControllerApp c;
    auto* first = c.scenes().DrawScene<SceneCircle>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(c.scenes().CurScene(), first);
    EXPECT_EQ(first->object().parent(), c.scenes().gContainer.get());
    // The handle turns false once its scene is destroyed; the raw pointer cannot tell, and must
    // not be followed after the next draw.
    const eng::Handle<BaseScene> held(first);
    auto* second = c.scenes().DrawScene<SceneCircleNight>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(held) << "the old scene is gone before the new one is drawn";
    EXPECT_EQ(c.scenes().CurScene(), second);
    EXPECT_TRUE(second->object().activeSelf()) << "drawn: shown";
    c.a.tick();
    // Counted in the world after a tick, so a scene that was only unhooked from the controller
    // would still be found.
    EXPECT_EQ(c.liveScenes(), 1);
    EXPECT_EQ(c.scenes().gContainer->children().size(), 1u);
    c.scenes().CleanScene();
    c.scenes().CleanScene();  // nothing left: nothing happens
    c.a.tick();
    EXPECT_EQ(c.scenes().CurScene(), nullptr);
    EXPECT_EQ(c.liveScenes(), 0);
}

TEST(SceneController, AMissingOrWrongTemplateRaisesTheErrorAndLeavesNoScene) {
    ControllerApp c;
    struct Case {
        const char* className;
    };
    for (const Case& k : {Case{"SceneNowhere"}, Case{"SceneNoContract"}, Case{"SceneBroken"}}) {
        SCOPED_TRACE(k.className);
        // A good scene is drawn first in each round, so that the failing draw has one to remove.
        c.scenes().DrawScene<SceneCircle>();
        try {
            c.scenes().DrawSceneNamed(k.className);
            ADD_FAILURE() << "no error";
        } catch (const MissingSceneError& e) {
            // The text is fixed but for the class name, for all three causes alike.
            EXPECT_EQ(std::string(e.what()),
                      std::string("Cant found Prefabs/Scene/") + k.className + " scene. !!!");
        }
        EXPECT_EQ(c.scenes().CurScene(), nullptr) << "the previous scene has already gone";
        c.a.tick();
        EXPECT_EQ(c.liveScenes(), 0) << "nothing half-built is left";
    }
}

TEST(SceneController, ScoresStayAfterTheEndAndAreZeroAfterClear) {
    ControllerApp c;
    auto* scene = c.scenes().DrawScene<SceneCircle>();
    scene->ReadyMatch({});
    scene->StartMatch({});
    MatchInfo& m = *scene->matchInfo;
    // The first argument picks the side: 0 adds to Score_1 and 1 to Score_2, which gives 1 and 2
    // here.
    m.UpdateScore(0, false);
    m.UpdateScore(1, false);
    m.UpdateScore(1, false);
    scene->EndMatch({});
    EXPECT_EQ(m.Score_1(), 1);
    EXPECT_EQ(m.Score_2(), 2);
    c.a.advance(2);
    EXPECT_EQ(m.Score_2(), 2);
    // Ending the match leaves the scores readable; it is Clear that sets them to zero.
    scene->Clear();
    EXPECT_EQ(m.Score_1(), 0);
    EXPECT_EQ(m.Score_2(), 0);
}

}  // namespace
}  // namespace decider
