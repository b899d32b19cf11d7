#include <vector>

#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Vec2;

// What the game sees of the pointer: the events the UI let through.
class GameListener : public eng::InputListener {
public:
    bool onPointerEvent(const eng::PointerEvent& e) override {
        seen.push_back(e.type);
        return false;
    }
    std::vector<eng::PointerEventType> seen;
};

class RaycastTest : public UiFixture {
protected:
    RaycastTest() {
        under = button("Under", {540, 960}, {400, 400});
        under->onClick().addListener([this] { ++underClicks; });
        world.system<UiSystem>()->input().addListener(game, -10);
    }
    ~RaycastTest() override { world.system<UiSystem>()->input().removeListener(game); }

    // A full-screen overlay over the button, with a group and an image of its own.
    CanvasGroup* overlay(float alpha, bool blocks) {
        Image* img = image("Overlay", {540, 960}, {1080, 1920}, {0, 0, 0, 0.5f});
        auto* group = img->object().addComponent<CanvasGroup>();
        group->setAlpha(alpha);
        group->setBlocksRaycasts(blocks);
        return group;
    }
    void clickMiddle() { driver->input().click({540, 960}); }

    Button* under = nullptr;
    int underClicks = 0;
    GameListener game;
};

TEST_F(RaycastTest, TheTopMostTargetTakesThePressAndTheGameDoesNotSeeIt) {
    clickMiddle();
    EXPECT_EQ(underClicks, 1);
    EXPECT_TRUE(game.seen.empty());
    // Off the UI, the press goes on to the game.
    driver->input().click({20, 20});
    EXPECT_EQ(game.seen.size(), 3u);  // down, up, click
    EXPECT_EQ(underClicks, 1);
}

TEST_F(RaycastTest, ATransparentBlockingGroupCatchesThePointer) {
    overlay(0, true);
    clickMiddle();
    EXPECT_EQ(underClicks, 0);
    EXPECT_TRUE(game.seen.empty());  // the invisible overlay took it
    const auto hit = world.system<UiSystem>()->raycast({540, 960});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Overlay");
    EXPECT_FALSE(driver->click("Under").ok());  // covered, and the driver says by what
}

TEST_F(RaycastTest, ANonBlockingGroupLetsThePointerThroughEvenWhenOpaque) {
    CanvasGroup* group = overlay(1, false);
    clickMiddle();
    EXPECT_EQ(underClicks, 1);
    // Children inherit it, unless their own group ignores the parents.
    Image* inner = image("Inner", {0, 0}, {200, 200}, {1, 0, 0, 1}, &group->object());
    clickMiddle();
    EXPECT_EQ(underClicks, 2);
    auto* reset = inner->object().addComponent<CanvasGroup>();
    reset->setIgnoreParentGroups(true);
    clickMiddle();
    EXPECT_EQ(underClicks, 2);
    EXPECT_EQ(world.system<UiSystem>()->raycast({540, 960})->object, &inner->object());
}

TEST_F(RaycastTest, RaycastTargetOffAndInactiveObjectsArePassedOver) {
    Image* top = image("Top", {540, 960}, {400, 400});
    top->setRaycastTarget(false);
    clickMiddle();
    EXPECT_EQ(underClicks, 1);
    top->setRaycastTarget(true);
    top->object().setActive(false);
    clickMiddle();
    EXPECT_EQ(underClicks, 2);
    top->object().setActive(true);
    clickMiddle();
    EXPECT_EQ(underClicks, 2);
}

TEST_F(RaycastTest, AMaskClipsWhatItsChildrenCatch) {
    // A 200 x 200 window whose child reaches far outside it.
    Image* window = image("Window", {200, 200}, {200, 200});
    window->object().addComponent<RectMask>();
    Image* wide = image("Wide", {0, 0}, {1000, 200}, {1, 1, 1, 1}, &window->object());
    auto* trigger = wide->object().addComponent<EventTrigger>();
    int downs = 0;
    trigger->addListener(eng::PointerEventType::Down, [&](const PointerEventData&) { ++downs; });
    driver->input().click({150, 1920 - 200});  // inside the window
    EXPECT_EQ(downs, 1);
    driver->input().click({600, 1920 - 200});  // on the child, outside the window
    EXPECT_EQ(downs, 1);
}

TEST_F(RaycastTest, ACanvasOfHigherOrderIsOnTop) {
    eng::Object* second = world.createObject("Second");
    second->addComponent<Canvas>()->setSortingOrder(5);
    RectTransform& cover = createElement(world, "Cover", second, {1080, 1920});
    cover.object().addComponent<Image>()->setColor({0, 0, 0, 0});
    clickMiddle();
    EXPECT_EQ(underClicks, 0);
    second->getComponent<Canvas>()->setSortingOrder(-5);
    clickMiddle();
    EXPECT_EQ(underClicks, 1);
}

}  // namespace
