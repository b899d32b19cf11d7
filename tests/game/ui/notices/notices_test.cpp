// The common notices through their packaged templates, pressed by path as a user would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/AnalyticManager.h"
#include "game/sdk/config/SDataManager.h"
#include "game/ui/screens/NotifyCommon1Button.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/NotifyCounter.h"
#include "game/ui/screens/NotifyRate.h"
#include "game/ui/screens/NotifyToast.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiTestApp;

// The rating notice's own records; the recorder adds its start-up ones.
std::vector<std::string> records() {
    // Keeps the order of recording, so tests can compare the result with an exact list and notice
    // an extra, missing or misplaced record.
    std::vector<std::string> out;
    // rfind with start position 0 can match only at the very beginning of the string, so this is a
    // prefix test and not a search.
    for (const auto& r : AnalyticManager::Instance()->Records())
        if (r.rfind("rate_", 0) == 0) out.push_back(r);
    return out;
}

// Set DECIDER_UI_NOTICE_PNG to a folder to keep a picture of each notice test's state.
void keepPicture(UiTestApp& a, const std::string& name) {
    if (const char* dir = std::getenv("DECIDER_UI_NOTICE_PNG"))
        a.savePng(std::filesystem::path(dir) / (name + ".png"));
}

// Every button of every notice is a comfortable touch target.
TEST(NoticeLayout, EveryButtonIsAtLeastATouchTargetAndOnScreen) {
    // All three notices are shown in one app and measured where they stand; nothing is pressed
    // here.
    UiTestApp a(testing::freshFolder("data"));
    std::vector<BaseUIElement*> shown = {a.ui().ShowNotify<NotifyCommon1Button>(),
                                         a.ui().ShowNotify<NotifyCommon2Button>(),
                                         a.ui().ShowNotify<NotifyRate>()};
    // The rating notice opens scaled below 1 and reaches full size within a second, as the bounce
    // test checks. Measuring sooner would give shrunken rectangles and fail the size limits.
    a.advance(1.2);
    int buttons = 0;
    for (BaseUIElement* n : shown) {
        ASSERT_NE(n, nullptr);
        std::vector<eng::ui::Button*> found;
        // Walks the notice's whole object tree with an explicit stack, so buttons nested at any
        // depth are found. The order in which they turn up does not matter, as each is checked
        // alone.
        std::vector<eng::Object*> stack{&n->object()};
        while (!stack.empty()) {
            eng::Object* o = stack.back();
            stack.pop_back();
            if (auto* b = o->getComponent<eng::ui::Button>()) found.push_back(b);
            for (eng::Object* c : o->children()) stack.push_back(c);
        }
        for (eng::ui::Button* b : found) {
            const eng::ui::Rect r = eng::ui::RectTransform::of(b->object())->worldRect();
            EXPECT_GE(r.size.x, 120) << UiTestApp::PathOf(*b);
            EXPECT_GE(r.size.y, 120) << UiTestApp::PathOf(*b);
            // The limits are the corners of a 1080 by 1920 screen; a button touching an edge still
            // passes.
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= 1080 && r.max().y <= 1920)
                << UiTestApp::PathOf(*b);
            ++buttons;
        }
    }
    // One button on the first notice, two on the second, and seven on the rating notice: five
    // stars, No and Rate. Without this count the test would pass even if the walk found no button
    // at all.
    EXPECT_EQ(buttons, 1 + 2 + 7);
}

// --- one and two buttons ---

TEST(MessageNotices, OkRunsTheActionWhileShownThenForgetsItAndHides) {
    UiTestApp a(testing::freshFolder("data"));
    // Passed as a shared pointer, so the test and the notice hold the same record. That is what
    // lets the action be set after showing, and lets the test see the notice clear it later.
    auto p = std::make_shared<ParameterNotifyCommon1Button>();
    p->Message = "Your photo was saved.";
    p->BtnOkeName = "Great";
    auto* n = a.ui().ShowNotify<NotifyCommon1Button>(p);
    ASSERT_NE(n, nullptr);
    // The opener sets the action right after showing: the notice shares the record.
    int runs = 0;
    bool shownDuringAction = false;
    p->OnClickedOkeButton = [&] {
        ++runs;
        // Samples the notice's state from inside the action, which is the only way to tell that
        // the action runs before the notice hides and not after.
        shownDuringAction = !n->IsHided();
    };
    EXPECT_EQ(n->tmpMsg->text(), "Your photo was saved.");
    EXPECT_EQ(n->tmpOke->text(), "Great");
    a.tick();
    keepPicture(a, "notify_common1");

    ASSERT_TRUE(a.click(*n, "Panel/BtnOke").ok());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownDuringAction);
    EXPECT_TRUE(n->IsHided());
    // An empty std::function converts to false. The test can see this through its own pointer
    // because the record is shared.
    EXPECT_FALSE(p->OnClickedOkeButton) << "the action is forgotten once run";
    EXPECT_FALSE(a.hittable(*n, "Panel/BtnOke")) << "a hidden notice lets presses through";
}

