#include <cmath>

#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Vec2;

// A 400 x 300 panel whose lower-left corner is at canvas point (100, 200).
class LayoutTest : public UiFixture {
protected:
    LayoutTest() {
        panel = &createElement(world, "Panel", canvasObject, {400, 300});
        panel->setAnchors({0, 0}, {0, 0});
        panel->setPivot({0, 0});
        panel->setAnchoredPosition({100, 200});
    }
    RectTransform& child(Vec2 size = {100, 50}) {
        RectTransform& c = createElement(world, "Child", &panel->object(), size);
        return c;
    }
    // World rectangle relative to the panel's lower-left corner.
    Rect inPanel(const RectTransform& rt) const {
        Rect r = rt.worldRect();
        r.min -= Vec2{100, 200};
        return r;
    }
    RectTransform* panel = nullptr;
};

struct AnchorRow {
    const char* preset;
    bool setsAnchors;  // BottomStretch leaves the anchors as they were
    Vec2 anchorMin, anchorMax;
    Vec2 expectMin, expectMax;  // of a 100 x 50 child, pivot centred, at offset (10, 20)
};

// The anchor presets of the game's rectangle helpers; expectations worked out by hand for the
// 400 x 300 panel. The child starts anchored at (0.25, 0.25), so "unchanged" is visible.
constexpr AnchorRow kAnchorRows[] = {
    {"TopLeft", true, {0, 1}, {0, 1}, {-40, 295}, {60, 345}},
    {"TopCenter", true, {0.5f, 1}, {0.5f, 1}, {160, 295}, {260, 345}},
    {"TopRight", true, {1, 1}, {1, 1}, {360, 295}, {460, 345}},
    {"MiddleLeft", true, {0, 0.5f}, {0, 0.5f}, {-40, 145}, {60, 195}},
    {"MiddleCenter", true, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 145}, {260, 195}},
    {"MiddleRight", true, {1, 0.5f}, {1, 0.5f}, {360, 145}, {460, 195}},
    {"BottomLeft", true, {0, 0}, {0, 0}, {-40, -5}, {60, 45}},
    {"BottonCenter", true, {0.5f, 0}, {0.5f, 0}, {160, -5}, {260, 45}},
    {"BottomRight", true, {1, 0}, {1, 0}, {360, -5}, {460, 45}},
    {"BottomStretch", false, {}, {}, {60, 70}, {160, 120}},
    {"VertStretchLeft", true, {0, 0}, {0, 1}, {-40, -5}, {60, 345}},
    {"VertStretchRight", true, {1, 0}, {1, 1}, {360, -5}, {460, 345}},
    {"VertStretchCenter", true, {0.5f, 0}, {0.5f, 1}, {160, -5}, {260, 345}},
    {"HorStretchTop", true, {0, 1}, {1, 1}, {-40, 295}, {460, 345}},
    {"HorStretchMiddle", true, {0, 0.5f}, {1, 0.5f}, {-40, 145}, {460, 195}},
    {"HorStretchBottom", true, {0, 0}, {1, 0}, {-40, -5}, {460, 45}},
    {"StretchAll", true, {0, 0}, {1, 1}, {-40, -5}, {460, 345}},
};

TEST_F(LayoutTest, AnchorPresetsPlaceAChildAsTheTableSays) {
    for (const AnchorRow& row : kAnchorRows) {
        RectTransform& c = child();
        c.setAnchors({0.25f, 0.25f}, {0.25f, 0.25f});
        // As the game's helper does it: the anchored position first, then the anchors.
        c.setAnchoredPosition({10, 20});
        if (row.setsAnchors) c.setAnchors(row.anchorMin, row.anchorMax);
        expectRect(inPanel(c), row.expectMin, row.expectMax, row.preset);
        EXPECT_EQ(c.anchoredPosition(), (Vec2{10, 20})) << row.preset;
        world.destroy(&c.object());
        world.tick();
    }
}

struct PivotRow {
    const char* preset;
    Vec2 pivot;
    Vec2 expectMin;  // of a 100 x 50 child anchored at the panel's centre, offset 0
};

constexpr PivotRow kPivotRows[] = {
    {"TopLeft", {0, 1}, {200, 100}},
    {"TopCenter", {0.5f, 1}, {150, 100}},
    {"TopRight", {1, 1}, {100, 100}},
    {"MiddleLeft", {0, 0.5f}, {200, 125}},
    {"MiddleCenter", {0.5f, 0.5f}, {150, 125}},
    {"MiddleRight", {1, 0.5f}, {100, 125}},
    {"BottomLeft", {0, 0}, {200, 150}},
    {"BottomCenter", {0.5f, 0}, {150, 150}},
    {"BottomRight", {1, 0}, {100, 150}},
};

