// Escape, the desktop's Back, pressed as a user would (through the input driver) over every
// element that has a way out, and over those that must ignore it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/render/render.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/NotifyCounter.h"
#include "game/ui/screens/NotifyOptionTime.h"
#include "game/ui/screens/NotifyRate.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupMusic.h"
#include "game/ui/screens/PopupPause.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenPlay.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

// The tick lets the frame handle the key, so callers can look at the result at once.
void PressBack(ScreensTestApp& t) {
    t.a.driver->input().pressBack();
    t.a.tick();
}

// False for a popup that does not exist as well as for one kept but hidden, so callers need not
// know whether closing releases it.
template <class T>
bool PopupUp(ScreensTestApp& t) {
    T* p = t.a.ui().GetExistPopup<T>();
    return p && !p->IsHided();
}
template <class T>
bool NoticeUp(ScreensTestApp& t) {
    T* n = t.a.ui().GetExistNotify<T>();
    return n && !n->IsHided();
}
// 0 while the match is paused, 1 while it runs.
float TimeScale(ScreensTestApp& t) {
    return t.a.world().clock().timeScale();
}
// The theme confirmation uses the same two-button notice, so its being up is not enough; the
// message tells which question is asked.
bool QuitAsked(ScreensTestApp& t) {
    auto* n = t.a.ui().GetExistNotify<NotifyCommon2Button>();
    return n && !n->IsHided() && n->Data() && n->Data()->Message == ScreenMenu::kQuitQuestion;
}

// Ends with the options popup up over the play screen and the match not yet started.
void ToOptions(ScreensTestApp& t) {
    t.ToMenu();
    EXPECT_TRUE(t.Tap(t.menu(), "Wrapper/Modes/Mode1"));
}
void ToSettings(ScreensTestApp& t) {
    t.ToMenu();
    EXPECT_TRUE(t.Tap(t.menu(), "Wrapper/Header/BtnSetting"));
}

// One row of the suite. The name also goes into the app's folder name and the generated test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BackCase {
    const char* name;
    // An ASSERT that fails inside setup leaves only the lambda; the test body still presses Back
    // and runs the expectations.
    std::function<void(ScreensTestApp&)> setup;
    std::function<void(ScreensTestApp&)> expect;  // after one Back
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKey : public ::testing::TestWithParam<BackCase> {};

// Each row gets an app of its own, and exactly one Back comes between setup and expectations. A
// row that needs an earlier press makes it in its setup.
TEST_P(BackKey, DoesWhatTheElementsOwnWayOutDoes) {
    ScreensTestApp t(std::string("back-") + GetParam().name);
    GetParam().setup(t);
    PressBack(t);
    GetParam().expect(t);
}

