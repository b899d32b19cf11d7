// A full-screen ad over a match freezes it as the pause button does, without the pause popup,
// and the match resumes where it stood when the ad closes: a whole match with both networks at
// full fill, sent to the background and back mid-match, scores the goals the same code scores
// without ads.
#include <gtest/gtest.h>

#include "ads/AdsTestApp.h"
#include "game/core/LevelManager.h"
#include "game/ui/screens/PopupPause.h"
#include "scenarios/match/match.h"

namespace decider::testing {
namespace {

scenarios::MatchRequest Football() {
    scenarios::MatchRequest request;
    request.mode = 5;
    request.seed = 0x2B7E1516;
    request.time = 20;
    return request;
}

TEST(AdsOverAMatch, AnAppOpenAdMidMatchFreezesTheClockAndTheGoalsAreThoseWithoutAds) {
    std::optional<scenarios::MatchResult> plain;
    {
        UiTestApp a(freshFolder("data"), UiBoot::App);
        plain = scenarios::playMatchInApp(a.world(), Football());
        ASSERT_TRUE(plain);
    }
    ASSERT_FALSE(plain->goals.empty()) << "a match with goals shows more";

    AdsStart s(freshFolder("data"), {}, true, UiBoot::App);
    s.admob().SetLatency(0);
    s.vireo().SetLatency(0);
    // The first app-open ad comes at start; the one loaded after it finds no fill, so the
    // next one is the one that coming back to the foreground brings.
    ASSERT_TRUE(s.RunUntil([&] { return s.cardShown(); }, 3));
    s.admob().SetFillRate(0);
    ASSERT_TRUE(s.CloseCard());
    s.RunFor(1);
    s.admob().SetFillRate(100);
    ASSERT_FALSE(s.cardShown());

    eng::World& w = s.a->world();
    LevelManager* level = LevelManager::Instance();
    const std::uint64_t startTick = w.clock().tickCount();
    bool minimised = false;
    int ticksUnderAd = 0;
    std::optional<double> frozenAt;
    scenarios::MatchRequest request = Football();
    request.everyTick = [&] {
        const bool playing = level->IsMatchOn() && w.clock().tickCount() - startTick > 10 * 60;
        if (playing && !minimised) {
            minimised = true;
            w.setAppPaused(true);
            w.setAppPaused(false);
        }
        if (!s.cardShown()) {
            frozenAt.reset();
            return;
        }
        ++ticksUnderAd;
        if (!frozenAt) frozenAt = w.clock().time();
        EXPECT_EQ(w.clock().time(), *frozenAt) << "the match clock moved under the ad";
        EXPECT_EQ(w.clock().timeScale(), 0);
        auto* pause = s.a->ui().GetExistPopup<PopupPause>();
        EXPECT_TRUE(!pause || pause->IsHided()) << "frozen without the pause popup";
        if (s.card()->IsCloseShown()) {
            ASSERT_TRUE(s.a->click(*s.card(), "Panel/BtnClose").ok());
        }
    };
    scenarios::MatchError error;
    const auto withAds = scenarios::playMatchInApp(w, request, &error);
    ASSERT_TRUE(withAds) << error.message;
    EXPECT_TRUE(minimised);
    EXPECT_GE(ticksUnderAd, static_cast<int>(AdCard::kCloseDelay * 60)) << "an ad showed mid-match";
    EXPECT_EQ(s.ads().OpenAdsTime(), 2);
    EXPECT_EQ(withAds->goals, plain->goals);
    EXPECT_EQ(withAds->homeScore, plain->homeScore);
    EXPECT_EQ(withAds->awayScore, plain->awayScore);
}

TEST(AdsOverAMatch, AnAdOverAPausedMatchLeavesItPausedAndOneOverAPlayingMatchResumesIt) {
    for (bool pausedFirst : {false, true}) {
        SCOPED_TRACE(pausedFirst ? "paused first" : "playing");
        AdsStart s(
            freshFolder("data"), [](nlohmann::json& c) { c["AdsModel"]["OpenTime"] = 0; }, true, UiBoot::App);
        s.RunFor(1.5);
        LevelManager* level = LevelManager::Instance();
        level->MatchId = 5;
        level->NewMatch();
        level->ReadyMatch();
        s.RunFor(5);  // past the countdown
        ASSERT_TRUE(level->IsMatchOn());
        if (pausedFirst) level->PauseMatch(true);
        s.ads().ShowInterstitial(false);
        ASSERT_TRUE(s.cardShown());
        EXPECT_EQ(s.a->world().clock().timeScale(), 0);
        ASSERT_TRUE(s.CloseCard());
        EXPECT_EQ(s.a->world().clock().timeScale(), pausedFirst ? 0 : 1);
    }
}

TEST(AdsOverAMatch, ACardHiddenByTheInHouseLayerEndsTheAdAndTheMatchGoesOn) {
    AdsStart s(
        freshFolder("data"), [](nlohmann::json& c) { c["AdsModel"]["OpenTime"] = 0; }, true, UiBoot::App);
    s.RunFor(1.5);
    s.recorder.Attach();
    LevelManager* level = LevelManager::Instance();
    level->MatchId = 5;
    level->NewMatch();
    level->ReadyMatch();
    s.RunFor(5);
    s.ads().ShowInterstitial(false);
    ASSERT_TRUE(s.cardShown());
    s.RunFor(0.1);
    // As when another in-house popup opens: every popup of the container is hidden.
    s.card()->Hide();
    EXPECT_EQ(s.a->world().clock().timeScale(), 1);
    EXPECT_EQ(s.recorder.Count(SListenType::ADS_INTERSITITIAL_CLOSE), 1);
    s.card()->Hide();
    EXPECT_EQ(s.recorder.Count(SListenType::ADS_INTERSITITIAL_CLOSE), 1) << "reported once";
}

}  // namespace
}  // namespace decider::testing
