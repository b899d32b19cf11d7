/*
 * Tests the result popup: what it shows for a scoreboard, where its buttons lead, and whether its
 * match code really replays the match. The simpler tests hand it a scoreboard made without a
 * scene; the others end or play out a real match and read the popup that comes up. The popup is
 * hidden and reused instead of released, so one pointer stays good across several matches, and
 * marks or texts left from an earlier showing are a case to check. The replay tests also compare
 * the user data in memory with the saved file, since the two differ during a swapped match.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ads/SAdsManager.h"
#include "game/data/DataJson.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/screens/PopupComplete.h"
#include "scenes/MatchRun.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

// All three marks as one value, so a single comparison proves both that the right mark is on and
// that the other two are off.
struct Marks {
    bool win1, win2, draw;
    bool operator==(const Marks&) const = default;
};

// Reads each mark's own active flag, which does not depend on whether its parents are shown.
Marks MarksOf(PopupComplete& p) {
    return {p.gWin_1->activeSelf(), p.gWin_2->activeSelf(), p.gDraw->activeSelf()};
}

int Vibrations(ScreensTestApp& t) {
    return t.a.device.vibration->count(eng::RecordingVibration::Kind::Vibrate);
}

// The board belongs to no scene, so the scores can reach the popup only through the parameter.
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
        // Set in memory before the popup is shown, since the time chip is filled from it.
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
    // No tick comes between showing and this check, so the marks must be set by the showing
    // itself.
    EXPECT_EQ(MarksOf(*p), (Marks{true, false, false}));
    p->Hide();
    // Getting the same object back means the first mark is still on unless the new showing turns
    // it off.
    ASSERT_EQ(ShowResult(t, 1, 4), p) << "kept, not released";
    EXPECT_EQ(MarksOf(*p), (Marks{false, true, false}));
    EXPECT_EQ(t.TextAt(*p, "Panel/Result/Score2"), "4");

    // Something other than a scoreboard: everything stays, the vibration still comes.
    p->Hide();
    const int before = Vibrations(t);
    t.a.ui().ShowPopup<PopupComplete>(BusValue(std::string("not a scoreboard")));
    EXPECT_FALSE(p->IsHided());
    // These are still the mark and score of the 1-4 board shown before.
    EXPECT_EQ(MarksOf(*p), (Marks{false, true, false}));
    EXPECT_EQ(t.TextAt(*p, "Panel/Result/Score1"), "1");
    EXPECT_EQ(Vibrations(t), before + 1);

    // Vibration switched off: nothing.
    p->Hide();
    t.level().SetVibrate(false);
    ShowResult(t, 0, 0);
    // The total stays where the previous showing left it, so this showing added no vibration.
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
    // Only the difference from this count matters, so requests made earlier in the match do not
    // disturb the test.
    const int before = ads->InterstitialRequests();
    ASSERT_TRUE(t.Tap(p, "Panel/BtnPlay"));
    EXPECT_TRUE(p->IsHided());
    EXPECT_EQ(ads->InterstitialRequests(), before + 1);
    EXPECT_TRUE(ads->LastIsFrequency()) << "subject to the ad service's own frequency";
    EXPECT_STREQ(t.CurScreen(), "ScreenPlay") << "a new match of the same mode";
    EXPECT_NE(SceneController::Instance()->CurScene(), nullptr);

    // The new match waits behind the options popup; it has to be started and counted down before
    // it can be ended again.
    ASSERT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupOption>(), "Panel/BtnPlay"));
    t.a.advance(4.5);
    t.level().EndMatch();
    // The popup found after the first match also serves the second, so p is still valid.
    ASSERT_FALSE(p->IsHided());
    ASSERT_TRUE(t.Tap(p, "Panel/BtnHome"));
    EXPECT_TRUE(p->IsHided());
    EXPECT_EQ(ads->InterstitialRequests(), before + 2);
    EXPECT_TRUE(ads->LastIsFrequency());
    EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
    // Going home takes the scene away, whereas play again left one in place.
    EXPECT_EQ(SceneController::Instance()->CurScene(), nullptr);
}

TEST(PopupComplete, ShareRateAndMoreKeepThePopupOpen) {
    ScreensTestApp t;
    t.ToMenu();
    auto* p = ShowResult(t, 2, 1);
    ASSERT_NE(p, nullptr);
    t.a.tick();
    // Taken after the popup is up, so the last check covers the buttons alone.
    const int ads = SAdsManager::Instance()->InterstitialRequests();

    // Without this, the check for the rated mark below could pass on a mark that was there before.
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
    // Stops here if nothing was shared, because the next line reads the value.
    ASSERT_TRUE(native->LastShare().has_value());
    const auto& share = *native->LastShare();
    EXPECT_EQ(share.subject, "Share");
    EXPECT_FALSE(share.text.empty());
    EXPECT_EQ(share.link, native->GetAppUrl(native->data.AppID));
    ASSERT_TRUE(share.picture.has_value());
    EXPECT_EQ(*share.picture, t.a.app.platform.folders.cache / "screenshot.png");
    EXPECT_TRUE(std::filesystem::exists(*share.picture));
    eng::Object* sheet = SManager::Instance()->ShareSheetObject();
    ASSERT_NE(sheet, nullptr) << "the desktop's share sheet";
    // Clicked by its full path, because the sheet is not a child of the popup.
    ASSERT_TRUE(t.a.click(testing::UiTestApp::PathOf(*sheet) + "/Panel/BtnCopy").ok());
    EXPECT_EQ(t.a.device.clipboard->contents(), share.title + "\n" + share.text + "\n" + share.link)
        << "its Copy puts the text and link on the clipboard";
    EXPECT_EQ(t.a.world().system<eng::ui::UiSystem>()->clipboard(), t.a.device.clipboard)
        << "text fields copy and paste through the same clipboard";

    EXPECT_FALSE(p->IsHided()) << "share, rate and more leave the popup up";
    EXPECT_EQ(SAdsManager::Instance()->InterstitialRequests(), ads);
}

// Plays on from the options popup, as its play button does, to the result; the goals.
std::vector<MatchInfo::Goal> PlayToTheResult(ScreensTestApp& t) {
    auto* options = t.a.ui().GetExistPopup<PopupOption>();
    EXPECT_TRUE(t.Tap(options, "Panel/BtnPlay"));
    auto* result = t.a.ui().GetExistPopup<PopupComplete>();
    // Gives up after 3600 ticks, one minute at 60 frames a second. The popup may not exist before
    // the first result, so it is looked up again after each tick.
    for (int i = 0; i < 60 * 60 && (!result || result->IsHided()); ++i) {
        t.a.tick();
        result = t.a.ui().GetExistPopup<PopupComplete>();
    }
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value; a match that
    // never ended is reported and the goals so far are returned.
    EXPECT_TRUE(result && !result->IsHided()) << "the match came to its result";
    BaseScene* scene = SceneController::Instance()->CurScene();
    // Without a scene or a scoreboard the list is empty, so callers that rely on the goals have to
    // check for that.
    return scene && scene->matchInfo ? scene->matchInfo->Goals() : std::vector<MatchInfo::Goal>{};
}

// The seed a shown "Match code 7F3A-21C9" stands for, read as a person would type it back.
std::uint64_t SeedOf(std::string shown) {
    const std::string prefix = "Match code ";
    if (shown.rfind(prefix, 0) != 0) {
        ADD_FAILURE() << "not a match code: " << shown;
        return 0;
    }
    std::string hex;
    // The hyphen has to go, because stoull stops at the first character that is not a hex digit:
    // 7F3A-21C9 would give 7F3A instead of 7F3A21C9.
    for (char ch : shown.substr(prefix.size()))
        if (ch != '-') hex += ch;
    return std::stoull(hex, nullptr, 16);
}

// Two matches with drawn seeds, one after the other: the popup shows the code of the one just
// played, and that code, with the same mode, slots and time, replays its goals.
TEST(PopupComplete, ShowsTheCodeOfTheMatchJustPlayedAndTheCodeReplaysIt) {
    // Declared outside the block, so the code and goals outlive the first app, which is gone
    // before the second one boots.
    std::string shown;
    std::vector<MatchInfo::Goal> goals;
    {
        ScreensTestApp t;
        t.ToMenu();
        t.data().UdmApp()->Time = 20;
        ASSERT_TRUE(t.Tap(t.menu(), "Wrapper/Modes/Mode1"));
        PlayToTheResult(t);
        auto* p = t.a.ui().GetExistPopup<PopupComplete>();
        ASSERT_NE(p, nullptr);
        const std::string first = t.TextAt(*p, "Panel/Code");
        EXPECT_EQ(first, "Match code " + LevelManager::MatchCode(t.level().MatchSeed()));

        ASSERT_TRUE(t.Tap(p, "Panel/BtnPlay"));
        goals = PlayToTheResult(t);
        // Read from the same popup as the first code, so a text that was not refreshed would fail
        // here.
        shown = t.TextAt(*p, "Panel/Code");
        EXPECT_EQ(shown, "Match code " + LevelManager::MatchCode(t.level().MatchSeed()));
        EXPECT_NE(shown, first) << "a new match has a code of its own";
        // Two empty lists would compare equal whatever the seed did.
        ASSERT_FALSE(goals.empty()) << "a match without goals proves little";
    }
    // A fresh app, as a person replaying the code elsewhere would have.
    testing::UiTestApp again(testing::freshFolder("again"), testing::UiBoot::App);
    testing::MatchPlan replay;
    // Only the seed and time are set; mode and slots stay at the plan's defaults, which have to
    // agree with the match played above.
    replay.seed = SeedOf(shown);
    replay.time = 20;
    const testing::PlayedMatch replayed = testing::PlayMatch(again, replay);
    ASSERT_TRUE(replayed.ended);
    EXPECT_EQ(replayed.goals, goals);
}

// Ticks on until the result popup is up again.
bool TickToTheResult(ScreensTestApp& t) {
    // Looks before ticking, so a result that is already up returns at once. After a swap the popup
    // must therefore be hidden first, or the old result would be taken for the new one.
    for (int i = 0; i < 60 * 60; ++i) {
        auto* result = t.a.ui().GetExistPopup<PopupComplete>();
        if (result && !result->IsHided()) return true;
        t.a.tick();
    }
    return false;
}

// Reads the save file and not the data in memory, because their order differs while a swapped
// match is on. If the load fails the list is empty and the comparison fails.
std::vector<std::string> StoredNames(ScreensTestApp& t) {
    auto stored = t.a.app.store->saveFiles().load<UDModelApp>("ES3_UDM_APP");
    std::vector<std::string> names;
    if (stored)
        for (const auto& p : stored->Participants) names.push_back(p.Name);
    return names;
}

// The same code, game and time with the slots exchanged, at once; the store keeps its order
// through saves during the swapped match, and leaving it (play again, home) brings it back.
TEST(PopupComplete, SwapAndReplayExchangesTheSlotsForThatMatchOnly) {
    ScreensTestApp t;
    t.ToMenu();
    t.data().UdmApp()->Time = 20;
    // Puts the starting order into the save file, which the later comparisons use as their
    // reference.
    t.data().SaveUserData();
    ASSERT_TRUE(t.Tap(t.menu(), "Wrapper/Modes/Mode1"));
    PlayToTheResult(t);
    auto* p = t.a.ui().GetExistPopup<PopupComplete>();
    ASSERT_NE(p, nullptr);
    const std::string code = t.TextAt(*p, "Panel/Code");
    const std::string home = t.data().UdmApp()->Participants[0].Name,
                      away = t.data().UdmApp()->Participants[1].Name;
    // With equal names an exchange of the slots could not be seen.
    ASSERT_NE(home, away);
    const std::vector<std::string> stored{home, away};
    ASSERT_EQ(StoredNames(t), stored);

    // The first round exchanges the slots and the second, started from the swapped result,
    // exchanges them back. Code, mode, time and saved order must be the same in both.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "swapped" : "swapped back");
        ASSERT_TRUE(t.Tap(p, "Panel/BtnSwap"));
        EXPECT_TRUE(p->IsHided());
        EXPECT_TRUE(t.a.ui().GetExistPopup<PopupOption>()->IsHided()) << "straight to the countdown";
        EXPECT_EQ(t.level().MatchId, 1);
        EXPECT_EQ(t.level().MatchTime(), 20);
        const bool swapped = round == 0;
        EXPECT_EQ(t.data().UdmApp()->Participants[0].Name, swapped ? away : home);
        t.data().SaveUserData();  // an edit during the replay saves the stored order
        EXPECT_EQ(StoredNames(t), stored);
        ASSERT_TRUE(TickToTheResult(t));
        EXPECT_EQ(t.TextAt(*p, "Panel/Code"), code);
        EXPECT_EQ(t.TextAt(*p, "Panel/Result/Home/Name"), swapped ? away : home);
        EXPECT_EQ(t.TextAt(*p, "Panel/Result/Away/Name"), swapped ? home : away);
    }

    // A third swap leaves the sides exchanged again, so that play again has something to undo.
    ASSERT_TRUE(t.Tap(p, "Panel/BtnSwap"));
    ASSERT_TRUE(TickToTheResult(t));
    ASSERT_TRUE(t.Tap(p, "Panel/BtnPlay"));
    EXPECT_EQ(t.data().UdmApp()->Participants[0].Name, home) << "play again: the stored sides";
    EXPECT_FALSE(t.a.ui().GetExistPopup<PopupOption>()->IsHided());
    // Play again draws a new seed, while each swap kept the old one.
    EXPECT_NE(t.level().MatchSeed(), SeedOf(code));

    PlayToTheResult(t);
    ASSERT_TRUE(t.Tap(p, "Panel/BtnSwap"));
    // Leaves the swapped match before it has a result, so the order must be restored by the
    // leaving itself and not by the end of the match.
    t.level().BackToMenu();  // left early, as the pause popup's home does
    EXPECT_EQ(t.data().UdmApp()->Participants[0].Name, home);
    EXPECT_EQ(StoredNames(t), stored);
}

}  // namespace
}  // namespace decider