// Each case boots its own app with fresh counters, so no notice state carries over. With actions,
// exactly one counter must reach 1 and the other stay 0; without them both stay 0 and the notice
// still closes.
TEST(MessageNotices, TwoButtonsRunOnlyTheirOwnActionAndCloseWithoutOne) {
    struct Case {
        const char* press;
        bool withActions;
        int okRuns, cancelRuns;
    };
    for (const Case c : {Case{"Panel/BtnOke", true, 1, 0}, Case{"Panel/BtnCancel", true, 0, 1},
                         Case{"Panel/BtnCancel", false, 0, 0}, Case{"Panel/BtnOke", false, 0, 0}}) {
        SCOPED_TRACE(std::string(c.press) + (c.withActions ? " with actions" : " without actions"));
        UiTestApp a(testing::freshFolder("data"));
        int ok = 0, cancel = 0;
        ParameterNotifyCommon2Button p;  // by value: the notice keeps its own copy
        p.Message = "Switch to the dark pitch?";
        p.BtnOkeName = "Switch";
        p.BtnCancelName = "Keep";
        // When skipped, both std::function members stay empty. Calling an empty one throws
        // std::bad_function_call, so the last two cases also show that the notice checks before
        // calling.
        if (c.withActions) {
            p.OnClickedOkeButton = [&] { ++ok; };
            p.OnClickedCancelButton = [&] { ++cancel; };
        }
        auto* n = a.ui().ShowNotify<NotifyCommon2Button>(p);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->tmpCancel->text(), "Keep");
        a.tick();
        // True only for the first case, so a single picture is written instead of one overwriting
        // another under the same name.
        if (c.withActions && ok + cancel == 0 && std::string(c.press) == "Panel/BtnOke")
            keepPicture(a, "notify_common2");
        ASSERT_TRUE(a.click(*n, c.press).ok());
        EXPECT_EQ(ok, c.okRuns);
        EXPECT_EQ(cancel, c.cancelRuns);
        EXPECT_TRUE(n->IsHided());
    }
}

