/*
 * Drives the match-time editor by taps on the options popup and compares four things: the number
 * shown, the time in memory, the time in the store and the analytics records. A match is set up
 * first, because the button that opens the editor sits on the options popup. Steps change only the
 * editor's own number; OK hands it on to the user data, the store and the popup's text, and Cancel
 * drops it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/analytics/AnalyticManager.h"
#include "ui/play/PlayTestApp.h"

namespace decider {
namespace {

using testing::PlayTestApp;

// Compares whole names, so a search for time_5 is not satisfied by time_55.
bool Recorded(const std::string& name) {
    const auto& r = AnalyticManager::Instance()->Records();
    return std::find(r.begin(), r.end(), name) != r.end();
}

// Searching backwards from position 0 can match only at the start of the string, so this counts
// names by prefix.
int TimeRecords() {
    const auto& r = AnalyticManager::Instance()->Records();
    return static_cast<int>(
        std::count_if(r.begin(), r.end(), [](const std::string& s) { return s.rfind("time_", 0) == 0; }));
}

// Packaged bounds: 15' to 120' in steps of 5.
TEST(TimeEditor, StepsStayWithinTheBoundsAndOkStoresWhatIsShown) {
    struct Case {
        const char* name;
        int stored;
        const char* presses;  // '+' and '-' in order
        int shown;
        bool minusOn, plusOn;
    };
    // With a step of 5, 117 could only go to 122, past 120, so plus is already off and there is no
    // shortened step to 120. The row with -40 clamps to 15 first, and one plus then gives 20.
    const Case cases[] = {
        {"two steps up", 45, "++", 55, true, true},
        {"down onto the minimum, then a press on the disabled minus", 20, "--", 15, false, true},
        {"one step short of the maximum disables plus", 117, "", 117, true, false},
        {"a press on that disabled plus changes nothing", 117, "+", 117, true, false},
        {"up to exactly the maximum", 110, "++", 120, true, false},
        {"a stored time above the maximum shows clamped", 200, "", 120, true, false},
        {"a stored time below the minimum shows clamped", 3, "", 15, false, true},
        {"a damaged negative time shows clamped", -40, "+", 20, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTestApp t(c.name);
        // Set and saved before the match is made, so the popup and the editor both start from this
        // value, even one outside the bounds.
        t.user().Time = c.stored;
        DataManager::Instance()->SaveUserData();
        t.NewMatch();
        // The popup shows the time the match will play: the stored one within the bounds.
        EXPECT_EQ(t.TextAt(*t.options(), "Panel/Time/Value"),
                  std::to_string(std::clamp(c.stored, 15, 120)) + "'");
        ASSERT_TRUE(t.Tap(t.options(), "Panel/Time/BtnChange"));
        NotifyOptionTime* editor = t.editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(editor->IsHided());
        // A tap on a disabled button still counts as a successful tap here; only the number shows
        // that it did nothing. From 20, the first minus gives 15 and the second leaves 15.
        for (const char* p = c.presses; *p; ++p)
            ASSERT_TRUE(t.Tap(editor, *p == '+' ? "Panel/BtnPlus" : "Panel/BtnMinus"));
        EXPECT_EQ(t.TextAt(*editor, "Panel/Number"), std::to_string(c.shown));
        EXPECT_EQ(t.Interactable(*editor, "Panel/BtnMinus"), c.minusOn);
        EXPECT_EQ(t.Interactable(*editor, "Panel/BtnPlus"), c.plusOn);

        ASSERT_TRUE(t.Tap(editor, "Panel/BtnOke"));
        EXPECT_TRUE(editor->IsHided());
        EXPECT_EQ(t.user().Time, c.shown);
        EXPECT_EQ(t.stored().Time, c.shown) << "saved at once";
        EXPECT_EQ(t.TextAt(*t.options(), "Panel/Time/Value"), std::to_string(c.shown) + "'");
        // Clamping alone counts as a change: a stored 200 confirmed without a press records
        // time_120, while 117 left as it is records nothing.
        EXPECT_EQ(Recorded("time_" + std::to_string(c.shown)), c.shown != c.stored);
    }
}

TEST(TimeEditor, OkWithTheValueUnchangedSavesAndRecordsNothing) {
    PlayTestApp t("data");
    t.NewMatch();
    // An unsaved change in memory: it reaches the store only if something saves.
    t.user().Participants[0].Name = "Unsaved";
    ASSERT_TRUE(t.Tap(t.options(), "Panel/Time/BtnChange"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnPlus"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnMinus"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnOke"));
    EXPECT_EQ(t.user().Time, 45);
    // Any save would have carried the new name into the store, so the old name there proves that
    // OK did not save.
    EXPECT_NE(t.stored().Participants[0].Name, "Unsaved");
    EXPECT_EQ(TimeRecords(), 0);
}

TEST(TimeEditor, CancelKeepsTheTimeAndALaterOpeningNeverCallsTheEarlierHandler) {
    PlayTestApp t("data");
    t.NewMatch();
    ASSERT_TRUE(t.Tap(t.options(), "Panel/Time/BtnChange"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnPlus"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnCancel"));
    EXPECT_TRUE(t.editor()->IsHided());
    EXPECT_EQ(t.user().Time, 45);
    EXPECT_EQ(t.stored().Time, 45);
    EXPECT_EQ(t.TextAt(*t.options(), "Panel/Time/Value"), "45'");

    // Opened by someone else, with no handler of its own: OK reaches nobody.
    t.a.ui().ShowNotify<NotifyOptionTime>();
    // A cancelled step that survived would show 50 here.
    EXPECT_EQ(t.TextAt(*t.editor(), "Panel/Number"), "45") << "every opening starts from the stored time";
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnPlus"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnOke"));
    // A handler left over from the cancelled opening would have written 50.
    EXPECT_EQ(t.user().Time, 45);
    EXPECT_EQ(TimeRecords(), 0);

    // The popup's own next opening works as usual.
    ASSERT_TRUE(t.Tap(t.options(), "Panel/Time/BtnChange"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnMinus"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnOke"));
    EXPECT_EQ(t.user().Time, 40);
    // Only this last OK is counted, neither the cancelled opening nor the one without a handler.
    EXPECT_EQ(TimeRecords(), 1);
}

TEST(TimeEditor, AStepThatIsNotPositiveStepsByOne) {
    PlayTestApp t("data");
    t.config().TimeDelta = 0;
    t.NewMatch();
    ASSERT_TRUE(t.Tap(t.options(), "Panel/Time/BtnChange"));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnPlus"));
    // 45 plus the fallback step of 1; a step of 0 taken as it stands would leave 45.
    EXPECT_EQ(t.TextAt(*t.editor(), "Panel/Number"), "46");
    EXPECT_EQ(t.editor()->ChangeStep(), 1);
}

}  // namespace
}  // namespace decider
