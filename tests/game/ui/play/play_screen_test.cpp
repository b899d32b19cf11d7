/*
 * Plays matches through the real interface and checks what the play screen and the options popup
 * show at each stage. Most cases follow one path: NewMatch puts the options up, KickOff taps play
 * and runs frames until the screen reports `started`, and only then can the pause and theme
 * buttons be used. Taps go by element path and let a frame pass, so checks see the state after the
 * interface has reacted. Looks are read from the toggles, while the scene, the clock and the
 * stored data show what a tap did beyond the screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"
#include "game/ads/SAdsManager.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/NotifyCounter.h"
#include "game/ui/screens/PopupPause.h"
#include "game/ui/screens/ScreenMenu.h"
#include "ui/play/PlayTestApp.h"

namespace decider {
namespace {

using testing::PlayTestApp;

// An element under a hidden parent counts as hidden, and so does a path that is not found. A false
// result alone therefore does not prove the element exists; the same paths are expected to be
// active elsewhere.
bool Active(PlayTestApp& t, std::string_view path) {
    eng::Object* o = t.a.find(*t.play(), path);
    return o && o->activeInHierarchy();
}

// Runs the countdown to the kick-off.
::testing::AssertionResult RunCountdown(PlayTestApp& t) {
    // Stops at the kick-off or after 600 frames, so a stuck countdown becomes a failure with a
    // message, not a hang.
    for (int i = 0; i < 10 * 60 && !t.play()->started; ++i) t.a.tick();
    if (!t.play()->started) return ::testing::AssertionFailure() << "the countdown never ended";
    return ::testing::AssertionSuccess();
}

// Presses play, then runs the countdown.
::testing::AssertionResult KickOff(PlayTestApp& t) {
    // A tap that failed is passed on with its own message; otherwise the countdown would run out
    // and blame the wrong step.
    if (auto r = t.Tap(t.options(), "Panel/BtnPlay"); !r) return r;
    return RunCountdown(t);
}

float TimeScale(PlayTestApp& t) {
    return t.a.world().clock().timeScale();
}

TEST(PlayScreen, PlayRunsTheCountdownAndOnlyThenShowsTheButtons) {
    PlayTestApp t("data");
    t.NewMatch();
    ASSERT_NE(t.play(), nullptr);
    ASSERT_NE(t.options(), nullptr);
    EXPECT_FALSE(t.options()->IsHided());
    EXPECT_FALSE(Active(t, "Buttons/BtnPause")) << "hidden while the options are up";
    EXPECT_FALSE(Active(t, "Buttons/BtnTheme"));

    ASSERT_TRUE(t.Tap(t.options(), "Panel/BtnPlay"));
    EXPECT_TRUE(t.options()->IsHided());
    auto* counter = t.a.ui().GetExistNotify<NotifyCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->IsHided()) << "the countdown runs";
    EXPECT_FALSE(t.play()->started);
    EXPECT_FALSE(Active(t, "Buttons/BtnPause")) << "still hidden during the countdown";

    ASSERT_TRUE(RunCountdown(t));
    EXPECT_TRUE(counter->IsHided());
    EXPECT_TRUE(Active(t, "Buttons/BtnPause"));
    EXPECT_TRUE(Active(t, "Buttons/BtnTheme")) << "the circle arena offers the switch";
    // The two toggles run opposite ways: the pause button's is on by day, the theme switch's is on
    // by night.
    EXPECT_TRUE(t.play()->tgPause->IsEnable()) << "day look";
    EXPECT_FALSE(t.play()->tgTheme->IsEnable()) << "day: the switch's off look";
    EXPECT_TRUE(Active(t, "Buttons/BtnTheme/Off"));
    EXPECT_FALSE(Active(t, "Buttons/BtnTheme/On"));

    // No frame passes after this call, so the buttons must be hidden by the time it returns.
    t.play()->EndMatch();
    EXPECT_FALSE(Active(t, "Buttons/BtnPause"));
    EXPECT_FALSE(Active(t, "Buttons/BtnTheme"));
}

TEST(PlayScreen, ThemeSwitchCancelResumesAndOkReplaysInTheOtherTheme) {
    PlayTestApp t("data");
    t.NewMatch();
    ASSERT_TRUE(KickOff(t));
    // Kept to show that Cancel leaves the very same scene object in place, not a rebuilt one.
    BaseScene* dayScene = SceneController::Instance()->CurScene();

    ASSERT_TRUE(t.Tap(t.play(), "Buttons/BtnTheme"));
    EXPECT_EQ(TimeScale(t), 0.0f) << "the match freezes while asked";
    auto* ask = t.a.ui().GetExistNotify<NotifyCommon2Button>();
    ASSERT_NE(ask, nullptr);
    ASSERT_FALSE(ask->IsHided());
    EXPECT_EQ(t.TextAt(*ask, "Panel/Message"), "Do you want to switch to Dark mode?");
    EXPECT_EQ(t.TextAt(*ask, "Panel/BtnOke/Label"), "Ok");
    EXPECT_EQ(t.TextAt(*ask, "Panel/BtnCancel/Label"), "Cancel");

    ASSERT_TRUE(t.Tap(ask, "Panel/BtnCancel"));
    EXPECT_TRUE(ask->IsHided());
    EXPECT_EQ(TimeScale(t), 1.0f) << "resumed where it stood";
    EXPECT_EQ(SceneController::Instance()->CurScene(), dayScene);
    EXPECT_TRUE(t.play()->started);
    EXPECT_FALSE(t.user().IsNightMode);

    ASSERT_TRUE(t.Tap(t.play(), "Buttons/BtnTheme"));
    // The second question comes up in the same dialog object, so the pointer fetched for the first
    // is still used.
    ASSERT_TRUE(t.Tap(ask, "Panel/BtnOke"));
    EXPECT_TRUE(t.user().IsNightMode);
    // Read back from the store: the flag in memory alone would look right even if it had never
    // been written.
    EXPECT_TRUE(t.stored().IsNightMode) << "saved before the new match";
    EXPECT_EQ(TimeScale(t), 1.0f);
    EXPECT_NE(dynamic_cast<SceneCircleNight*>(SceneController::Instance()->CurScene()), nullptr);
    EXPECT_TRUE(ask->IsHided());
    EXPECT_FALSE(t.options()->IsHided()) << "a new match is set up";
    EXPECT_FALSE(t.play()->started);
    EXPECT_FALSE(Active(t, "Buttons/BtnTheme"));

    // Ok has set up a new match with its buttons hidden, so the night look can only be read after
    // another countdown.
    ASSERT_TRUE(KickOff(t));
    EXPECT_TRUE(t.play()->tgTheme->IsEnable()) << "night: the switch's on look";
    EXPECT_TRUE(Active(t, "Buttons/BtnTheme/On"));
    EXPECT_FALSE(t.play()->tgPause->IsEnable()) << "the pause button's night look";
    ASSERT_TRUE(t.Tap(t.play(), "Buttons/BtnTheme"));
    EXPECT_EQ(t.TextAt(*ask, "Panel/Message"), "Do you want to switch to Light mode?");
}

TEST(PlayScreen, WithoutTheThemeParameterThereIsNoSwitchAndPauseKeepsItsOnLook) {
    PlayTestApp t("data");
    // Night mode is what gives the cases their force. By day the pause button shows its on look
    // anyway; at night it does so only because no theme was asked for.
    t.user().IsNightMode = true;
    struct Case {
        const char* name;
        BusValue parameter;
    };
    // In turn: a record by value, a shared record with its defaults, nothing at all, and a value
    // of the wrong type. Each must count as "no theme" without failing.
    const Case cases[] = {
        {"another arena", ParameterScreenPlay{}},
        {"shared record", std::make_shared<ParameterScreenPlay>()},
        {"no parameter", BusValue{}},
        {"not a parameter", BusValue{7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPlay* play = t.a.ui().ShowScreen<ScreenPlay>(c.parameter, true);
        ASSERT_NE(play, nullptr);
        // Called directly because only the screen is shown here; no match was set up whose
        // countdown could lead to it.
        play->StartMatch();
        EXPECT_TRUE(Active(t, "Buttons/BtnPause"));
        EXPECT_FALSE(Active(t, "Buttons/BtnTheme"));
        EXPECT_TRUE(play->tgPause->IsEnable());
    }
    // The counterpart under the same night mode: with IsTheme set, the switch appears and the
    // pause button takes its night look.
    auto lit = std::make_shared<ParameterScreenPlay>();
    lit->IsTheme = true;
    t.a.ui().ShowScreen<ScreenPlay>(lit, true)->StartMatch();
    EXPECT_TRUE(Active(t, "Buttons/BtnTheme"));
    EXPECT_FALSE(t.play()->tgPause->IsEnable());
}

TEST(PlayScreen, PauseFreezesTheMatchAndOpensThePausePopup) {
    PlayTestApp t("data");
    t.NewMatch();
    ASSERT_TRUE(KickOff(t));
    ASSERT_TRUE(t.Tap(t.play(), "Buttons/BtnPause"));
    EXPECT_EQ(TimeScale(t), 0.0f);
    auto* pause = t.a.ui().GetExistPopup<PopupPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->IsHided());
}

TEST(MatchOptions, HomeLeavesForTheMenu) {
    PlayTestApp t("data");
    t.NewMatch();
    ASSERT_TRUE(t.Tap(t.options(), "Panel/BtnHome"));
    // Going home must drop the arena as well as show the menu, hence no current scene.
    EXPECT_EQ(SceneController::Instance()->CurScene(), nullptr);
    ASSERT_NE(t.a.ui().CurScreen(), nullptr);
    EXPECT_STREQ(t.a.ui().CurScreen()->ClassName(), "ScreenMenu");
}

TEST(MatchOptions, ParticipantsShowTheirNameAndIconOrTheNoneIcon) {
    struct Case {
        const char* name;
        ParticipantType type;
        int id;
        bool lostPicture;  // a custom entry whose photo did not load
        bool expectNone;
    };
    const Case cases[] = {
        {"a flag", ParticipantType::Country, 1017, false, false},
        {"an id in no catalogue", ParticipantType::Country, 987654, false, true},
        {"a custom entry without its photo", ParticipantType::Custom, 51001, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name serves as the folder, so no case sees data left by another.
        PlayTestApp t(c.name);
        if (c.lostPicture) {
            auto item = std::make_shared<ListDefaultItem>();
            item->Id = c.id;
            item->Name = "Player 51001";
            // The sprite is there but has no texture, so testing the pointer for null would not
            // reveal the lost picture.
            item->sprIcon = std::make_shared<eng::Sprite>();
            DataManager::Instance()->UserListDefaultSO()->Items->push_back(item);
        }
        // A reference into the user's own data. It is changed before NewMatch so that the popup is
        // filled from it; slot 0 is left alone to show that its neighbour is not affected.
        ParticipantItemModel& p = t.user().Participants[1];
        p.Type = c.type;
        p.Id = c.id;
        p.Name = "Team Blue";
        t.NewMatch();
        ParticipantInfo* view = t.options()->participants[1].get();
        ASSERT_NE(view, nullptr);
        // The name comes from the participant, not the catalogue: it stays "Team Blue" for an id
        // no catalogue knows and for the entry called "Player 51001".
        EXPECT_EQ(t.TextAt(*t.options(), "Panel/Teams/Slot1/Name"), "Team Blue");
        EXPECT_EQ(view->Data().Id, c.id);
        const eng::Sprite* shown = view->imgIcon->sprite();
        ASSERT_NE(shown, nullptr);
        const SpriteRef none = t.config().sprNoneIcon;
        ASSERT_NE(none, nullptr);
        // One comparison covers both outcomes: a flag must differ from the none icon and the other
        // two must match it. Textures are compared, since the view may hold a sprite object of its
        // own.
        EXPECT_EQ(shown->texture == none->texture, c.expectNone);
        EXPECT_EQ(t.TextAt(*t.options(), "Panel/Teams/Slot0/Name"), "Brazil") << "slot 0 as stored";
    }
}

TEST(PlayLook, EveryButtonIsATouchTarget) {
    PlayTestApp t("data");
    t.NewMatch();
    // Opens the time editor, which the loop below needs as its third element.
    ASSERT_TRUE(t.Tap(t.options(), "Panel/Time/BtnChange"));
    t.play()->StartMatch();
    t.a.tick();
    int buttons = 0;
    for (const BaseUIElement* e :
         std::initializer_list<const BaseUIElement*>{t.play(), t.options(), t.editor()}) {
        ASSERT_NE(e, nullptr);
        std::vector<eng::ui::Button*> found;
        e->object().getComponentsInChildren<eng::ui::Button>(found, true);
        for (const eng::ui::Button* b : found) {
            ++buttons;
            const auto* rt = eng::ui::RectTransform::of(b->object());
            ASSERT_NE(rt, nullptr);
            const eng::Vec2 size = rt->size();
            // The shorter side decides, so a wide but flat button fails too; the path in the
            // message names it.
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << testing::UiTestApp::PathOf(*b);
        }
    }
    // 2 + 5 + 4 over the three elements. The exact count keeps the size check from passing on
    // buttons it never found, and it has to change when a button is added or removed.
    EXPECT_EQ(buttons, 11) << "pause, theme; two edits, change, home, play; minus, plus, OK, Cancel";
}

}  // namespace
}  // namespace decider
