/*
 * Boots the game's services in a test world and drives LevelManager through start-up, a match, the
 * advertisement step between screens, the rating notice and vibration. BootedApp builds the boot
 * objects, and the tests then read most results from the other services or from the recording
 * device instead of from LevelManager. Some of that work is put off to the next world tick, so the
 * place of a tick call in a test is part of what it checks. The tests boot on a fresh folder, so
 * that saved data from one run does not decide another.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "game/ads/SAdsManager.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/ScreenStubs.h"
#include "support/TestApp.h"

namespace decider {
namespace {

using testing::TestApp;

// The boot scene as the app places it: GameManager initialising itself, LevelManager beside it.
struct BootedApp {
    explicit BootedApp(const std::filesystem::path& folder)
        : app(folder), device(eng::makeRecordingDevice(app.world->clock())) {
        // The boot itself switches multi-touch off on the device, so the recording one has to be
        // in place before the components are finished.
        app.platform.device = &device.services;
        // Set before the first service is built, so that inits starts with GameManager.
        ServiceWorld::SetInitObserver([this](const std::string& n) { inits.push_back(n); });
        eng::Object* boot = app.world->createBuildingObject("Boot", nullptr);
        eng::Object* gm = app.world->createBuildingObject("GameManager", boot);
        // The flag has to be set before finishBuilding, which is when a placed singleton
        // initialises itself. LevelManager gets an explicit Init(false) further down, which does
        // nothing for a service that was initialised before.
        gm->addComponent<GameManager>()->AlreadyCreated = true;
        eng::Object* lm = app.world->createBuildingObject("LevelManager", boot);
        level = lm->addComponent<LevelManager>();
        app.world->finishBuilding(boot);
        level->Init(false);
    }
    // The observer captures this and writes to inits, so it is removed before the members are
    // destroyed.
    ~BootedApp() { ServiceWorld::SetInitObserver(nullptr); }
    TestApp app;
    eng::RecordingDevice device;
    LevelManager* level = nullptr;
    std::vector<std::string> inits;
};

// Comparing the whole list catches a missing service, a second initialisation and a changed order
// alike.
TEST(LevelManager, BootInitialisesEveryServiceOnceInOrderThenShowsTheLoadingScreen) {
    BootedApp b(testing::freshFolder("data"));
    EXPECT_EQ(b.inits, (std::vector<std::string>{
                           "decider::GameManager", "decider::ListenerManager", "decider::SManager",
                           "decider::SListenerManager", "decider::SDataManager", "decider::DataManager",
                           "decider::AudioManager", "decider::SceneController", "decider::UIManager",
                           "decider::AnalyticManager", "decider::LevelManager"}));
    EXPECT_FALSE(b.device.multiTouch->multiTouchEnabled());
    EXPECT_EQ(UIManager::Instance()->CurScreen(), nullptr)
        << "the loading screen comes before the first tick";
    b.app.world->tick();
    ASSERT_NE(UIManager::Instance()->CurScreen(), nullptr);
    EXPECT_STREQ(UIManager::Instance()->CurScreen()->ClassName(), "ScreenLoading");
    EXPECT_EQ(b.level->MatchId, -1);
}

// Follows one match through NewMatch, ReadyMatch, StartMatch, PauseMatch and BackToMenu, then
// starts two more with other settings. MatchId is set before NewMatch, which picks the scene from
// it and from the night setting.
TEST(LevelManager, MatchRoadAndLeavingAPausedMatch) {
    BootedApp b(testing::freshFolder("data"));
    b.app.world->tick();
    b.level->MatchId = 1;
    b.level->NewMatch();
    auto* scenes = SceneController::Instance();
    ASSERT_NE(dynamic_cast<SceneCircle*>(scenes->CurScene()), nullptr);
    auto* play = UIManager::Instance()->GetExistScreen<ScreenPlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->parameter.IsTheme);
    EXPECT_NE(UIManager::Instance()->GetExistPopup<PopupOption>(), nullptr);
    // The play is already counted here, before ReadyMatch and StartMatch.
    EXPECT_EQ(AnalyticManager::Instance()->PlayCount(), 1);

    b.level->ReadyMatch();
    b.level->StartMatch();
    EXPECT_TRUE(play->started);
    EXPECT_TRUE(b.device.screenSleep->keepAwake());
    b.level->PauseMatch(true);
    EXPECT_EQ(b.app.world->clock().timeScale(), 0.0f);
    // Called without PauseMatch(false) first, so BackToMenu itself has to bring the time scale
    // from 0 back to 1; otherwise the menu would run on a stopped clock.
    b.level->BackToMenu();
    EXPECT_EQ(b.app.world->clock().timeScale(), 1.0f);
    EXPECT_EQ(scenes->CurScene(), nullptr);
    EXPECT_STREQ(UIManager::Instance()->CurScreen()->ClassName(), "ScreenMenu");

    // A replay reads the night setting again.
    DataManager::Instance()->UdmApp()->IsNightMode = true;
    b.level->NewMatch();
    EXPECT_NE(dynamic_cast<SceneCircleNight*>(scenes->CurScene()), nullptr);
    // The night scene is current at this point, so the null scene below also shows that an unknown
    // mode removes the old one.
    b.level->MatchId = 9;
    b.level->NewMatch();
    EXPECT_EQ(scenes->CurScene(), nullptr) << "no scene for an unknown mode";
}

// Both requests come before the tick, so the second replaces the first completely: callback 1 is
// dropped, and so is the advertisement that its frequency of 100 would have asked for.
TEST(LevelManager, ShowAdsAtChangingRunsOnlyTheLastRequestAfterTheCall) {
    BootedApp b(testing::freshFolder("data"));
    std::vector<int> done;
    b.level->ShowAdsAtChanging(100, [&] { done.push_back(1); });
    b.level->ShowAdsAtChanging(0, [&] { done.push_back(2); });
    EXPECT_TRUE(done.empty()) << "never during the call";
    b.app.world->tick();
    EXPECT_EQ(done, std::vector<int>{2});
    EXPECT_EQ(SAdsManager::Instance()->InterstitialRequests(), 0) << "frequency 0 never asks for an ad";
    // A null callback is accepted, and the advertisement is still requested.
    b.level->ShowAdsAtChanging(100, nullptr);
    b.app.world->tick();
    EXPECT_EQ(SAdsManager::Instance()->InterstitialRequests(), 1);
}

TEST(LevelManager, RateNoticeConditions) {
    struct Case {
        const char* name;
        int opens;
        bool satisfied, rated;
        bool expectShown;
    };
    const Case cases[] = {
        {"third start", 3, false, false, true},
        {"second start, before 120 s", 2, false, false, false},
        {"second start, after 120 s", 2, true, false, true},
        {"rated before", 5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootedApp b(testing::freshFolder(c.name));
        // Written after the boot, so that ShowRateUs sees the values from the table.
        SDataManager::Instance()->SetOpenAppCount(c.opens);
        AnalyticManager::Instance()->IsSatisfiedTime = c.satisfied;
        if (c.rated) SDataManager::Instance()->DoneRatedApp();
        // SManager holds its own flag, so it is refreshed by hand after the stored mark has
        // changed.
        SManager::Instance()->IsRated = SDataManager::Instance()->IsDoneRatedApp();
        b.level->ShowRateUs();
        EXPECT_EQ(UIManager::Instance()->GetExistNotify<NotifyRate>() != nullptr, c.expectShown);
        // A hidden notice can still be found, so the second ShowRateUs is judged by whether the
        // notice stays hidden, not by whether it exists.
        if (c.expectShown) {
            UIManager::Instance()->GetExistNotify<NotifyRate>()->Hide();
            b.level->ShowRateUs();
            EXPECT_TRUE(UIManager::Instance()->GetExistNotify<NotifyRate>()->IsHided())
                << "at most once per run";
        }
    }
}

TEST(LevelManager, VibrationFollowsTheSwitch) {
    BootedApp b(testing::freshFolder("data"));
    b.app.world->tick();
    b.level->ActiveVibrate(VibrateType::Bigo);
    b.level->ActiveVibrate(VibrateType::Click);
    b.level->ActiveVibrate(VibrateType::Wrong);
    // Three requests leave two recorded calls. The count staying at 2 after the switch goes off
    // shows that the later request was dropped.
    EXPECT_EQ(b.device.vibration->calls().size(), 2u);
    b.level->SetVibrate(false);
    b.level->ActiveVibrate(VibrateType::Bigo);
    EXPECT_EQ(b.device.vibration->calls().size(), 2u);
    EXPECT_FALSE(DataManager::Instance()->IsVibrated());
}

}  // namespace
}  // namespace decider