// Follows one notice through three showings: with data of the wrong type, with a proper record,
// and with the wrong type again.
TEST(MessageNotices, WithoutAValidRecordTextsStayAndOkOnlyCloses) {
    UiTestApp a(testing::freshFolder("data"));
    // The notice takes data of any type when shown. A string is not its record, so Data() stays
    // null and the template's own text remains.
    auto* n = a.ui().ShowNotify<NotifyCommon1Button>(std::string("not a record"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->tmpMsg->text(), "Message") << "the template's text";
    EXPECT_EQ(n->Data(), nullptr);
    a.tick();
    ASSERT_TRUE(a.click(*n, "Panel/BtnOke").ok());
    EXPECT_TRUE(n->IsHided());

    // Shown again with a record, then again with something else: the record is kept, its
    // action already spent.
    int runs = 0;
    // Passed by value this time, so the local p cannot show whether the action was cleared; the
    // run counter has to tell instead.
    ParameterNotifyCommon1Button p;
    p.Message = "First";
    p.OnClickedOkeButton = [&] { ++runs; };
    a.ui().ShowNotify<NotifyCommon1Button>(p);
    a.tick();
    ASSERT_TRUE(a.click(*n, "Panel/BtnOke").ok());
    // An int does not replace the record from the previous showing, so the message still reads
    // First. That record's action ran on the last press, so the next press only closes the notice
    // and runs stays at 1.
    a.ui().ShowNotify<NotifyCommon1Button>(42);
    EXPECT_EQ(n->tmpMsg->text(), "First");
    a.tick();
    ASSERT_TRUE(a.click(*n, "Panel/BtnOke").ok());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(n->IsHided());
}

// --- toast ---

TEST(Toast, SlidesDownTwoSecondsThenFadesAndHidesAtThreePointFour) {
    UiTestApp a(testing::freshFolder("data"));
    // The blanks at both ends and the line break are there to be trimmed; the text check below
    // expects none of them.
    a.ui().ShowToastMessage("  Saved to your gallery \n");
    auto* toast = a.ui().GetExistNotify<NotifyToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->IsHided());
    EXPECT_EQ(toast->tmpMsg->text(), "Saved to your gallery");
    eng::Object* box = toast->gMessage.get();
    ASSERT_NE(box, nullptr);
    // The starting height is read from the toast instead of being written here, so the template
    // can move the box without breaking the test. The offsets below are relative to it.
    const float rest = toast->DefaultPosY();
    EXPECT_FLOAT_EQ(box->localPosition().y, rest);
    eng::ui::Image* bg = toast->MessageBg();
    ASSERT_NE(bg, nullptr);

    a.advance(1.0);
    EXPECT_NEAR(box->localPosition().y, rest - 75, 0.5) << "linear: half-way down at 1 s";
    keepPicture(a, "notify_toast");
    // At 2 s the slide has covered its full 150 units, and the fade has not started yet, so the
    // box is still opaque.
    a.advance(1.0);
    EXPECT_NEAR(box->localPosition().y, rest - 150, 0.01);
    EXPECT_NEAR(bg->alpha(), 1, 1e-4);
    // At 2.6 s both fades are 0.6 s old: the box is at 1 - 0.6 / 1.4, about 0.57, and the text at
    // 1 - 0.6 / 1.2 = 0.5.
    a.advance(0.6);
    EXPECT_NEAR(bg->alpha(), 1 - 0.6 / 1.4, 0.01) << "the box fades over 1.4 s";
    EXPECT_NEAR(toast->tmpMsg->alpha(), 0.5, 0.01) << "the text over 1.2 s";
    // Hiding waits for the slower fade, the box's, which ends at 2 + 1.4 = 3.4 s. The text is
    // already gone at 3.2 s, so a toast that hid with the text would fail here.
    a.advance(0.7);
    EXPECT_FALSE(toast->IsHided()) << "3.3 s";
    a.advance(0.15);
    EXPECT_TRUE(toast->IsHided()) << "3.45 s";
}

TEST(Toast, ASecondMessageReplacesTheFirstAndStartsItsTimingOver) {
    UiTestApp a(testing::freshFolder("data"));
    a.ui().ShowToastMessage("First");
    auto* toast = a.ui().GetExistNotify<NotifyToast>();
    ASSERT_NE(toast, nullptr);
    a.advance(2.5);  // already fading
    // At 2.5 s the box has moved and both alphas have dropped, so position, box alpha and text
    // alpha must each be put back. The checks below run without a tick in between: the reset
    // happens in the call itself.
    a.ui().ShowToastMessage("Second");
    EXPECT_EQ(a.ui().GetExistNotify<NotifyToast>(), toast) << "one toast, reused";
    EXPECT_EQ(toast->tmpMsg->text(), "Second");
    EXPECT_FLOAT_EQ(toast->gMessage->localPosition().y, toast->DefaultPosY());
    EXPECT_FLOAT_EQ(toast->MessageBg()->alpha(), 1);
    EXPECT_FLOAT_EQ(toast->tmpMsg->alpha(), 1);
    // Had the first animation kept running, it would have hidden the toast at 3.4 s, only 0.9 s
    // after the second message.
    a.advance(3.3);
    EXPECT_FALSE(toast->IsHided()) << "3.3 s after the second message (5.8 s after the first)";
    a.advance(0.15);
    EXPECT_TRUE(toast->IsHided());

    // Shown again after it hid: the same animation from the top, full opacity.
    a.ui().ShowToastMessage("");
    EXPECT_FALSE(toast->IsHided());
    EXPECT_EQ(toast->tmpMsg->text(), "");
    EXPECT_FLOAT_EQ(toast->MessageBg()->alpha(), 1);
    a.advance(3.45);
    EXPECT_TRUE(toast->IsHided()) << "an empty toast runs the same animation";
}

