/*
 * Drives the music chooser through taps and checks which row it marks, what it previews and what
 * its apply button stores. OpenMusic writes a stored index, walks from the menu through the
 * settings to the chooser and hands back the popup; Chosen then reduces its toggle and rows to a
 * list of numbers. Two ways of counting meet here: stored choices and row indexes count tracks
 * from 1, with 0 for shuffle, while vector positions and clip names count from 0. Audio, ads and
 * analytics are read through their singletons, so the tests observe the same state the popup
 * changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/SAdsManager.h"
#include "game/analytics/AnalyticManager.h"
#include "game/audio/AudioManager.h"
#include "game/ui/screens/PopupMusic.h"
#include "game/ui/screens/PopupSetting.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

AudioManager& Audio() {
    return *AudioManager::Instance();
}
bool MusicPlaying() {
    return Audio().MusicdAudioSource->isPlaying();
}
// With no clip set this gives an empty string, so a comparison with a track name fails instead of
// reading through null.
std::string MusicClip() {
    const auto& clip = Audio().MusicdAudioSource->clip();
    return clip ? clip->name() : "";
}

// The chooser opened from the menu's settings, as a user gets there, over a stored choice.
PopupMusic* OpenMusic(ScreensTestApp& t, int stored) {
    // The index is stored before the first tap, so the popup finds it in place when it opens. The
    // checks are EXPECT, since ASSERT cannot be used in a function that returns a value; callers
    // assert that the result is not null.
    t.ToMenu();
    t.data().SetMusicIndex(stored);
    EXPECT_TRUE(t.Tap(t.menu(), "Wrapper/Header/BtnSetting"));
    auto* settings = t.a.ui().GetExistPopup<PopupSetting>();
    EXPECT_TRUE(t.Tap(settings, "Panel/BtnMusic"));
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupSetting>(), nullptr) << "the settings popup is replaced";
    return t.a.ui().GetExistPopup<PopupMusic>();
}

// Chosen rows by number; 0 stands for the shuffle toggle being on.
std::vector<int> Chosen(ScreensTestApp& t, PopupMusic& m) {
    // Shuffle goes in first, so a toggle left on beside row 2 would give {0, 2} and fail against
    // {2}. An empty list means that neither shuffle nor a row is chosen. On the way, each row's
    // state is compared with its visible mark.
    std::vector<int> out;
    if (m.tgShuffle->isOn()) out.push_back(0);
    for (const auto& h : m.AvaMusics()) {
        if (h->IsSelected() != t.Shown(*h, "Radio/Chosen")) ADD_FAILURE() << "mark and state differ";
        if (h->IsSelected()) out.push_back(h->Index());
    }
    return out;
}

std::vector<std::string> MusicRecords() {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    for (const auto& r : AnalyticManager::Instance()->Records())
        if (r.rfind("music_", 0) == 0) out.push_back(r);
    return out;
}

TEST(PopupMusic, OneRowPerTrackShowingTheStoredChoice) {
    struct Case {
        int stored;
        std::vector<int> chosen;
    };
    // There are three rows, so a stored 7 matches none of them and is not shuffle either: nothing
    // is marked.
    const Case cases[] = {{0, {0}}, {2, {2}}, {3, {3}}, {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ScreensTestApp t;
        auto* m = OpenMusic(t, c.stored);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->AvaMusics().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            MusicItem& row = *m->AvaMusics()[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.Index(), i + 1);
            EXPECT_EQ(t.TextAt(row, "Name"), Audio().musics[static_cast<std::size_t>(i)].Name);
            EXPECT_FALSE(row.IsPlaying());
            EXPECT_TRUE(t.Shown(row, "BtnPlay"));
            EXPECT_FALSE(t.Shown(row, "BtnPause"));
        }
        EXPECT_EQ(Chosen(t, *m), c.chosen);
    }
}

TEST(PopupMusic, RowsBeyondTheTrackCountStayHidden) {
    ScreensTestApp t;
    // Cut down before the popup opens, so it meets two tracks. The paths count from 1, so Track3
    // is the first row without a track.
    Audio().musics.resize(2);
    auto* m = OpenMusic(t, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->AvaMusics().size(), 2u);
    EXPECT_FALSE(t.Shown(*m, "Panel/Tracks/Track3"));
    EXPECT_TRUE(t.Shown(*m, "Panel/Tracks/Track2"));
}

TEST(PopupMusic, PreviewsPlayWhateverTheMuteSaysAndStopOnClose) {
    ScreensTestApp t;
    Audio().MuteMusic(true);
    auto* m = OpenMusic(t, 0);
    ASSERT_NE(m, nullptr);
    MusicItem& second = *m->AvaMusics()[1];
    ASSERT_TRUE(t.Tap(&second, "BtnPlay"));
    EXPECT_TRUE(MusicPlaying()) << "a preview is heard even with music muted";
    // Position 1 holds the row with Index() 2, and its clip is track1: the clip names count from
    // 0.
    EXPECT_EQ(MusicClip(), "track1");
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(t.Shown(second, "BtnPause"));
    EXPECT_FALSE(t.Shown(second, "BtnPlay"));
    EXPECT_TRUE(second.btnReset->interactable());
    EXPECT_FALSE(m->AvaMusics()[0]->btnReset->interactable());
    EXPECT_EQ(Chosen(t, *m), std::vector<int>{0}) << "a preview chooses nothing";

    ASSERT_TRUE(t.Tap(m->AvaMusics()[2].get(), "BtnPlay"));
    EXPECT_FALSE(second.IsPlaying()) << "one preview at a time";
    EXPECT_EQ(MusicClip(), "track2");
    ASSERT_TRUE(t.Tap(m->AvaMusics()[2].get(), "BtnPause"));
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(Audio().MusicdAudioSource->isPaused());
    for (const auto& row : m->AvaMusics()) EXPECT_FALSE(row->IsPlaying());

    // A preview must be running again for close to have something to end. Afterwards the source is
    // neither playing nor paused, which tells a stop from the pause checked above.
    ASSERT_TRUE(t.Tap(&second, "BtnPlay"));
    ASSERT_TRUE(t.Tap(m, "Panel/BtnClose"));
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(Audio().MusicdAudioSource->isPaused());
    EXPECT_EQ(t.data().GetMusicIndex(), 0) << "close keeps the stored choice";
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupMusic>(), nullptr) << "released when hidden";
}

TEST(PopupMusic, ApplyingTheStoredChoiceHidesAtOnceWithoutStoringOrAnAd) {
    for (int stored : {0, 2}) {
        SCOPED_TRACE(stored);
        ScreensTestApp t;
        auto* m = OpenMusic(t, stored);
        ASSERT_NE(m, nullptr);
        // For 2 the row at position 1 is the stored one, so tapping it leaves the choice
        // unchanged. For 0 the shuffle toggle is already on and needs no tap.
        if (stored) {
            ASSERT_TRUE(t.Tap(m->AvaMusics()[1].get(), ""));  // the stored row again
        }
        // The count is taken before applying and compared after three more ticks, so a request
        // made late would show as well.
        const int ads = SAdsManager::Instance()->InterstitialRequests();
        auto r = t.a.click(*m, "Panel/BtnApply");
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(t.a.ui().GetExistPopup<PopupMusic>(), nullptr) << "hidden in the same tap";
        t.a.tick(3);
        EXPECT_EQ(SAdsManager::Instance()->InterstitialRequests(), ads);
        EXPECT_EQ(t.data().GetMusicIndex(), stored);
        EXPECT_TRUE(MusicRecords().empty());
    }
}

TEST(PopupMusic, ChoosingATrackThenShuffleStoresShuffleWithoutAnEvent) {
    ScreensTestApp t;
    auto* m = OpenMusic(t, 1);
    ASSERT_NE(m, nullptr);
    // Opening the popup took taps of its own. Clearing here leaves the one button sound of the row
    // tap to count.
    t.a.clearSounds();
    ASSERT_TRUE(t.Tap(m->AvaMusics()[1].get(), ""));
    EXPECT_EQ(Chosen(t, *m), std::vector<int>{2});
    EXPECT_EQ(t.a.plays(SoundGame::Sound_Button), 1u);
    ASSERT_TRUE(t.Tap(m, "Panel/Shuffle"));
    EXPECT_EQ(Chosen(t, *m), std::vector<int>{0});
    EXPECT_EQ(m->CurItem(), nullptr);
    ASSERT_TRUE(t.Tap(m, "Panel/BtnApply"));
    EXPECT_EQ(t.data().GetMusicIndex(), 0);
    EXPECT_TRUE(MusicRecords().empty());
    t.a.tick();
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupMusic>(), nullptr);
}

TEST(PopupMusic, ANewTrackIsStoredRecordedAndHidesAfterTheAdStep) {
    ScreensTestApp t;
    auto* m = OpenMusic(t, 0);
    ASSERT_NE(m, nullptr);
    // Previewing and choosing are separate taps: the first starts the clip, the second on the row
    // itself selects it.
    ASSERT_TRUE(t.Tap(m->AvaMusics()[2].get(), "BtnPlay"));
    ASSERT_TRUE(t.Tap(m->AvaMusics()[2].get(), ""));
    EXPECT_EQ(Chosen(t, *m), std::vector<int>{3});
    // Between this click and the tick below the choice is already stored and recorded while the
    // popup is still up, so the order of the checks matters.
    auto r = t.a.click(*m, "Panel/BtnApply");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_FALSE(MusicPlaying()) << "apply stops the preview";
    EXPECT_EQ(t.data().GetMusicIndex(), 3);
    EXPECT_EQ(MusicRecords(), std::vector<std::string>{"music_3"});
    EXPECT_NE(t.a.ui().GetExistPopup<PopupMusic>(), nullptr) << "still up until the ad step runs";
    t.a.tick();
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupMusic>(), nullptr);

    // The next match plays the chosen track.
    t.level().MatchId = 1;
    t.level().NewMatch();
    t.a.tick();
    ASSERT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupOption>(), "Panel/BtnPlay"));
    t.a.advance(4.5);
    // The stored 3 has to come out as track2, the third clip counted from 0.
    EXPECT_EQ(MusicClip(), "track2");
}

TEST(PopupMusic, AStoredTrackWithNoRowIsReplacedByShuffleOnApply) {
    ScreensTestApp t;
    // No row carries 5, so there is no current item, and apply stores 0 in its place without a
    // music_ record.
    auto* m = OpenMusic(t, 5);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CurItem(), nullptr);
    ASSERT_TRUE(t.Tap(m, "Panel/BtnApply"));
    EXPECT_EQ(t.data().GetMusicIndex(), 0);
    EXPECT_TRUE(MusicRecords().empty());
}

}  // namespace
}  // namespace decider