// In some rows Back takes the element's own way out, in others it must change nothing. Many rows
// also look at what lies behind, because one press must not be handled twice.
const BackCase kCases[] = {
    {"MenuAsksToQuit", [](ScreensTestApp& t) { t.ToMenu(); },
     [](ScreensTestApp& t) {
         EXPECT_TRUE(QuitAsked(t));
         EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
     }},
    {"SettingsClose", ToSettings,
     [](ScreensTestApp& t) {
         EXPECT_EQ(t.a.ui().GetExistPopup<PopupSetting>(), nullptr) << "closed and released";
         EXPECT_FALSE(QuitAsked(t)) << "the menu behind does not see it";
     }},
    {"MusicCloses",
     [](ScreensTestApp& t) {
         ToSettings(t);
         EXPECT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupSetting>(), "Panel/BtnMusic"));
     },
     [](ScreensTestApp& t) {
         EXPECT_EQ(t.a.ui().GetExistPopup<PopupMusic>(), nullptr);
         EXPECT_FALSE(QuitAsked(t));
     }},
    {"OptionsGoHome", ToOptions, [](ScreensTestApp& t) { EXPECT_STREQ(t.CurScreen(), "ScreenMenu"); }},
    {"TimeEditorCancels",
     [](ScreensTestApp& t) {
         ToOptions(t);
         EXPECT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupOption>(), "Panel/Time/BtnChange"));
         ASSERT_TRUE(NoticeUp<NotifyOptionTime>(t));
         // Replaces the popup's handler, so if Back took the OK path and called it, the test would
         // fail on the spot.
         t.a.ui().GetExistNotify<NotifyOptionTime>()->OnListenChange = [](int) { ADD_FAILURE() << "not OK"; };
     },
     [](ScreensTestApp& t) {
         EXPECT_FALSE(NoticeUp<NotifyOptionTime>(t));
         EXPECT_TRUE(PopupUp<PopupOption>(t)) << "the options stay";
     }},
    {"CountdownIgnoresIt",
     [](ScreensTestApp& t) {
         ToOptions(t);
         EXPECT_TRUE(t.Tap(t.a.ui().GetExistPopup<PopupOption>(), "Panel/BtnPlay"));
         // One second in, the countdown is still running; it is over within the 4.5 seconds that
         // ToMatch allows.
         t.a.advance(1.0);
     },
     [](ScreensTestApp& t) {
         ASSERT_TRUE(NoticeUp<NotifyCounter>(t));
         EXPECT_TRUE(t.a.ui().GetExistNotify<NotifyCounter>()->IsCounting());
         EXPECT_FALSE(PopupUp<PopupPause>(t));
         EXPECT_STREQ(t.CurScreen(), "ScreenPlay");
         // About four seconds since play was tapped, enough for the countdown to end if Back did
         // not stop or restart it.
         t.a.advance(3.0);
         EXPECT_TRUE(t.a.ui().GetExistScreen<ScreenPlay>()->started) << "the match still starts";
     }},
    {"MatchPauses", [](ScreensTestApp& t) { t.ToMatch(); },
     [](ScreensTestApp& t) {
         EXPECT_TRUE(PopupUp<PopupPause>(t));
         EXPECT_EQ(TimeScale(t), 0.0f);
     }},
    {"PauseResumes",
     [](ScreensTestApp& t) {
         t.ToMatch();
         // This press opens the pause popup; the one from the test body is the second and must
         // close it.
         PressBack(t);
         ASSERT_TRUE(PopupUp<PopupPause>(t));
     },
     [](ScreensTestApp& t) {
         EXPECT_FALSE(PopupUp<PopupPause>(t));
         EXPECT_EQ(TimeScale(t), 1.0f);
         EXPECT_TRUE(t.a.ui().GetExistScreen<ScreenPlay>()->started);
     }},
    {"ThemeConfirmationCancels",
     [](ScreensTestApp& t) {
         t.ToMatch();
         EXPECT_TRUE(t.Tap(t.a.ui().GetExistScreen<ScreenPlay>(), "Buttons/BtnTheme"));
         // Makes sure that the confirmation really stopped the clock; otherwise finding it at 1
         // afterwards would prove nothing.
         ASSERT_EQ(TimeScale(t), 0.0f);
     },
     [](ScreensTestApp& t) {
         EXPECT_FALSE(NoticeUp<NotifyCommon2Button>(t));
         EXPECT_EQ(TimeScale(t), 1.0f) << "Cancel resumes the match";
         EXPECT_FALSE(PopupUp<PopupPause>(t)) << "the play screen behind does not see it";
     }},
    {"ResultGoesHome",
     [](ScreensTestApp& t) {
         t.ToMatch();
         // Ends the match directly instead of playing it out, which brings up the result popup.
         t.level().EndMatch();
         t.a.tick();
         ASSERT_TRUE(PopupUp<PopupComplete>(t));
     },
     [](ScreensTestApp& t) {
         EXPECT_STREQ(t.CurScreen(), "ScreenMenu");
         EXPECT_FALSE(PopupUp<PopupComplete>(t));
     }},
    {"ToastPassesItOn",
     [](ScreensTestApp& t) {
         ToSettings(t);
         t.a.ui().ShowToastMessage("Link copied");
     },
     [](ScreensTestApp& t) {
         EXPECT_EQ(t.a.ui().GetExistPopup<PopupSetting>(), nullptr) << "the popup under the toast closes";
         // The toast neither takes the key nor is closed by it, so the same press reaches the
         // settings popup below.
         EXPECT_TRUE(NoticeUp<NotifyToast>(t)) << "the toast runs on";
     }},
    {"RatingIgnoresItBeforeAStar",
     [](ScreensTestApp& t) {
         ToOptions(t);
         t.a.ui().ShowNotify<NotifyRate>();
     },
     [](ScreensTestApp& t) {
         EXPECT_TRUE(NoticeUp<NotifyRate>(t));
         EXPECT_TRUE(PopupUp<PopupOption>(t)) << "the options behind do not see it";
     }},
    {"RatingSaysNoAfterAStar",
     [](ScreensTestApp& t) {
         ToOptions(t);
         auto* rate = t.a.ui().ShowNotify<NotifyRate>();
         // Choosing a star is the only difference from the row before, so it is what gives Back a
         // way out here.
         EXPECT_TRUE(t.Tap(rate, "Panel/Stars/Star2"));
     },
     [](ScreensTestApp& t) {
         EXPECT_FALSE(NoticeUp<NotifyRate>(t));
         EXPECT_TRUE(PopupUp<PopupOption>(t));
     }},
    {"DeclaredIgnoreKeepsIt",
     [](ScreensTestApp& t) {
         ToSettings(t);
         // The row SettingsClose shows that Back normally closes this popup, so the flag alone
         // accounts for its staying up.
         t.a.ui().GetExistPopup<PopupSetting>()->IgnoreBack = true;
     },
     [](ScreensTestApp& t) {
         EXPECT_TRUE(PopupUp<PopupSetting>(t));
         EXPECT_FALSE(QuitAsked(t));
     }},
};

// The suffix comes from the row's name instead of its index, so a failure names the element.
INSTANTIATE_TEST_SUITE_P(Elements, BackKey, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackKeyQuit, CancelStaysAndOkClosesTheWindow) {
    ScreensTestApp t;
    t.ToMenu();
    eng::Renderer& renderer = *t.a.renderer;
    PressBack(t);
    ASSERT_TRUE(QuitAsked(t));
    PressBack(t);  // Back on the question is its Cancel
    EXPECT_FALSE(QuitAsked(t));
    EXPECT_FALSE(renderer.closeRequested());
    EXPECT_STREQ(t.CurScreen(), "ScreenMenu");

    // The question must come up again after it was cancelled; the tap on its OK would fail
    // otherwise.
    PressBack(t);
    ASSERT_TRUE(t.Tap(t.a.ui().GetExistNotify<NotifyCommon2Button>(), "Panel/BtnOke"));
    EXPECT_TRUE(renderer.closeRequested());
}

TEST(BackKeyQuit, RepeatsAndReleasesDoNothing) {
    ScreensTestApp t;
    t.ToMenu();
    eng::InputSystem& input = t.a.world().systemOrAdd<eng::InputSystem>();
    // A repeat and a release go straight to the input system with no first press before them, so
    // if the question came up, one of these two would have raised it.
    input.key(SDLK_ESCAPE, true, true);
    input.key(SDLK_ESCAPE, false);
    t.a.tick();
    EXPECT_FALSE(QuitAsked(t));
}

}  // namespace
}  // namespace decider