// --- rating ---

struct RateApp {
    // The store page comes from a configuration that names it (the packaged one has none).
    explicit RateApp(const std::filesystem::path& folder)
        : a(folder, testing::UiBoot::Services, UiTestApp::kScreen,
            std::filesystem::path(DECIDER_TEST_FIXTURES) / "sdk/config_store_links.json") {
        // The notice is shown and given one frame here, so every test starts with it open, its
        // show record written and its opening bounce under way.
        n = a.ui().ShowNotify<NotifyRate>();
        a.tick();
    }
    eng::ui::Button* button(const char* name) const {
        return a.find(*n, std::string("Panel/") + name)->getComponent<eng::ui::Button>();
    }
    // One flag per star from left to right, so index 0 is the star worth one point.
    std::vector<bool> lit() const {
        std::vector<bool> out;
        for (const auto& s : n->startItems) out.push_back(s->IsRated());
        return out;
    }
    // Stars are numbered from 1 in the template's paths, unlike the indices of startItems. The
    // result must be checked by the caller, or a press that missed goes unnoticed.
    eng::Result<void> star(int k) { return a.click(*n, "Panel/Stars/Star" + std::to_string(k)); }
    UiTestApp a;
    NotifyRate* n = nullptr;
};

TEST(RateNotice, OpensWithNoStarAndBothButtonsAsleepAndBounces) {
    RateApp r(testing::freshFolder("data"));
    ASSERT_NE(r.n, nullptr);
    EXPECT_EQ(r.a.plays(SoundGame::Sound_Noti), 1u);
    EXPECT_EQ(records(), std::vector<std::string>{"rate_show"});
    EXPECT_FALSE(r.button("BtnNo")->interactable());
    EXPECT_FALSE(r.button("BtnRate")->interactable());
    EXPECT_EQ(r.lit(), std::vector<bool>(5, false));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.n->startItems[static_cast<std::size_t>(i)]->Point(), i + 1);
    keepPicture(r.a, "notify_rate");
    // Only the constructor's single frame has passed, so the container is still growing.
    EXPECT_LT(r.n->gContainer->localScale().x, 1.0f);

    // Rate and No do nothing yet.
    ASSERT_TRUE(r.a.click(*r.n, "Panel/BtnRate").ok());
    ASSERT_TRUE(r.a.click(*r.n, "Panel/BtnNo").ok());
    EXPECT_FALSE(r.n->IsHided());
    r.a.advance(1.0);
    EXPECT_NEAR(r.n->gContainer->localScale().x, 1.0f, 1e-4);
}

