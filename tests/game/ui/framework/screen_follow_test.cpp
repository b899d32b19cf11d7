// The arena camera and full-screen backgrounds sit out of the tick list until something they
// fit to changes. Each change that must wake them is applied to a settled app, and the result
// is compared with a camera or background made fresh in that state (which fits at once, as
// the per-tick code did after every change).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "game/ui/framework/CameraFixWidth.h"
#include "game/ui/framework/FullScreenImage.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiTestApp;

// A 9:20 screen, taller in shape than the 9:16 of the 1080 x 1920 background below.
constexpr eng::PixelSize kStart{1080, 2400};

// follower is the component under test, a CameraFixWidth or a FullScreenImage. Only the rows that
// switch it or its object off, and the one that gives it a new parent, make use of it.
struct Change {
    const char* what;
    std::function<void(UiTestApp&, eng::Component& follower)> apply;
};

// Dereferenced without a check, so the canvas object must carry a CanvasScaler.
eng::ui::CanvasScaler& scalerOf(UiTestApp& a) {
    return *a.ui().uiCanvas->object().getComponent<eng::ui::CanvasScaler>();
}

// Every row starts from the settled app at kStart, with no strip reserved.
const Change kChanges[] = {
    {"a taller screen",
     [](UiTestApp& a, eng::Component&) {
         a.renderer->setScreenSize({1080, 2520});
     }},
    {"a landscape window",
     [](UiTestApp& a, eng::Component&) {
         a.renderer->setScreenSize({1920, 1080});
     }},
    {"back to the reference shape",
     [](UiTestApp& a, eng::Component&) {
         // Half of 1080 x 1920 each way, so the same 9:16 as the background's own size.
         a.renderer->setScreenSize({540, 960});
     }},
    {"a strip reserved at the bottom", [](UiTestApp& a, eng::Component&) { a.ui().SetReserved(150, 0); }},
    {"a strip reserved at the top, then resized",
     [](UiTestApp& a, eng::Component&) {
         a.ui().SetReserved(0, 150);
         // Lets the follower settle on the strip first, so that the resize has to wake it a second
         // time.
         a.tick();
         // The same 9:20 as kStart, so the size changes while the shape does not.
         a.renderer->setScreenSize({720, 1600});
     }},
    {"the strip given back",
     [](UiTestApp& a, eng::Component&) {
         a.ui().SetReserved(150, 0);
         // Time to fit to the strip; without it the two calls would cancel out before any tick.
         a.tick(2);
         a.ui().SetReserved(0, 0);
     }},
    {"switched off during a resize, then on",
     [](UiTestApp& a, eng::Component& follower) {
         follower.setEnabled(false);
         a.renderer->setScreenSize({960, 1280});
         // These ticks pass while the follower is off, so switching it on must make it notice a
         // resize it took no part in.
         a.tick(2);
         follower.setEnabled(true);
     }},
    {"its object off while a strip is reserved, then on",
     [](UiTestApp& a, eng::Component& follower) {
         follower.object().setActive(false);
         a.ui().SetReserved(150, 0);
         a.tick(2);
         follower.object().setActive(true);
     }},
    {"the canvas's reference changed under a strip",
     [](UiTestApp& a, eng::Component&) {
         a.ui().SetReserved(150, 0);
         a.tick();
         // The screen keeps its size here, so the wake has to come from the canvas itself.
         scalerOf(a).setReferenceResolution({1080, 2400});
     }},
};

// Makes both the settled camera and the fresh one, from the same position, so that a difference
// between them comes from the fit alone.
eng::Object& camera(UiTestApp& a, const std::string& name) {
    eng::Object* o = a.world().createObject(name);
    o->setLocalPosition({0.5f, 1.5f, -10});
    o->addComponent<eng::Camera>();
    o->addComponent<CameraFixWidth>();
    return *o;
}

TEST(ScreenFollow, TheArenaCameraFitsAgainAfterEachChangeAsAFreshOneWould) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        // A new app for each row, since the changes leave the screen, the strip or the canvas
        // altered.
        UiTestApp a(testing::freshFolder("data"), testing::UiBoot::Services, kStart);
        eng::Object& o = camera(a, "Camera");
        auto* fix = o.getComponent<CameraFixWidth>();
        a.tick(2);
        EXPECT_FALSE(fix->ticking()) << "settled";
        c.apply(a, *fix);
        a.tick();
        // Created after the change and compared without a tick of its own.
        eng::Object& fresh = camera(a, "Fresh camera");
        EXPECT_EQ(o.getComponent<eng::Camera>()->orthographicSize(),
                  fresh.getComponent<eng::Camera>()->orthographicSize());
        EXPECT_EQ(o.localPosition(), fresh.localPosition());
        a.tick();
        EXPECT_FALSE(fix->ticking()) << "asleep again";
    }
}

eng::ui::RectTransform& background(UiTestApp& a, const std::string& name, eng::Object* parent) {
    eng::ui::RectTransform& rt = eng::ui::createElement(a.world(), name, parent, {1080, 1920});
    rt.object().addComponent<eng::ui::Image>();
    rt.object().addComponent<FullScreenImage>();
    return rt;
}

TEST(ScreenFollow, AFullScreenBackgroundCoversAgainAfterEachChangeAsAFreshOneWould) {
    // Its own: moved to another layer, then the window resized.
    const Change reparented{"moved to another layer, then resized",
                            [](UiTestApp& a, eng::Component& follower) {
                                follower.object().setParent(a.ui().gPopupContainer.get());
                                a.tick();
                                a.renderer->setScreenSize({1920, 1080});
                            }};
    // Pointers are enough, as kChanges and reparented both outlive the loop.
    std::vector<const Change*> rows;
    for (const Change& c : kChanges) rows.push_back(&c);
    rows.push_back(&reparented);
    for (const Change* c : rows) {
        SCOPED_TRACE(c->what);
        UiTestApp a(testing::freshFolder("data"), testing::UiBoot::Services, kStart);
        eng::ui::RectTransform& rt = background(a, "Background", a.ui().gNotifyContainer.get());
        auto* cover = rt.object().getComponent<FullScreenImage>();
        a.tick(2);
        EXPECT_FALSE(cover->ticking()) << "settled";
        c->apply(a, *cover);
        a.tick();
        // Takes the current parent of the first background, not the notify container, because the
        // reparenting row has moved it to another layer.
        eng::ui::RectTransform& fresh = background(a, "Fresh", rt.object().parent());
        a.tick();
        EXPECT_EQ(rt.size(), fresh.size());
        EXPECT_EQ(rt.worldRect(), fresh.worldRect());
        // Equality with the fresh one would not show it if both were too small, so the size is
        // also measured against the canvas as it is after the change, with half a unit for
        // rounding.
        const eng::Vec2 canvas = a.ui().uiCanvas->size();
        EXPECT_GE(rt.size().x, canvas.x - 0.5f) << "covers the canvas";
        EXPECT_GE(rt.size().y, canvas.y - 0.5f);
        a.tick();
        EXPECT_FALSE(cover->ticking()) << "asleep again";
    }
}

}  // namespace
}  // namespace decider
