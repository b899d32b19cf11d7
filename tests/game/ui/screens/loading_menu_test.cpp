/*
 * Checks the way from the loading screen to the menu, and from the menu into a match or the
 * settings. The loading tests count frames at 60 a second and compare the bar and the moment of
 * handover with the duration drawn for that fill. The menu tests tap the real buttons and then
 * look at the match, scene, screen and popup that result. Page links are read back from the
 * recording URL opener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/ease.h"
#include "game/audio/SoundGame.h"
#include "game/scenes/SceneClasses.h"
#include "game/sdk/config/SDataManager.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenPlay.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

// Ticks until the menu is the current screen; the number of ticks it took, or -1.
int TicksUntilMenu(ScreensTestApp& t, int limit) {
    // Looks after each tick, so the result is the number of frames run, at least 1 even when the
    // menu was already up.
    for (int i = 1; i <= limit; ++i) {
        t.a.tick();
        if (std::string_view(t.CurScreen()) == "ScreenMenu") return i;
    }
    return -1;
}

TEST(ScreenLoading, FillsInOutCubicWithinItsBoundsThenHandsOverOnce) {
    // Several draws of the app's stream: each duration in bounds, the bar on the curve, the
    // menu exactly when the bar is full.
    for (std::uint64_t seed : {1u, 2u, 3u, 17u, 99u, 1234u}) {
        SCOPED_TRACE(seed);
        ScreensTestApp t;
        auto* loading = t.a.ui().GetExistScreen<ScreenLoading>();
        ASSERT_NE(loading, nullptr);
        t.a.world().random().reseed(seed);
        // The fill begun at boot drew its duration before the reseed, so a second showing is
        // needed to get one that depends on the seed.
        loading->Show({});  // a fresh fill from the reseeded stream
        const float d = loading->Duration();
        EXPECT_GE(d, ScreenLoading::kMinDuration);
        EXPECT_LE(d, ScreenLoading::kMaxDuration);
        eng::ui::Slider* bar = loading->slProgress.get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->value(), 0.0f);

        // With a duration of 6 this gives 90 ticks, or 1.5 seconds. In-out cubic is at 0.0625
        // after a quarter of the way, while a linear bar would be at 0.25, far outside the
        // tolerance.
        const int quarter = static_cast<int>(d * 60 / 4);
        t.a.tick(quarter);
        EXPECT_NEAR(bar->value(), eng::ease(eng::Ease::InOutCubic, quarter / 60.0f / d), 0.02f);
        EXPECT_STREQ(t.CurScreen(), "ScreenLoading");

        const int rest = TicksUntilMenu(t, 8 * 60);
        ASSERT_GT(rest, 0) << "the menu never came";
        // Two frames of tolerance, because the handover can only fall on a whole tick.
        EXPECT_NEAR((quarter + rest) / 60.0, d, 2.0 / 60) << "hands over when the bar is full";
        // From here on loading and bar point to a released screen and must not be used.
        EXPECT_EQ(t.a.ui().GetExistScreen<ScreenLoading>(), nullptr) << "released when hidden";
    }
}

TEST(ScreenLoading, ThrownAwayBeforeItsBarFilledItHandsOverNothing) {
    ScreensTestApp t;
    auto* loading = t.a.ui().GetExistScreen<ScreenLoading>();
    ASSERT_NE(loading, nullptr);
    t.a.tick(60);
    // Destroys the screen while its fill is still running, so a callback that outlived it would
    // show up as a change to the menu.
    t.a.world().destroy(&loading->object());
    // Here -1 is the wanted result: the menu never came in eight seconds.
    EXPECT_EQ(TicksUntilMenu(t, 8 * 60), -1);
}

TEST(ScreenLoading, ShownAgainMidwayRestartsAndOnlyTheNewFillHandsOver) {
    ScreensTestApp t;
    auto* loading = t.a.ui().GetExistScreen<ScreenLoading>();
    ASSERT_NE(loading, nullptr);
    const float first = loading->Duration();
    t.a.advance(3.0);
    EXPECT_GT(loading->slProgress->value(), 0.0f);
    loading->Show({});
    EXPECT_EQ(loading->slProgress->value(), 0.0f) << "the bar starts again";
    const float second = loading->Duration();
    EXPECT_NE(first, second) << "a new duration";

    // Where the first fill would have ended nothing happens.
    const int untilFirstEnd = static_cast<int>(std::ceil((first - 3.0) * 60)) + 1;
    // Runs just past the end of the first fill. Had it drawn 5 seconds, 2 would be left, which
    // makes 121 ticks. The second fill must still be running at that point for the check to hold.
    t.a.tick(untilFirstEnd);
    EXPECT_STREQ(t.CurScreen(), "ScreenLoading");
    const int rest = TicksUntilMenu(t, 8 * 60);
    ASSERT_GT(rest, 0);
    EXPECT_NEAR((untilFirstEnd + rest) / 60.0, second, 2.0 / 60);

    // A match set up now is not thrown back to the menu by any leftover fill.
    t.level().MatchId = 1;
    // Starts the mode named by MatchId, which therefore has to be set first.
    t.level().NewMatch();
    t.a.advance(8);
    EXPECT_STREQ(t.CurScreen(), "ScreenPlay");
}

TEST(ScreenMenu, EachButtonStartsTheModeOfItsConfigurationEntry) {
    ScreensTestApp t;
    // The menu binds button i to entry i whatever the entries say: reverse them before the
    // menu is first built.
    auto& entries = t.data().AppConfigSO.menuItems;
    ASSERT_EQ(entries.size(), 6u);
    // Reversed while the loading screen is still up, before the menu reads the list. A button tied
    // to its own number instead of to its entry would now start the wrong mode.
    std::reverse(entries.begin(), entries.end());
    t.ToMenu();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_STREQ(t.CurScreen(), "ScreenMenu");
        ScreenMenu* menu = t.menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->menuItems[static_cast<std::size_t>(i)]->Data().Id,
                  entries[static_cast<std::size_t>(i)].Id);
        // Empties the sound log, so the count below covers this one tap.
        t.a.clearSounds();
        ASSERT_TRUE(t.Tap(menu, "Wrapper/Modes/Mode" + std::to_string(i + 1)));
        EXPECT_EQ(t.level().MatchId, entries[static_cast<std::size_t>(i)].Id);
        EXPECT_EQ(t.a.plays(SoundGame::Sound_Button), 1u) << "one click sound";
        // Returns to the menu for the next button; each round begins by checking that it is there
        // and fetches it anew.
        t.level().BackToMenu();
        t.a.tick();
    }
}

TEST(ScreenMenu, ACircleButtonSetsUpThatMatchAndTheMenuHandsScreenSleepBack) {
    ScreensTestApp t;
    t.ToMenu();
    ASSERT_TRUE(t.Tap(t.menu(), "Wrapper/Modes/Mode1"));
    EXPECT_EQ(t.level().MatchId, 1);
    EXPECT_NE(dynamic_cast<SceneCircle*>(SceneController::Instance()->CurScene()), nullptr);
    EXPECT_STREQ(t.CurScreen(), "ScreenPlay");

    ASSERT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupOption>(), "Panel/BtnPlay"));
    // Long enough for the countdown to finish, since it is the running match that keeps the screen
    // awake.
    t.a.advance(4.5);
    EXPECT_TRUE(t.a.device.screenSleep->keepAwake()) << "a running match keeps the screen on";
    t.level().BackToMenu();  // leaves screen sleep alone; the menu gives it back
    EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
    EXPECT_FALSE(t.a.device.screenSleep->keepAwake());
}

TEST(ScreenMenu, SettingsButtonOpensTheSettingsPopupOverTheMenu) {
    ScreensTestApp t;
    t.ToMenu();
    ASSERT_TRUE(t.Tap(t.menu(), "Wrapper/Header/BtnSetting"));
    auto* settings = t.a.ui().GetExistPopup<PopupSetting>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsHided());
    EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
    ASSERT_TRUE(t.Tap(settings, "Panel/BtnClose"));
    // The settings pointer is stale after this.
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupSetting>(), nullptr) << "released when closed";
}

TEST(PopupSetting, RateLikeAndMoreOpenTheirPagesAndStayOpen) {
    ScreensTestApp t;
    t.ToMenu();
    auto* settings = t.a.ui().ShowPopup<PopupSetting>();
    ASSERT_NE(settings, nullptr);
    t.a.tick();
    // The order of the taps fixes the order of the opened links checked below.
    for (const char* row : {"Panel/BtnRate", "Panel/BtnLike", "Panel/BtnMore"})
        ASSERT_TRUE(t.Tap(settings, row));
    const auto& opened = t.a.device.urlOpener->opened();
    ASSERT_EQ(opened.size(), 3u);
    // Only the start is compared, because the rest of the link depends on the configured ids.
    EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u) << opened[1];
    EXPECT_EQ(opened[2].rfind("https://play.google.com/store/apps/dev?id=", 0), 0u) << opened[2];
    EXPECT_TRUE(SDataManager::Instance()->IsDoneRatedApp());
    EXPECT_FALSE(settings->IsHided());
}

}  // namespace
}  // namespace decider