// Going from five stars down to two proves that the last press wins and that stars three to five
// go dark again, which pressing upwards would not show.
TEST(RateNotice, LaterStarDecidesAndLowRatingsOnlyRecord) {
    RateApp r(testing::freshFolder("data"));
    ASSERT_TRUE(r.star(5).ok());
    EXPECT_TRUE(r.button("BtnNo")->interactable());
    EXPECT_TRUE(r.button("BtnRate")->interactable());
    ASSERT_TRUE(r.star(2).ok());
    EXPECT_EQ(r.lit(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(r.n->CurStartItem()->Point(), 2);
    EXPECT_EQ(r.a.plays(SoundGame::Sound_Button), 2u) << "one press, one click";
    r.a.tick();
    keepPicture(r.a, "notify_rate_two");

    ASSERT_TRUE(r.a.click(*r.n, "Panel/BtnRate").ok());
    EXPECT_TRUE(r.n->IsHided());
    // The number in the record is not the number of stars: two stars give rate_show_3, while four
    // and five both give rate_show_4 in the next test.
    EXPECT_EQ(records(), (std::vector<std::string>{"rate_show", "rate_show_3"}));
    EXPECT_FALSE(SDataManager::Instance()->IsDoneRatedApp());
    EXPECT_TRUE(r.a.device.urlOpener->opened().empty());
}

TEST(RateNotice, FourOrFiveStarsMarkTheAppRatedAndOpenTheStorePage) {
    // Four combinations in all. Each has its own app and data folder, so the rated mark set by one
    // cannot leak into the next.
    for (int stars : {4, 5})
        for (int opens : {1, 3}) {
            SCOPED_TRACE("stars " + std::to_string(stars) + ", opens " + std::to_string(opens));
            RateApp r(testing::freshFolder("data"));
            SDataManager::Instance()->SetOpenAppCount(opens);
            ASSERT_TRUE(r.star(stars).ok());
            ASSERT_TRUE(r.a.click(*r.n, "Panel/BtnRate").ok());
            EXPECT_TRUE(r.n->IsHided());
            EXPECT_EQ(records(), (std::vector<std::string>{"rate_show", "rate_show_4"}));
            EXPECT_TRUE(SDataManager::Instance()->IsDoneRatedApp());
            // No in-app review service yet: the store page, whatever the open count.
            ASSERT_EQ(r.a.device.urlOpener->opened().size(), 1u);
        }
}

// Three stars are chosen first, so this also shows that No drops a choice already made instead of
// recording it.
TEST(RateNotice, NoClosesWithoutRatingAndShowingAgainStartsFresh) {
    RateApp r(testing::freshFolder("data"));
    ASSERT_TRUE(r.star(3).ok());
    ASSERT_TRUE(r.a.click(*r.n, "Panel/BtnNo").ok());
    EXPECT_TRUE(r.n->IsHided());
    EXPECT_EQ(records(), std::vector<std::string>{"rate_show"});
    EXPECT_FALSE(SDataManager::Instance()->IsDoneRatedApp());

    // The notice object is reused, so r.n still points at the one on screen. The star chosen
    // before it hid must be cleared on showing, or Rate would start awake.
    r.a.ui().ShowNotify<NotifyRate>();
    EXPECT_EQ(r.n->CurStartItem(), nullptr);
    EXPECT_EQ(r.lit(), std::vector<bool>(5, false));
    EXPECT_FALSE(r.button("BtnRate")->interactable());
}

// --- countdown ---

TEST(CounterNotice, CountsThreeTwoOneStartThenHidesAndStartsTheMatch) {
    UiTestApp a(testing::freshFolder("data"));
    auto* n = a.ui().ShowNotify<NotifyCounter>();
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->counterStart.get(), nullptr);
    // Holding the counter by reference lets the test go on reading it after the notice hides.
    const CommonCounterStart& c = *n->counterStart;
    EXPECT_TRUE(c.object().activeInHierarchy());
    EXPECT_EQ(c.tmpCount->text(), "3");
    EXPECT_TRUE(a.hittable(*n, "")) << "presses stop at the notice while it counts";
    // Each number stays for one second: 3 at the start, 2 at 1 s, 1 at 2 s and Start at 3 s.
    a.advance(1.0);
    EXPECT_EQ(c.tmpCount->text(), "2");
    a.advance(2.0);
    EXPECT_EQ(c.tmpCount->text(), "Start");
    EXPECT_EQ(a.plays(SoundGame::Sound_Count), 3u);
    EXPECT_EQ(a.plays(SoundGame::Sound_Go), 1u);
    EXPECT_FALSE(n->IsHided());
    // The keep-awake flag stands in for the match having started. It must still be off here, or
    // the later check would prove nothing.
    EXPECT_FALSE(a.device.screenSleep->keepAwake());
    a.advance(0.25);
    EXPECT_TRUE(n->IsHided());
    EXPECT_FALSE(c.object().activeSelf());
    EXPECT_TRUE(a.device.screenSleep->keepAwake()) << "LevelManager.StartMatch ran";
}

TEST(CounterNotice, HiddenMidCountStopsAndNeverStartsTheMatch) {
    UiTestApp a(testing::freshFolder("data"));
    auto* n = a.ui().ShowNotify<NotifyCounter>();
    ASSERT_NE(n, nullptr);
    // Half-way through the number 2, with the count clearly unfinished.
    a.advance(1.5);
    a.ui().HideAllNotifys();
    EXPECT_FALSE(n->IsCounting());
    // This reaches 4.5 s after showing. An undisturbed count would have started the match by 3.25
    // s, so a count that merely ran on unseen would be caught.
    a.advance(3.0);
    EXPECT_FALSE(a.device.screenSleep->keepAwake());
}

}  // namespace
}  // namespace decider