TEST_F(LayoutTest, PivotPresetsPutTheNamedPointOnTheAnchor) {
    RectTransform& c = child();
    c.setAnchoredPosition({0, 0});
    for (const PivotRow& row : kPivotRows) {
        c.setPivot(row.pivot);
        expectRect(inPanel(c), row.expectMin, row.expectMin + Vec2{100, 50}, row.preset);
        EXPECT_EQ(c.pivot(), row.pivot);
    }
}

TEST_F(LayoutTest, StretchingWithZeroOffsetsFillsTheParentWhateverItsPivotAndScale) {
    panel->setPivot({0.2f, 0.9f});
    panel->object().setLocalScale({1.5f, 0.5f, 1});
    RectTransform& c = child({37, 12});
    c.setAnchors({0, 0}, {1, 1});
    c.setAnchoredPosition({0, 0});
    c.setPivot({0.5f, 0.5f});
    c.setOffsetMin({0, 0});
    c.setOffsetMax({0, 0});
    const Rect parent = panel->worldRect(), mine = c.worldRect();
    expectRect(mine, parent.min, parent.max(), "stretched child");
    EXPECT_EQ(c.sizeDelta(), (Vec2{0, 0}));
}

TEST_F(LayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform& c = child();
    c.setAnchors({0, 0}, {1, 1});
    c.setPivot({0.5f, 0.5f});
    c.setOffsetMin({10, 20});
    c.setOffsetMax({-30, -40});
    expectRect(inPanel(c), {10, 20}, {370, 260}, "inset");
    EXPECT_EQ(c.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(c.offsetMax(), (Vec2{-30, -40}));
    c.setOffsetMin({0, 0});
    expectRect(inPanel(c), {0, 0}, {370, 260}, "min moved");
    EXPECT_EQ(c.size(), (Vec2{370, 260}));
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsSizeAndKeepMovesMadeByOthers) {
    RectTransform& corner = child({50, 50});
    corner.setAnchors({1, 1}, {1, 1});
    corner.setPivot({1, 1});
    corner.setAnchoredPosition({-5, -5});
    RectTransform& fill = child({0, 0});
    fill.setAnchors({0, 0}, {1, 1});
    // Something else (a tween) moves the corner piece by its local position.
    eng::Vec3 p = corner.object().localPosition();
    corner.object().setLocalPosition({p.x - 20, p.y, p.z});
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-25, -5}));

    panel->setSizeDelta({600, 400});
    expectRect(inPanel(corner), {525, 345}, {575, 395}, "corner after resize");
    expectRect(inPanel(fill), {0, 0}, {600, 400}, "fill after resize");
    EXPECT_NEAR(corner.object().position().x, 675, 1e-3);  // its pivot: the upper-right corner
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlacementAsANewAnchoredPosition) {
    RectTransform& c = child();
    c.setAnchoredPosition({30, 40});
    const Rect before = c.worldRect();
    RectTransform& other = createElement(world, "Other", canvasObject, {200, 200});
    other.setAnchors({1, 1}, {1, 1});
    other.setAnchoredPosition({-300, -300});
    c.object().setParent(&other.object(), true);
    expectRect(c.worldRect(), before.min, before.max(), "after reparent");
    // The new parent's centre is at canvas (1080 - 300, 1920 - 300); the child's at (330, 390).
    EXPECT_NEAR(c.anchoredPosition().x, 330 - 780, 1e-3);
    EXPECT_NEAR(c.anchoredPosition().y, 390 - 1620, 1e-3);
}

struct ScalerRow {
    eng::PixelSize screen;
    float match;
    float scale;
    Vec2 size;
};

constexpr ScalerRow kScalerRows[] = {
    {{1080, 1920}, 0, 1, {1080, 1920}}, {{540, 960}, 0, 0.5f, {1080, 1920}},
    {{1080, 2400}, 0, 1, {1080, 2400}}, {{1080, 2400}, 1, 1.25f, {864, 1920}},
    {{1440, 1920}, 1, 1, {1440, 1920}}, {{1440, 1920}, 0, 1440.0f / 1080, {1080, 1440}},
};

