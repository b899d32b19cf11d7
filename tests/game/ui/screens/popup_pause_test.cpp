/*
 * Checks that pausing a match freezes its clock, that the switches for music, sound and vibration
 * act at once, and that resume, new match and home set time running again. Pause taps the play
 * screen's button and returns the popup; Look turns a switch's two pictures into one number, which
 * the tests compare with the audio and level state behind it. Freezing is read from the world
 * clock's time scale, 0 while paused and 1 afterwards. Pause needs the play screen, so the tests
 * call ToMatch first.
 */
#include <gtest/gtest.h>

#include "game/ads/SAdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/ui/screens/PopupPause.h"
#include "game/ui/screens/ScreenPlay.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

// A running match paused by the play screen's pause button.
PopupPause* Pause(ScreensTestApp& t) {
    EXPECT_TRUE(t.Tap(t.a.ui().GetExistScreen<ScreenPlay>(), "Buttons/BtnPause"));
    return t.a.ui().GetExistPopup<PopupPause>();
}

// The switch's look: 1 on, 0 off, -1 both or neither shown.
int Look(ScreensTestApp& t, PopupPause& p, const std::string& row) {
    // A switch showing both pictures, or neither, gives -1. That equals neither expected value, so
    // a half-updated switch fails.
    const bool on = t.Shown(p, "Panel/" + row + "/On"), off = t.Shown(p, "Panel/" + row + "/Off");
    return on != off ? (on ? 1 : 0) : -1;
}

AudioManager& Audio() {
    return *AudioManager::Instance();
}
bool MusicPlaying() {
    // A source that does not exist yet counts as silence.
    return Audio().MusicdAudioSource && Audio().MusicdAudioSource->isPlaying();
}

TEST(PopupPause, ShowFreezesTimeAndShowsTheStoredSwitches) {
    struct Case {
        bool musicMuted, soundMuted, vibrate;
    };
    // Across the three cases each switch is seen both on and off, and no two cases share the same
    // settings.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true}}) {
        ScreensTestApp t;
        t.ToMatch();
        if (c.musicMuted) Audio().MuteMusic(true);
        if (c.soundMuted) Audio().MuteSound(true);
        t.level().SetVibrate(c.vibrate);
        // With the scale set to 1 first, the 0 read below has to come from showing the popup,
        // since no pause button was tapped.
        t.a.world().clock().setTimeScale(1);
        auto* p = t.a.ui().ShowPopup<PopupPause>();  // freezes by itself too
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(t.a.world().clock().timeScale(), 0.0f);
        EXPECT_EQ(Look(t, *p, "Music"), c.musicMuted ? 0 : 1);
        EXPECT_EQ(Look(t, *p, "Sound"), c.soundMuted ? 0 : 1);
        EXPECT_EQ(Look(t, *p, "Vibrate"), c.vibrate ? 1 : 0);
        EXPECT_EQ(p->tgMusic->IsEnable(), !c.musicMuted);
    }
}

TEST(PopupPause, SwitchesActAtOnceAndAreStored) {
    ScreensTestApp t;
    t.ToMatch();
    ASSERT_TRUE(MusicPlaying()) << "the match music runs";
    auto* p = Pause(t);
    ASSERT_NE(p, nullptr);

    ASSERT_TRUE(t.Tap(p, "Panel/Music"));
    EXPECT_TRUE(Audio().IsMusicMuted());
    EXPECT_FALSE(MusicPlaying()) << "music off stops it at once";
    EXPECT_EQ(Look(t, *p, "Music"), 0);
    ASSERT_TRUE(t.Tap(p, "Panel/Music"));
    EXPECT_FALSE(Audio().IsMusicMuted());
    EXPECT_TRUE(MusicPlaying()) << "music on starts a track";
    EXPECT_EQ(Look(t, *p, "Music"), 1);

    ASSERT_TRUE(t.Tap(p, "Panel/Sound"));
    EXPECT_TRUE(Audio().IsSoundMuted());
    EXPECT_EQ(Look(t, *p, "Sound"), 0);

    ASSERT_TRUE(t.Tap(p, "Panel/Vibrate"));
    // The setting is read in two places, the running level and the stored data, and both must have
    // changed.
    EXPECT_FALSE(t.level().IsVibrated());
    EXPECT_FALSE(t.data().IsVibrated()) << "stored";
    EXPECT_EQ(Look(t, *p, "Vibrate"), 0);
    EXPECT_FALSE(p->IsHided()) << "the switches leave the popup up";
    EXPECT_EQ(t.a.world().clock().timeScale(), 0.0f);
}

TEST(PopupPause, ResumeContinuesTheMatchWhereItStood) {
    ScreensTestApp t;
    t.ToMatch();
    t.a.advance(2);
    auto* p = Pause(t);
    BaseScene* scene = SceneController::Instance()->CurScene();
    // The clock is read once the popup is up. Three more seconds of advancing must leave exactly
    // this value.
    const double frozenAt = t.a.world().clock().time();
    t.a.advance(3);
    EXPECT_EQ(t.a.world().clock().time(), frozenAt) << "nothing moves while paused";
    ASSERT_TRUE(t.Tap(p, "Panel/BtnPlay"));
    EXPECT_TRUE(p->IsHided());
    EXPECT_EQ(t.a.world().clock().timeScale(), 1.0f);
    EXPECT_EQ(SceneController::Instance()->CurScene(), scene) << "the same match";
    // Nothing advances the clock explicitly after the resume tap, so the frames run by the tap
    // itself must carry it past frozenAt.
    EXPECT_GT(t.a.world().clock().time(), frozenAt);
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupPause>(), p) << "kept for the next pause";
}

TEST(PopupPause, NewMatchAndHomeLeaveWithTimeRunningAndAtMostOneAdWithoutItsRoll) {
    // Over a few seeds both branches of the 50-in-100 draw are taken.
    int asked = 0, runs = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        for (const char* button : {"Panel/BtnNew", "Panel/BtnHome"}) {
            SCOPED_TRACE(button);
            ScreensTestApp t;
            t.ToMatch();
            // Reseeded once the match is up, so draws made on the way there do not use up the new
            // sequence.
            t.a.world().random().reseed(seed);
            auto* p = Pause(t);
            const int before = SAdsManager::Instance()->InterstitialRequests();
            ASSERT_TRUE(t.Tap(p, button));
            const int ads = SAdsManager::Instance()->InterstitialRequests() - before;
            EXPECT_LE(ads, 1);
            // The kind of the last request says something about this run just when the run made
            // one.
            if (ads) {
                EXPECT_FALSE(SAdsManager::Instance()->LastIsFrequency());
            }
            asked += ads;
            ++runs;
            EXPECT_TRUE(p->IsHided());
            EXPECT_EQ(t.a.world().clock().timeScale(), 1.0f);
            if (std::string_view(button) == "Panel/BtnHome") {
                EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
                EXPECT_EQ(SceneController::Instance()->CurScene(), nullptr);
            } else {
                EXPECT_STREQ(t.CurScreen(), "ScreenPlay");
                EXPECT_NE(SceneController::Instance()->CurScene(), nullptr);
            }
        }
    }
    // Six seeds with two buttons make 12 runs, so the total must lie from 1 to 11. The seeds are
    // fixed, so the same draws come up each time.
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, runs);
}

}  // namespace
}  // namespace decider
