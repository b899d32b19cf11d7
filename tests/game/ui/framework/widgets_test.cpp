// The framework's widgets and helpers: toggles, press-scaling buttons, full-screen
// backgrounds, the camera's width fix, anchor presets, themed buttons and the number-in-text
// tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/framework/CameraFixWidth.h"
#include "game/ui/framework/FullScreenImage.h"
#include "game/ui/framework/RectTransformExtentions.h"
#include "game/ui/framework/SToggleButton.h"
#include "game/ui/framework/ThemeStyle.h"
#include "game/ui/framework/TweenTextExtension.h"
#include "game/ui/framework/UIScaleButton.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiTestApp;

// Puts the element in the notice container, so it belongs to the real canvas and can be drawn,
// measured and pressed. The default height of 160 is counted on by the anchor test, which changes
// the width alone.
eng::ui::RectTransform& element(UiTestApp& a, const std::string& name, eng::Vec2 size = {300, 160}) {
    eng::ui::RectTransform& rt = eng::ui::createElement(a.world(), name, a.ui().gNotifyContainer.get(), size);
    return rt;
}

TEST(Widgets, ToggleShowsExactlyOneLook) {
    UiTestApp a(testing::freshFolder("data"));
    eng::Object* root = a.world().createObject("Switch");
    eng::Object* on = a.world().createObject("On", root);
    eng::Object* off = a.world().createObject("Off", root);
    auto* t = root->addComponent<SToggleButton>();
    t->gEnable = on;
    t->gDisable = off;
    // Init and SwitchState bring both objects in line with the state, while SetIsEnable writes
    // only the state. That is why the off look is still active at the end, although the toggle was
    // just set to enabled.
    t->Init(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    t->SwitchState();
    EXPECT_FALSE(t->IsEnable());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    t->SetIsEnable(true);
    EXPECT_TRUE(off->activeSelf()) << "writing the state leaves the looks";
}

// A themed button dims while it cannot be pressed, from the moment it is switched, ticks or
// not, and lights again when switched back.
TEST(Widgets, ThemedButtonDimsWhileNotInteractable) {
    for (const bool startsOn : {true, false}) {
        SCOPED_TRACE(startsOn);
        UiTestApp a(testing::freshFolder("data"));
        eng::ui::RectTransform& rt = element(a, "Button");
        eng::Object& o = rt.object();
        // The object stays inactive while the button and panel are set up, so the starting state
        // and the shadow setting are already in place when it is activated.
        o.setActive(false);
        auto* b = o.addComponent<eng::ui::Button>();
        b->setInteractable(startsOn);
        o.addComponent<ThemePanel>()->shadow = false;
        o.setActive(true);
        const auto* group = o.getComponent<eng::ui::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        // Holds the alpha of the starting state, which is the dimmed one when startsOn is false.
        // The check for full alpha therefore picks whichever of the two readings was taken while
        // the button could be pressed.
        const float lit = group->alpha();
        b->setInteractable(!startsOn);
        // Read with no tick in between, so the dimming has to happen inside setInteractable itself
        // and not in a later update.
        const float switched = group->alpha();
        EXPECT_NE(lit, switched);
        EXPECT_FLOAT_EQ(startsOn ? lit : switched, 1.0f);
        a.advance(0.1);
        EXPECT_FLOAT_EQ(group->alpha(), switched) << "kept while nothing changes";
        b->setInteractable(startsOn);
        EXPECT_FLOAT_EQ(group->alpha(), lit);
    }
}

TEST(Widgets, ScaleButtonGrowsWhilePressedClicksAndStaysStillWhenAsleep) {
    struct Case {
        bool interactable;
        float from, to;
        float pressedScale;
        std::size_t clicks;
    };
    // The first case grows and clicks. The second cannot be pressed, so it keeps its scale of 1
    // and makes no sound. The third has equal ends, so nothing grows, but the press still sounds
    // once.
    for (const Case c : {Case{true, 1, 1.1f, 1.1f, 1}, Case{false, 1, 1.1f, 1, 0}, Case{true, 1, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.interactable) + " " + std::to_string(c.to));
        UiTestApp a(testing::freshFolder("data"));
        eng::ui::RectTransform& rt = element(a, "Press");
        rt.object().addComponent<eng::ui::Image>();
        auto* b = rt.object().addComponent<eng::ui::Button>();
        b->setInteractable(c.interactable);
        auto* s = rt.object().addComponent<UIScaleButton>();
        s->from = c.from;
        s->to = c.to;
        a.tick();
        ASSERT_TRUE(a.driver->press(UiTestApp::PathOf(rt)).ok());
        a.tick();
        EXPECT_FLOAT_EQ(rt.object().localScale().x, c.pressedScale);
        // Counted while the button is still held, so the sound must come from the press and not
        // from the release.
        EXPECT_EQ(a.plays(SoundGame::Sound_Button), c.clicks);
        a.driver->release();
        a.tick();
        EXPECT_FLOAT_EQ(rt.object().localScale().x, c.from);
    }
}

TEST(Widgets, FullScreenBackgroundIsLeftAloneAtTheReferenceShapeAndCoversATallerScreen) {
    for (eng::PixelSize screen : {eng::PixelSize{1080, 1920}, eng::PixelSize{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(screen.height));
        UiTestApp a(testing::freshFolder("data"), testing::UiBoot::Services, screen);
        eng::ui::RectTransform& rt = element(a, "Background", {1080, 1920});
        rt.object().addComponent<eng::ui::Image>();
        auto* f = rt.object().addComponent<FullScreenImage>();
        std::vector<eng::Vec2> told;
        // Subscribed before the first tick, so no size change can slip by unheard. At the
        // reference shape the list must stay empty; on the taller screen two ticks must bring
        // exactly one call, not one per tick.
        f->OnChangedSize().addListener([&](eng::Vec2 v) { told.push_back(v); });
        a.tick(2);
        const eng::Vec2 canvas = a.ui().uiCanvas->size();
        if (screen.height == 1920) {
            EXPECT_EQ(rt.sizeDelta(), eng::Vec2(1080, 1920));
            EXPECT_TRUE(told.empty());
        } else {
            // Covering means reaching both canvas sides while keeping the 1080 by 1920 shape, so
            // on a tall canvas the width must overshoot: a height of 2400 needs a width of 2400 *
            // 1080 / 1920 = 1350. Half a unit is allowed for rounding.
            EXPECT_GE(rt.size().x, canvas.x - 0.5f);
            EXPECT_GE(rt.size().y, canvas.y - 0.5f);
            EXPECT_NEAR(rt.size().x / rt.size().y, 1080.0f / 1920.0f, 1e-3) << "the reference shape";
            ASSERT_EQ(told.size(), 1u);
        }
    }
}

TEST(Widgets, APanelsShadowShowsThroughItWhereverThePanelIsSeeThrough) {
    // An opaque panel hides its shadow's middle (which is then not drawn at all); a faded
    // one, by its colour or by its group, must still show it.
    struct Case {
        const char* what;
        float fillAlpha, groupAlpha;
    };
    for (const Case c :
         {Case{"opaque", 1, 1}, Case{"faded colour", 0.5f, 1}, Case{"faded group", 1, 0.45f}}) {
        SCOPED_TRACE(c.what);
        UiTestApp a(testing::freshFolder("data"), testing::UiBoot::Services);
        // A light page under it, for a shadow to darken.
        element(a, "Page", {1080, 1920}).object().addComponent<eng::ui::Image>();
        eng::ui::RectTransform& rt = element(a, "Panel", {600, 400});
        rt.object().addComponent<eng::ui::CanvasGroup>()->setAlpha(c.groupAlpha);
        auto* panel = rt.object().addComponent<ThemePanel>();
        eng::ui::Image* fill = panel->Fill();
        ASSERT_TRUE(fill && panel->ShadowImage());
        const eng::Color colour = fill->color();
        // Only the alpha is replaced. The theme's own colour stays, so the cases differ in nothing
        // but how much shows through.
        fill->setColor({colour.r, colour.g, colour.b, c.fillAlpha});
        a.tick(2);
        // The canvas centre is used directly as a pixel position, which relies on the canvas and
        // the rendered picture having the same size.
        const eng::Vec2 centre = a.ui().uiCanvas->size() * 0.5f;
        const auto withShadow = a.render();
        // The two pictures differ only in whether the shadow is enabled, so a difference at the
        // centre pixel can come from nothing else.
        panel->ShadowImage()->setEnabled(false);
        const auto without = a.render();
        ASSERT_TRUE(withShadow && without);
        const eng::Rgba p = withShadow->at(static_cast<int>(centre.x), static_cast<int>(centre.y));
        const eng::Rgba q = without->at(static_cast<int>(centre.x), static_cast<int>(centre.y));
        if (c.fillAlpha == 1 && c.groupAlpha == 1)
            EXPECT_EQ(p, q) << "the panel covers its shadow";
        else
            EXPECT_LT(p.r + p.g + p.b, q.r + q.g + q.b) << "the shadow darkens what shows through";
    }
}

TEST(Widgets, CameraKeepsTheSixteenByNineWidthOnTallScreens) {
    // The size grows with the height once a screen is taller than 16:9: 9.6 * 2400 / 1920 = 12,
    // which keeps the half width at 12 * 1080 / 2400 = 5.4. The 1200 by 1600 screen would come to
    // 7.2 by the same rule, but the size does not drop below 9.6.
    for (auto [screen, size] :
         {std::pair{eng::PixelSize{1080, 2400}, 12.0f}, std::pair{eng::PixelSize{1080, 1920}, 9.6f},
          std::pair{eng::PixelSize{1200, 1600}, 9.6f}}) {
        UiTestApp a(testing::freshFolder("data"), testing::UiBoot::Services, screen);
        eng::Object* o = a.world().createObject("Camera");
        auto* cam = o->addComponent<eng::Camera>();
        o->addComponent<CameraFixWidth>();
        EXPECT_NEAR(cam->orthographicSize(), size, 1e-4) << screen.width << "x" << screen.height;
    }
}

TEST(Widgets, CameraAndBackgroundFollowAResizedWindow) {
    UiTestApp a(testing::freshFolder("data"), testing::UiBoot::Services, {1080, 1920});
    eng::Object* o = a.world().createObject("Camera");
    auto* cam = o->addComponent<eng::Camera>();
    o->addComponent<CameraFixWidth>();
    eng::ui::RectTransform& rt = element(a, "Background", {1080, 1920});
    rt.object().addComponent<eng::ui::Image>();
    rt.object().addComponent<FullScreenImage>();
    // Lets both components settle at the first window size, so what is checked later comes from
    // the resize and not from their start.
    a.tick(2);
    a.renderer->setScreenSize({1080, 2400});
    a.tick(2);
    EXPECT_NEAR(cam->orthographicSize(), 12.0f, 1e-4);
    EXPECT_GE(rt.size().y, a.ui().uiCanvas->size().y - 0.5f);
    a.renderer->setScreenSize({1920, 1080});
    a.tick(2);
    // Coming down from 12 to 9.6 shows that the size is worked out from the original value each
    // time, not from the last result.
    EXPECT_NEAR(cam->orthographicSize(), 9.6f, 1e-4);
    EXPECT_GE(rt.size().x, a.ui().uiCanvas->size().x - 0.5f) << "a landscape window is covered too";
}

TEST(Widgets, AnchorPresetsSetThePositionThenTheAnchors) {
    UiTestApp a(testing::freshFolder("data"));
    eng::ui::RectTransform& rt = element(a, "Anchored");
    // Uneven values that match none of the presets checked below, so it would show if
    // BottomStretch wrote any anchors.
    rt.setAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
    RectTransformExtentions::SetAnchor(rt, AnchorPresets::BottomStretch, 12, -7);
    EXPECT_EQ(rt.anchorMin(), eng::Vec2(0.2f, 0.3f)) << "BottomStretch leaves the anchors";
    EXPECT_EQ(rt.anchorMax(), eng::Vec2(0.4f, 0.5f));
    EXPECT_EQ(rt.anchoredPosition(), eng::Vec2(12, -7));
    struct Case {
        AnchorPresets preset;
        eng::Vec2 min, max;
    };
    for (const Case c : {Case{AnchorPresets::TopLeft, {0, 1}, {0, 1}},
                         Case{AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
                         Case{AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
                         Case{AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
                         Case{AnchorPresets::StretchAll, {0, 0}, {1, 1}}}) {
        RectTransformExtentions::SetAnchor(rt, c.preset, 0, 0);
        EXPECT_EQ(rt.anchorMin(), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(rt.anchorMax(), c.max) << static_cast<int>(c.preset);
    }
    // Brings the anchors back to a single point after StretchAll, since a stretched rectangle's
    // size would also depend on its parent. The expected size is then the new width with the
    // untouched height from element().
    RectTransformExtentions::SetAnchor(rt, AnchorPresets::MiddleCenter, 0, 0);
    RectTransformExtentions::SetSizeX(rt, 420);
    EXPECT_EQ(rt.size(), eng::Vec2(420, 160));
    RectTransformExtentions::SetPivot(rt, PivotPresets::BottomRight);
    EXPECT_EQ(rt.pivot(), eng::Vec2(1, 0));
}

TEST(Widgets, NumberTweensWriteEachValueOnceThroughTheConvertor) {
    UiTestApp a(testing::freshFolder("data"));
    auto* text = element(a, "Clock").object().addComponent<eng::ui::Text>();
    std::vector<std::string> seen;
    // Counts from 0 to 10 in ten seconds. The convertor pads values below ten, so 7 becomes "07'"
    // and 10 stays "10'", and it records each call so that repeats can be counted.
    TweenTextExtension::DOTextMeshInt(text, 0, 10, 10, [&](int v) {
        std::string s = (v < 10 ? "0" : "") + std::to_string(v) + "'";
        seen.push_back(s);
        return s;
    });
    // Runs slightly past the end, so the last value is surely written. The 11 expected calls are
    // the whole numbers 0 to 10, both ends included.
    a.advance(10.05);
    EXPECT_EQ(seen.front(), "00'");
    EXPECT_EQ(seen.back(), "10'");
    EXPECT_EQ(seen.size(), 11u) << "every whole value converted once, linear, not once a tick";
    EXPECT_EQ(text->text(), "10'");

    // Reuses the text after the first tween has ended, so the two do not write over each other.
    // With no convertor given, the end value must read "2.5", without trailing zeros.
    TweenTextExtension::DOTextFloat(text, 0, 2.5f, 1);
    a.advance(1.05);
    EXPECT_EQ(text->text(), "2.5");
}

}  // namespace
}  // namespace decider