TEST_F(LayoutTest, TheScalerScalesFromTheReferenceResolutionMatchingWidthOrHeight) {
    for (const ScalerRow& row : kScalerRows) {
        scaler->setMatchWidthOrHeight(row.match);
        renderer.setScreenSize(row.screen);
        world.tick();
        EXPECT_NEAR(canvas->scaleFactor(), row.scale, 1e-5) << row.screen.width << "x" << row.screen.height;
        EXPECT_NEAR(canvas->size().x, row.size.x, 1e-2);
        EXPECT_NEAR(canvas->size().y, row.size.y, 1e-2);
        EXPECT_EQ(canvas->rectTransform().size(), canvas->size());
        // The canvas sits at the middle of the screen, which it covers exactly.
        const Rect r = canvas->rectTransform().worldRect();
        EXPECT_NEAR(r.min.x, 0, 1e-2);
        EXPECT_NEAR(r.max().y, static_cast<float>(row.screen.height), 1e-2);
    }
    // Halfway is the geometric mean of the two.
    scaler->setMatchWidthOrHeight(0.5f);
    renderer.setScreenSize({1080, 2400});
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1.25f), 1e-5);
    // A panel anchored to the top-right corner stays there after the resize.
    EXPECT_NEAR(panel->worldRect().min.x, 100 * canvas->scaleFactor(), 1e-2);
}

// Expanding keeps the whole reference on screen: the canvas is the reference size one way and
// larger the other, at every shape from a tall phone to a landscape window.
TEST_F(LayoutTest, TheExpandingScalerKeepsTheWholeReferenceOnScreen) {
    scaler->setScreenMatchMode(eng::ui::ScreenMatchMode::Expand);
    for (const ScalerRow& row :
         {ScalerRow{{540, 960}, 0, 0.5f, {1080, 1920}}, ScalerRow{{432, 960}, 0, 0.4f, {1080, 2400}},
          ScalerRow{{768, 1024}, 0, 1024.0f / 1920, {1440, 1920}},
          ScalerRow{{1920, 1080}, 0, 1080.0f / 1920, {3413.33f, 1920}}}) {
        renderer.setScreenSize(row.screen);
        world.tick();
        EXPECT_NEAR(canvas->scaleFactor(), row.scale, 1e-5) << row.screen.width << "x" << row.screen.height;
        EXPECT_NEAR(canvas->size().x, row.size.x, 1e-1);
        EXPECT_NEAR(canvas->size().y, row.size.y, 1e-1);
    }
}

// The canvas keeps its scaler between ticks: it must notice a scaler that is gone, disabled, or
// one that came later (a second one takes over when the first goes).
TEST_F(LayoutTest, TheCanvasFollowsItsScalerComingGoingAndSwitchedOff) {
    renderer.setScreenSize({540, 960});
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5);
    scaler->setEnabled(false);
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5) << "disabled";
    scaler->setEnabled(true);
    auto* second = canvasObject->addComponent<CanvasScaler>();
    second->setScaleMode(ScaleMode::ConstantPixelSize);
    second->setConstantScaleFactor(2);
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5) << "the first one still rules";
    world.destroy(scaler);
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-5) << "the second took over";
    world.destroy(second);
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5) << "none left";
    auto* late = canvasObject->addComponent<CanvasScaler>();
    late->setScaleMode(ScaleMode::ConstantPixelSize);
    late->setConstantScaleFactor(3);
    world.tick();
    EXPECT_NEAR(canvas->scaleFactor(), 3, 1e-5) << "one added after none was found";
}

// A capped rectangle is a centred column on a wide parent and the whole parent on a narrow one;
// what is anchored inside it follows the column.
TEST_F(LayoutTest, AMaxAspectNarrowsAStretchedRectangleAboutItsCentre) {
    RectTransform& column = child();
    column.setAnchors({0, 0}, {1, 1});
    column.setSizeDelta({0, 0});
    column.setMaxAspect(0.5f);
    RectTransform& corner = createElement(world, "Corner", &column.object(), {10, 10});
    corner.setAnchors({1, 1}, {1, 1});
    corner.setPivot({1, 1});
    EXPECT_EQ(inPanel(column).min, Vec2(125, 0)) << "400 x 300 panel: a 150 x 300 column";
    EXPECT_EQ(inPanel(column).size, Vec2(150, 300));
    EXPECT_EQ(inPanel(corner).max(), Vec2(275, 300));
    panel->setSizeDelta({100, 300});
    EXPECT_EQ(inPanel(column).size, Vec2(100, 300)) << "narrower than the cap: untouched";
    EXPECT_EQ(inPanel(corner).max(), Vec2(100, 300));
}

}  // namespace
