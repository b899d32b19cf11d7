/*
 * Checks the score board, its match clock and goal banner, and the countdown that precedes a
 * match. The board tests run a whole arena and read the texts a player would see, since ready
 * fills them, goals and the clock change them and Clear empties them. The clock tests step one
 * update at a time and note when a text, sound or popup first changes, at 60 updates a second. The
 * countdown tests build its template alone in a plain app, call StartCount and follow the texts,
 * sounds and callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaTestApp.h"
#include "engine/resources/resources.h"
#include "game/scenes/CommonCounterStart.h"
#include "game/ui/screens/ScreenStubs.h"

namespace decider {
namespace {

using testing::ArenaTestApp;

// An empty handle gives a marker text, so a missing label fails a comparison with a readable
// message and is not dereferenced.
std::string text(const eng::Handle<eng::WorldText>& t) {
    return t ? t->text() : "<none>";
}

TEST(MatchInfo, UpdateScoreCreditsTheSlotOrItsOpponentForAnOwnGoal) {
    struct Case {
        int index;
        bool own;
        int score1, score2;
    };
    // Slot 0 is credited to the first score and any other index here to the second, which the 5
    // shows: a goal by 5 gives 0-1, and an own goal by 5 goes to the opponent, 1-0.
    for (const Case& c : {Case{0, false, 1, 0}, Case{1, false, 0, 1}, Case{0, true, 0, 1},
                          Case{1, true, 1, 0}, Case{5, false, 0, 1}, Case{5, true, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.index) + (c.own ? " own goal" : ""));
        // Each case gets an app of its own, so the expected scores count from nil.
        ArenaTestApp<SceneCircle> t("score");
        MatchInfo& m = t.info();
        t.ready();
        EXPECT_EQ(text(m.tmpScore_1), "0");
        m.UpdateScore(c.index, c.own);
        EXPECT_EQ(m.Score_1(), c.score1);
        EXPECT_EQ(m.Score_2(), c.score2);
        EXPECT_EQ(text(m.tmpScore_1), std::to_string(c.score1));
        EXPECT_EQ(text(m.tmpScore_2), std::to_string(c.score2));
        EXPECT_EQ(m.tmpGoal->activeSelf(), !c.own)
            << "the arena's board has no own-goal banner: none is shown";
    }
}

TEST(MatchInfo, ReadyFillsTheBoardAndClearEmptiesIt) {
    ArenaTestApp<SceneCircle> t("board");
    MatchInfo& m = t.info();
    EXPECT_FALSE(m.object().activeSelf()) << "hidden until ready";
    EXPECT_EQ(text(m.tmpPlayer_1), "--");
    EXPECT_EQ(text(m.tmpTimer), "");
    t.ready();
    EXPECT_TRUE(m.object().activeSelf());
    const UDModelApp& app = *DataManager::Instance()->UdmApp();
    EXPECT_EQ(text(m.tmpPlayer_1), app.Participants[0].Name);
    EXPECT_EQ(text(m.tmpPlayer_2), app.Participants[1].Name);
    EXPECT_EQ(text(m.tmpTimer), "00'");
    // The next line dereferences the icon, so a missing one must stop the test here.
    ASSERT_NE(m.sprIcon_1.get(), nullptr);
    EXPECT_NE(m.sprIcon_1->sprite().texture, nullptr) << "participant 0's icon";
    // Clear needs a score and a shown banner to remove, otherwise the checks after it would hold
    // without it.
    m.UpdateScore(0, false);
    m.Clear();
    EXPECT_EQ(m.Score_1(), 0);
    EXPECT_EQ(text(m.tmpScore_1), "");
    EXPECT_EQ(text(m.tmpPlayer_2), "--");
    EXPECT_FALSE(m.tmpGoal->activeSelf());
}

TEST(MatchInfo, TheClockOfATenSecondMatch) {
    // The 10 is the match time, so the clock has one minute to show for each second of play.
    ArenaTestApp<SceneCircle> t("clock", 10);
    MatchInfo& m = t.info();
    t.start();
    // Sounds from the start of the match are dropped, so the counts below cover the running clock
    // only.
    t.a.clearSounds();
    // A text is added only when it differs from the last one, so the list exposes a skipped minute
    // as well as one that jumps back.
    std::vector<std::string> shown{text(m.tmpTimer)};
    // Negative means not seen yet; the first sighting is kept and later updates do not overwrite
    // it.
    double timeOutAt = -1, endedAt = -1;
    auto popupShown = [&] {
        auto* r = t.a.ui().GetExistPopup<PopupComplete>();
        return r && !r->IsHided();
    };
    // One second more than the match, so a text that changes after the end or a second time-out
    // sound would still be caught.
    for (int tick = 1; tick <= 11 * 60; ++tick) {
        t.a.tick();
        const double now = tick / 60.0;
        if (text(m.tmpTimer) != shown.back()) shown.push_back(text(m.tmpTimer));
        if (timeOutAt < 0 && t.a.plays(SoundGame::Sound_TimeOut) > 0) timeOutAt = now;
        if (endedAt < 0 && popupShown()) endedAt = now;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00'", "01'", "02'", "03'", "04'", "05'", "06'", "07'", "08'",
                                               "09'", "10'"}));
    // 10 - 2.5 = 7.5 s; the tolerance is one and a half updates, as an event can only be seen at
    // the end of an update.
    EXPECT_NEAR(timeOutAt, 7.5, 1.5 / 60) << "2.5 s before the end";
    EXPECT_EQ(t.a.plays(SoundGame::Sound_TimeOut), 1u);
    EXPECT_NEAR(endedAt, 10.0, 1.5 / 60) << "the clock ends the match";
    EXPECT_EQ(text(m.tmpTimer), "10'") << "kept for the result";
}

// The updates on which a 45' clock turns each minute, sounds the time-out and ends: pinned to
// the update, so nothing in the clock's playback may move any of them by a frame.
TEST(MatchInfo, TheClockOfAFullMatchTurnsOnPinnedUpdates) {
    ArenaTestApp<SceneCircle> t("clock45", 45);
    MatchInfo& m = t.info();
    t.start();
    t.a.clearSounds();
    std::vector<int> turns;
    std::string shown = text(m.tmpTimer);
    int timeOutAt = -1, endedAt = -1;
    // The loop stops at the result popup. The bound of 46 s only keeps a clock that never ends
    // from running forever.
    for (int tick = 1; tick <= 46 * 60 && endedAt < 0; ++tick) {
        t.a.tick();
        if (text(m.tmpTimer) != shown) {
            shown = text(m.tmpTimer);
            turns.push_back(tick);
        }
        if (timeOutAt < 0 && t.a.plays(SoundGame::Sound_TimeOut) > 0) timeOutAt = tick;
        auto* r = t.a.ui().GetExistPopup<PopupComplete>();
        if (r && !r->IsHided()) endedAt = tick;
    }
    // Half a minute before each whole one, except where the frame times' rounding lands late.
    std::vector<int> expected;
    // Minute 1 turns at update 60 - 30 = 30 and minute 45 at 2670. Minute 24 would fall on 1410
    // but is pinned one update later.
    for (int minute = 1; minute <= 45; ++minute) expected.push_back(minute == 24 ? 1411 : 60 * minute - 30);
    EXPECT_EQ(turns, expected);
    EXPECT_EQ(shown, "45'");
    // The match ends at 45 * 60 = 2700, and 2.5 s are 150 updates, which leaves 2550.
    EXPECT_EQ(timeOutAt, 2550) << "2.5 s before the end";
    EXPECT_EQ(endedAt, 2700);
    EXPECT_EQ(t.a.plays(SoundGame::Sound_TimeOut), 1u);
}

TEST(MatchInfo, ASecondGoalWithinASecondRestartsTheBannerAndBothCount) {
    ArenaTestApp<SceneCircle> t("banner");
    MatchInfo& m = t.info();
    t.ready();
    eng::Object& banner = *m.tmpGoal;
    m.UpdateScore(0, false);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FLOAT_EQ(banner.localScale().x, 0.3f);
    t.a.advance(0.5);
    EXPECT_GT(banner.localScale().x, 0.9f);
    m.UpdateScore(1, false);
    EXPECT_FLOAT_EQ(banner.localScale().x, 0.3f) << "the second banner starts again from 0.3";
    // Now 1.2 s after the first goal but 0.7 s into the second banner. A hide timer left over from
    // the first goal would have fired at 1.0 s and hidden it.
    t.a.advance(0.7);
    EXPECT_TRUE(banner.activeSelf()) << "past the first banner's end, the second runs on";
    // 0.7 + 0.4 = 1.1 s after the second goal, just past its full second.
    t.a.advance(0.4);
    EXPECT_FALSE(banner.activeSelf()) << "hidden one second after the second goal";
    EXPECT_EQ(m.Score_1(), 1);
    EXPECT_EQ(m.Score_2(), 1);
}

TEST(MatchInfo, PauseFreezesTheClockAndTheBanner) {
    ArenaTestApp<SceneCircle> t("pause", 10);
    MatchInfo& m = t.info();
    t.start();
    t.a.advance(3.2);
    m.UpdateScore(0, false);
    // The pause must catch the banner in the middle of its second, with both its growth and its
    // hiding still at stake.
    t.a.advance(0.2);
    const float scale = m.tmpGoal->localScale().x;
    const std::string clock = text(m.tmpTimer);
    LevelManager::Instance()->PauseMatch(true);
    // Twice the whole match time, so a clock that ignored the pause would surely have ended the
    // match.
    t.a.advance(20);
    EXPECT_EQ(text(m.tmpTimer), clock);
    EXPECT_FLOAT_EQ(m.tmpGoal->localScale().x, scale);
    EXPECT_TRUE(m.tmpGoal->activeSelf());
    EXPECT_EQ(t.a.ui().GetExistPopup<PopupComplete>(), nullptr) << "no end while paused";
    LevelManager::Instance()->PauseMatch(false);
    t.a.advance(1.0);
    EXPECT_FALSE(m.tmpGoal->activeSelf()) << "the banner ran on after resuming";
    // Play adds up to 3.2 + 0.2 + 1.0 + 6.0 = 10.4 s, just over the 10 s match; the pause does not
    // count.
    t.a.advance(6.0);
    auto* r = t.a.ui().GetExistPopup<PopupComplete>();
    ASSERT_NE(r, nullptr) << "10 s of play after 20 s of pause";
    EXPECT_FALSE(r->IsHided());
}

// The countdown's own template, as the countdown notice builds it.
struct Countdown {
    // A constructor cannot use the fatal ASSERT macros, so a failed build is only recorded here.
    explicit Countdown(testing::UiTestApp& a) {
        auto built = eng::instantiate(a.world(), a.registry, a.resources,
                                      "Prefabs/Scene/Parts/CommonCounterStart", nullptr);
        EXPECT_TRUE(built.ok());
        if (built.ok()) c = built.value()->getComponent<CommonCounterStart>();
    }
    // Stays null when the template cannot be built, so each test asserts it before use. The object
    // belongs to the app's world, which must outlive this pointer.
    CommonCounterStart* c = nullptr;
};

TEST(CommonCounterStart, CountsThreeTwoOneStartThenCallsBack) {
    testing::UiTestApp a(testing::freshFolder("data"));
    Countdown d(a);
    ASSERT_NE(d.c, nullptr);
    CommonCounterStart& c = *d.c;
    int done = 0;
    c.StartCount(3, [&] { ++done; });
    EXPECT_TRUE(c.object().activeSelf());
    EXPECT_EQ(text(c.tmpCount), "3");
    struct At {
        double time;
        const char* count;
        std::size_t counts, gos;
        bool called;
    };
    // Samples lie 0.1 s after each change. The sound counts are running totals, so the three
    // counts stay at 3 once "Start" has sounded. The callback comes 0.2 s after "Start", between
    // the samples at 3.1 and 3.3.
    const At steps[] = {{0.1, "3", 1, 0, false}, {0.9, "3", 1, 0, false},     {1.1, "2", 2, 0, false},
                        {2.1, "1", 3, 0, false}, {3.1, "Start", 3, 1, false}, {3.3, "", 3, 1, true}};
    double now = 0;
    for (const At& s : steps) {
        SCOPED_TRACE(s.time);
        a.advance(s.time - now);
        now = s.time;
        EXPECT_EQ(text(c.tmpCount), s.count);
        EXPECT_EQ(a.plays(SoundGame::Sound_Count), s.counts);
        EXPECT_EQ(a.plays(SoundGame::Sound_Go), s.gos);
        EXPECT_EQ(done, s.called ? 1 : 0);
    }
    EXPECT_FALSE(c.object().activeSelf()) << "hidden when done";
    EXPECT_FALSE(c.IsCounting());
    EXPECT_EQ(text(c.tmpEffect), "");
    // Well after the end, the callback must not have run again.
    a.advance(2);
    EXPECT_EQ(done, 1);
}

TEST(CommonCounterStart, ThrownAwayMidCountItsSequencesEndWithoutCallingBack) {
    testing::UiTestApp a(testing::freshFolder("data"));
    Countdown d(a);
    ASSERT_NE(d.c, nullptr);
    int done = 0;
    d.c->StartCount(3, [&] { ++done; });
    // Midway through the second step, with a count, "Start" and the callback still to come.
    a.advance(1.5);
    const std::size_t counts = a.plays(SoundGame::Sound_Count);
    a.world().destroy(&d.c->object());
    // The whole countdown takes 3.2 s, so 4 s more would reach everything left in a sequence that
    // outlived its object.
    a.advance(4);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(a.plays(SoundGame::Sound_Count), counts);
    EXPECT_EQ(a.plays(SoundGame::Sound_Go), 0u);
}

TEST(CommonCounterStart, TheEffectGrowsAndFadesOverEachStep) {
    testing::UiTestApp a(testing::freshFolder("data"));
    Countdown d(a);
    ASSERT_NE(d.c, nullptr);
    // The test stops at 1.05 s, long before the end, so no callback is needed.
    d.c->StartCount(3, nullptr);
    a.advance(0.45);
    eng::WorldText& e = *d.c->tmpEffect;
    EXPECT_EQ(e.text(), "3");
    EXPECT_GT(e.object().localScale().x, 1.3f);
    EXPECT_LT(e.object().localScale().x, 2.4f);
    EXPECT_GT(e.alpha(), 0.1f);
    EXPECT_LT(e.alpha(), 0.9f);
    // 0.45 + 0.6 = 1.05 s, which is 0.05 s into the second step: the scale must be back under the
    // 1.3 it had passed in the first.
    a.advance(0.6);  // the next step begins afresh
    EXPECT_EQ(e.text(), "2");
    EXPECT_LT(e.object().localScale().x, 1.3f);
}

TEST(CommonCounterStart, ZeroStepsShowsStartAtOnceAndCallsBackAfterAFifthOfASecond) {
    testing::UiTestApp a(testing::freshFolder("data"));
    Countdown d(a);
    ASSERT_NE(d.c, nullptr);
    int done = 0;
    d.c->StartCount(0, [&] { ++done; });
    EXPECT_EQ(text(d.c->tmpCount), "0");
    // StartCount itself shows the number it was given; the first update replaces it with "Start",
    // without any count sound.
    a.tick();
    EXPECT_EQ(text(d.c->tmpCount), "Start");
    EXPECT_EQ(a.plays(SoundGame::Sound_Count), 0u);
    EXPECT_EQ(a.plays(SoundGame::Sound_Go), 1u);
    // With the update before it this makes about 0.17 s, short of the 0.2 s delay; the next 0.1 s
    // goes past it.
    a.advance(0.15);
    EXPECT_EQ(done, 0);
    a.advance(0.1);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace decider
