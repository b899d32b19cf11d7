// A canvas is laid out again when the screen or its scaler changes, not on every tick. Each
// change that must reach it is applied to a settled UI, and the layout is compared with the
// same UI built fresh in the final state.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace {

using namespace eng::ui;
using eng::PixelSize;
using eng::Vec2;

// The state a fresh Ui is built from. The defaults are also the settled state the changes start
// from: 540 / 1080 and 960 / 1920 both give 0.5, so width and height agree on the scale.
struct UiShape {
    PixelSize screen{540, 960};
    bool scaler = true;  // an enabled one
    Vec2 reference{1080, 1920};
    ScreenMatchMode mode = ScreenMatchMode::Expand;
    ScaleMode scale = ScaleMode::ScaleWithScreenSize;
};

// A canvas with the kinds of layout that depend on its size: a portrait column capped at 3:4,
// a bar stretched along its top with insets, a corner button inside the column and a label
// stretched inside the button.
struct Ui {
    // The screen size and the scaler's settings are in place before the Canvas is added, and the
    // closing tick settles the layout. With no scaler in the shape, the scaler pointer stays null.
    explicit Ui(const UiShape& s) {
        renderer.setScreenSize(s.screen);
        canvasObject = world.createObject("Canvas");
        if (s.scaler) {
            scaler = canvasObject->addComponent<CanvasScaler>();
            scaler->setReferenceResolution(s.reference);
            scaler->setScreenMatchMode(s.mode);
            scaler->setScaleMode(s.scale);
        }
        canvas = canvasObject->addComponent<Canvas>();
        RectTransform& column = createElement(world, "Column", canvasObject);
        stretchToParent(column);
        // The cap bites only on wide screens: 540x960 has an aspect of 0.5625 and 960x1280 exactly
        // 0.75, while 1280x720 has 1.78 and makes the column narrower than the canvas.
        column.setMaxAspect(0.75f);
        RectTransform& bar = createElement(world, "Bar", canvasObject);
        bar.setAnchors({0, 1}, {1, 1});
        bar.setPivot({0.5f, 1});
        // Both offsets count from the top edge, so the bar spans 30 to 180 units below it, 150
        // high, and is inset by 20 at either side.
        bar.setOffsetMin({20, -180});
        bar.setOffsetMax({-20, -30});
        RectTransform& corner = createElement(world, "Corner", &column.object(), {200, 120});
        corner.setAnchors({1, 0}, {1, 0});
        corner.setAnchoredPosition({-140, 100});
        RectTransform& label = createElement(world, "Label", &corner.object());
        stretchToParent(label, {10, 10}, {-10, -10});
        parts = {&column, &bar, &corner, &label};
        world.tick();
    }

    // Rectangles are compared by position in the list and without a tolerance, so the order of
    // parts must be the same for both UIs.
    std::vector<Rect> layout() const {
        std::vector<Rect> out{canvas->rectTransform().worldRect()};
        for (const RectTransform* rt : parts) out.push_back(rt->worldRect());
        return out;
    }

    // Declared ahead of renderer, whose initialiser already uses the world.
    eng::World world;
    eng::Renderer& renderer = world.systemOrAdd<eng::Renderer>();
    eng::Object* canvasObject = nullptr;
    CanvasScaler* scaler = nullptr;
    Canvas* canvas = nullptr;
    std::vector<RectTransform*> parts;
};

// A row holds a change and the shape it must end in. Whatever apply does has to be mirrored in
// after, or the fresh UI is built for another state.
struct Change {
    const char* what;
    std::function<void(Ui&)> apply;
    UiShape after;
};

// Fields left out of after keep the settled values. A scaler that is switched off or destroyed
// must lay out like a canvas that never had one, hence scaler = false.
const Change kChanges[] = {
    {"a tall phone",
     [](Ui& u) {
         u.renderer.setScreenSize({720, 1600});
     },
     {{720, 1600}}},
    {"a tablet",
     [](Ui& u) {
         u.renderer.setScreenSize({960, 1280});
     },
     {{960, 1280}}},
    {"a landscape window",
     [](Ui& u) {
         u.renderer.setScreenSize({1280, 720});
     },
     {{1280, 720}}},
    {"off during a resize, then on",
     [](Ui& u) {
         // The tick falls while the canvas is off, so switching it on has to catch up with a size
         // set earlier.
         u.canvas->setEnabled(false);
         u.renderer.setScreenSize({1920, 1080});
         u.world.tick();
         u.canvas->setEnabled(true);
     },
     {{1920, 1080}}},
    {"its object off during a resize, then on",
     [](Ui& u) {
         u.canvasObject->setActive(false);
         u.renderer.setScreenSize({432, 960});
         u.world.tick();
         u.canvasObject->setActive(true);
     },
     {{432, 960}}},
    {"the scaler's reference",
     [](Ui& u) {
         u.scaler->setReferenceResolution({720, 1280});
     },
     {.reference = {720, 1280}}},
    {"the scaler's match mode on a landscape window",
     [](Ui& u) {
         // At the settled size both ratios are 0.5 and the mode would make no difference. Here
         // they are 1280 / 1080 = 1.19 and 720 / 1920 = 0.375.
         u.renderer.setScreenSize({1280, 720});
         u.scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
     },
     {.screen = {1280, 720}, .mode = ScreenMatchMode::MatchWidthOrHeight}},
    {"the scaler's constant size",
     [](Ui& u) { u.scaler->setScaleMode(ScaleMode::ConstantPixelSize); },
     {.scale = ScaleMode::ConstantPixelSize}},
    {"the scaler switched off", [](Ui& u) { u.scaler->setEnabled(false); }, {.scaler = false}},
    {"the scaler destroyed",
     [](Ui& u) {
         u.world.destroy(u.scaler);
         u.world.tick();
     },
     {.scaler = false}},
    {"a scaler added to a canvas without one",
     [](Ui& u) {
         u.world.destroy(u.scaler);
         u.world.tick();
         // Only the match mode is set, so this row also relies on a new scaler's own reference and
         // scale mode being those of UiShape. u.scaler still points to the destroyed one and must
         // not be used.
         auto* late = u.canvasObject->addComponent<CanvasScaler>();
         late->setScreenMatchMode(ScreenMatchMode::Expand);
     },
     {}},
};

TEST(ScreenFollow, EachChangeLaysTheCanvasOutAsAFreshOneAtOnce) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        Ui settled(UiShape{});
        int told = 0;
        // Added after the constructor's tick, so the first layout is not counted.
        settled.canvas->onResized().addListener([&] { ++told; });
        c.apply(settled);
        // No tick after the change: the canvas followed when told.
        const Ui fresh(c.after);
        EXPECT_EQ(settled.layout(), fresh.layout());
        EXPECT_EQ(settled.canvas->scaleFactor(), fresh.canvas->scaleFactor());
        // More than one call is fine, as some rows change two things.
        EXPECT_GT(told, 0) << "what is laid out from the canvas hears of it";
    }
}

// The values repeat the UiShape defaults and must stay equal to them. The tick shows that a frame
// without a change is silent too.
TEST(ScreenFollow, TheSameSizeOrSettingsAgainTellNothing) {
    Ui u(UiShape{});
    int told = 0;
    u.canvas->onResized().addListener([&] { ++told; });
    u.renderer.setScreenSize({540, 960});
    u.scaler->setReferenceResolution({1080, 1920});
    u.scaler->setScreenMatchMode(ScreenMatchMode::Expand);
    u.world.tick();
    EXPECT_EQ(told, 0);
}

}  // namespace
