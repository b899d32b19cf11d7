#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ads/SAdsManager.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/screens/PopupComplete.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

struct Marks {
    bool win1, win2, draw;
    bool operator==(const Marks&) const = default;
};

Marks MarksOf(PopupComplete& p) {
    return {p.gWin_1->activeSelf(), p.gWin_2->activeSelf(), p.gDraw->activeSelf()};
}

int Vibrations(ScreensTestApp& t) { return t.a.device.vibration->count(eng::RecordingVibration::Kind::Vibrate); }

PopupComplete* ShowResult(ScreensTestApp& t, int s1, int s2) {
    return t.a.ui().ShowPopup<PopupComplete>(BusValue(t.Board(s1, s2)));
}

TEST(PopupComplete, ShowsTheScoresTimeParticipantsAndExactlyOneMark) {
    struct Case {
        int s1, s2;
        Marks marks;
    };
    const Case cases[] = {
        {0, 0, {false, false, true}},
        {2, 3, {false, true, false}},
        {3, 2, {true, false, false}},
        {0, 1, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s1) + "-" + std::to_string(c.s2));
        ScreensTestApp t;
        t.ToMenu();
        t.data().UdmApp()->Time = 30;
        auto* p = ShowResult(t, c.s1, c.s2);
        ASSERT_NE(p, nullptr);
        t.a.tick();
        EXPECT_EQ(MarksOf(*p), c.marks);
        EXPECT_EQ(t.TextAt(*p, "Panel/Result/Score1"), std::to_string(c.s1));
        EXPECT_EQ(t.TextAt(*p, "Panel/Result/Score2"), std::to_string(c.s2));
        EXPECT_EQ(t.TextAt(*p, "Panel/TimeChip/Time"), "30'");
        EXPECT_EQ(t.TextAt(*p, "Panel/Result/Home/Name"), t.data().UdmApp()->Participants[0].Name);
        EXPECT_EQ(t.TextAt(*p, "Panel/Result/Away/Name"), t.data().UdmApp()->Participants[1].Name);
        EXPECT_EQ(Vibrations(t), 1);
    }
}

TEST(PopupComplete, ASecondShowingLeavesOnlyTheNewMarkAndOtherParametersChangeNothing) {
    ScreensTestApp t;
    t.ToMenu();
    auto* p = ShowResult(t, 3, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MarksOf(*p), (Marks{true, false, false}));
    p->Hide();
    ASSERT_EQ(ShowResult(t, 1, 4), p) << "kept, not released";
    EXPECT_EQ(MarksOf(*p), (Marks{false, true, false}));
    EXPECT_EQ(t.TextAt(*p, "Panel/Result/Score2"), "4");

    // Something other than a scoreboard: everything stays, the vibration still comes.
    p->Hide();
    const int before = Vibrations(t);
    t.a.ui().ShowPopup<PopupComplete>(BusValue(std::string("not a scoreboard")));
    EXPECT_FALSE(p->IsHided());
    EXPECT_EQ(MarksOf(*p), (Marks{false, true, false}));
    EXPECT_EQ(t.TextAt(*p, "Panel/Result/Score1"), "1");
    EXPECT_EQ(Vibrations(t), before + 1);

    // Vibration switched off: nothing.
    p->Hide();
    t.level().SetVibrate(false);
    ShowResult(t, 0, 0);
    EXPECT_EQ(Vibrations(t), before + 1);
}

TEST(PopupComplete, PlayAndHomeHideAskForAnInterstitialWithItsFrequencyAndMoveOn) {
    ScreensTestApp t;
    t.ToMatch();
    SAdsManager* ads = SAdsManager::Instance();

    t.level().EndMatch();  // the scene shows the popup with its scoreboard
    auto* p = t.a.ui().GetExistPopup<PopupComplete>();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->IsHided());
    const int before = ads->InterstitialRequests();
    ASSERT_TRUE(t.Tap(p, "Panel/BtnPlay"));
    EXPECT_TRUE(p->IsHided());
    EXPECT_EQ(ads->InterstitialRequests(), before + 1);
    EXPECT_TRUE(ads->LastIsFrequency()) << "subject to the ad service's own frequency";
    EXPECT_STREQ(t.CurScreen(), "ScreenPlay") << "a new match of the same mode";
    EXPECT_NE(SceneController::Instance()->CurScene(), nullptr);

    ASSERT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupOption>(), "Panel/BtnPlay"));
    t.a.advance(4.5);
    t.level().EndMatch();
    ASSERT_FALSE(p->IsHided());
    ASSERT_TRUE(t.Tap(p, "Panel/BtnHome"));
    EXPECT_TRUE(p->IsHided());
    EXPECT_EQ(ads->InterstitialRequests(), before + 2);
    EXPECT_TRUE(ads->LastIsFrequency());
    EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
    EXPECT_EQ(SceneController::Instance()->CurScene(), nullptr);
}

TEST(PopupComplete, ShareRateAndMoreKeepThePopupOpen) {
    ScreensTestApp t;
    t.ToMenu();
    auto* p = ShowResult(t, 2, 1);
    ASSERT_NE(p, nullptr);
    t.a.tick();
    const int ads = SAdsManager::Instance()->InterstitialRequests();

    ASSERT_FALSE(SDataManager::Instance()->IsDoneRatedApp());
    ASSERT_TRUE(t.Tap(p, "Panel/BtnRate"));
    ASSERT_TRUE(t.Tap(p, "Panel/BtnMore"));
    const auto& opened = t.a.device.urlOpener->opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1].rfind("https://play.google.com/store/apps/dev?id=", 0), 0u) << opened[1];
    EXPECT_TRUE(SDataManager::Instance()->IsDoneRatedApp()) << "rating marks the app as rated";

    ASSERT_TRUE(t.Tap(p, "Panel/BtnShare"));
    t.a.tick();  // the capture comes with the frame after the tap
    SNativeMobile* native = SManager::Instance()->Native();
    ASSERT_TRUE(native->LastShare().has_value());
    const auto& share = *native->LastShare();
    EXPECT_EQ(share.subject, "Share");
    EXPECT_FALSE(share.text.empty());
    EXPECT_EQ(share.link, native->GetAppUrl(native->data.AppID));
    ASSERT_TRUE(share.picture.has_value());
    EXPECT_EQ(*share.picture, t.a.app.platform.folders.cache / "screenshot.png");
    EXPECT_TRUE(std::filesystem::exists(*share.picture));

    EXPECT_FALSE(p->IsHided()) << "share, rate and more leave the popup up";
    EXPECT_EQ(SAdsManager::Instance()->InterstitialRequests(), ads);
}

}  // namespace
}  // namespace decider
