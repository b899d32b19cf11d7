/*
 * Drives buttons, toggles, sliders, dropdowns and event triggers with simulated pointer input and
 * checks their looks, values and events. The canvas space is screen pixels with y up, so expected
 * positions follow from an element's centre and size. Input takes two routes: the driver finds an
 * element by its name or path, while its input() takes raw positions, for presses that must wander
 * off a widget or miss it. Buttons from the fixture change tint without a fade, so a press can be
 * checked at once; ticks are run where a change above the button, a fade or the closing of a list
 * needs them.
 */
#include <functional>

#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Color;
using eng::Vec2;

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, AButtonTintsWhilePressedAndClicksOnRelease) {
    Button* b = button("Ok", {540, 960});
    int clicks = 0;
    b->onClick().addListener([&] { ++clicks; });
    Graphic* look = b->targetGraphic();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->tint(), b->colors().normal);
    ASSERT_TRUE(driver->press("Ok").ok());
    EXPECT_EQ(look->tint(), b->colors().pressed);
    EXPECT_EQ(clicks, 0);
    driver->release();
    EXPECT_EQ(look->tint(), b->colors().normal);
    EXPECT_EQ(clicks, 1);
    // Released off the button: no click.
    driver->input().press({540, 960});
    driver->input().moveTo({545, 965});  // under the drag threshold
    // The button covers x 440 to 640 and y 910 to 1010, so the release comes well outside it.
    driver->input().moveTo({900, 300});
    driver->input().release();
    EXPECT_EQ(clicks, 1);
}

// Covers both ways to close a button: its own flag and a group above it. In both cases the
// disabled tint must hold and no click may be counted.
TEST_F(WidgetTest, ANonInteractableButtonNeitherClicksNorChangesLook) {
    Button* b = button("Ok", {540, 960});
    int clicks = 0;
    b->onClick().addListener([&] { ++clicks; });
    b->setInteractable(false);
    Graphic* look = b->targetGraphic();
    EXPECT_EQ(look->tint(), b->colors().disabled);
    // ok() tells that the driver carried out the press, not that the button took it.
    ASSERT_TRUE(driver->press("Ok").ok());
    // Ticks run while the button is held and again after release, so a look that changes late is
    // caught as well as one that changes at once.
    ticks(3);
    EXPECT_EQ(look->tint(), b->colors().disabled);
    driver->release();
    ticks(3);
    EXPECT_EQ(look->tint(), b->colors().disabled);
    EXPECT_EQ(clicks, 0);
    // A canvas group above that is not interactable does the same.
    b->setInteractable(true);
    // Lets the look leave the disabled tint first, so that the check further down can be met by
    // the group alone.
    ticks(1);
    auto* group = canvasObject->addComponent<CanvasGroup>();
    group->setInteractable(false);
    ASSERT_TRUE(driver->click("Ok").ok());
    ticks(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(look->tint(), b->colors().disabled);
    group->setInteractable(true);
    // No tick lies between opening the group and this click: clicks must go by the group's present
    // state, even before the look has caught up.
    ASSERT_TRUE(driver->click("Ok").ok());
    EXPECT_EQ(clicks, 1);
}

// A settled look is not looked at again every tick: each way the groups above can change must
// still show by the next tick.
TEST_F(WidgetTest, TheLookFollowsEveryChangeOfTheGroupsAbove) {
    Button* b = button("Ok", {540, 960});
    Graphic* look = b->targetGraphic();
    // The button starts beside the holder, not under it, so the closed group must leave it alone
    // until the first step moves it in.
    RectTransform& holder = element("Holder", {540, 960}, {400, 400});
    auto* outer = holder.object().addComponent<CanvasGroup>();
    outer->setInteractable(false);
    ticks(2);
    ASSERT_EQ(look->tint(), b->colors().normal);
    EXPECT_FALSE(b->ticking());  // settled: out of the tick list until a change
    // One change and the look expected after it. Steps build on the state left by the ones before,
    // so they cannot be reordered or dropped singly; the last one must not touch outer, which the
    // step before it destroys.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool disabled;
    };
    // Filled in by the fourth step. The lambdas capture the variable by reference, so the fifth
    // step sees the pointer even though it was null when the table was made.
    CanvasGroup* inner = nullptr;
    const Step steps[] = {
        {"moved under a closed group", [&] { b->object().setParent(&holder.object()); }, true},
        {"that group switched off", [&] { outer->setEnabled(false); }, false},
        {"and on again", [&] { outer->setEnabled(true); }, true},
        {"a group of its own that ignores its parents",
         [&] {
             inner = b->object().addComponent<CanvasGroup>();
             inner->setIgnoreParentGroups(true);
         },
         false},
        {"which then listens to them again", [&] { inner->setIgnoreParentGroups(false); }, true},
        {"the closed group opened", [&] { outer->setInteractable(true); }, false},
        {"closed again", [&] { outer->setInteractable(false); }, true},
        {"opened while its holder is off",
         [&] {
             // The button goes inactive along with its holder, so the group changes while the
             // button is off. The new state must be picked up when both come back.
             holder.object().setActive(false);
             outer->setInteractable(true);
             holder.object().setActive(true);
         },
         false},
        {"closed while its holder is off",
         [&] {
             holder.object().setActive(false);
             outer->setInteractable(false);
             holder.object().setActive(true);
         },
         true},
        {"the closed group destroyed", [&] { world.destroy(outer); }, false},
        {"moved back out", [&] { b->object().setParent(canvasObject); }, false},
    };
    for (const Step& step : steps) {
        // The changes run here, one at a time, not while the table is built.
        step.change();
        ticks(1);
        EXPECT_EQ(look->tint(), step.disabled ? b->colors().disabled : b->colors().normal) << step.what;
        ticks(2);  // one more look to see that it stands
        EXPECT_FALSE(b->ticking()) << step.what;
    }
}

// What is switched on or off elsewhere changes nothing a settled look depends on.
TEST_F(WidgetTest, ASettledLookSleepsThroughActivationsElsewhere) {
    Button* b = button("Ok", {540, 960});
    RectTransform& other = element("Other", {200, 200}, {100, 100});
    other.object().addComponent<Image>();
    // Stands outside the canvas, so the loop covers a plain object as well as a UI neighbour.
    eng::Object* scene = world.createObject("Scene object");
    ticks(2);
    ASSERT_FALSE(b->ticking());
    for (eng::Object* o : {&other.object(), scene}) {
        o->setActive(false);
        o->setActive(true);
        // Checked before the tick: a button woken for nothing could settle again during it and
        // hide the wake-up.
        EXPECT_FALSE(b->ticking()) << o->name();
        ticks(1);
        EXPECT_EQ(b->targetGraphic()->tint(), b->colors().normal);
    }
}

TEST_F(WidgetTest, WithTheTransitionOffTheLookStaysAndClicksStillCome) {
    Button* b = button("Ok", {540, 960});
    int clicks = 0;
    b->onClick().addListener([&] { ++clicks; });
    b->setTransition(Transition::None);
    ASSERT_TRUE(driver->press("Ok").ok());
    ticks(2);
    // The neutral white tint, not colors().pressed, although the button is being held.
    EXPECT_EQ(b->targetGraphic()->tint(), (Color{1, 1, 1, 1}));
    driver->release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TheTintFadesOverUnscaledTimeEvenWhenTheGameIsPaused) {
    Button* b = button("Ok", {540, 960});
    ColorBlock slow = b->colors();
    // Overrides the zero fade that button() sets.
    slow.fadeDuration = 0.5f;
    b->setColors(slow);
    // Stops scaled time altogether, so a fade that used it would never move.
    world.clock().setTimeScale(0);
    ASSERT_TRUE(driver->press("Ok").ok());
    ticks(15);  // a quarter of a second
    // Halfway through the 0.5 s fade, so red must lie strictly between the two end colours.
    const Color mid = b->targetGraphic()->tint();
    EXPECT_LT(mid.r, slow.normal.r);
    EXPECT_GT(mid.r, slow.pressed.r);
    // 45 ticks in all make 0.75 s, past the end of the fade, so the match can be exact.
    ticks(30);
    EXPECT_EQ(b->targetGraphic()->tint(), slow.pressed);
}

TEST_F(WidgetTest, AToggleFlipsOnClickAndCanBeSetWithoutNotifying) {
    Image* bg = image("Switch", {540, 960}, {200, 100});
    auto* toggle = bg->object().addComponent<Toggle>();
    Image* check = image("Check", {0, 0}, {60, 60}, {0, 0, 0, 1}, &bg->object());
    toggle->setGraphic(check);
    std::vector<bool> changes;
    toggle->onValueChanged().addListener([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(toggle->isOn());
    // The mark is hidden through its tint's alpha; its object stays in place, which is why it can
    // be clicked below while the toggle is off.
    EXPECT_EQ(check->tint().a, 0);

    ASSERT_TRUE(driver->click("Switch/Check").ok());  // a click on the mark reaches the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 1);
    toggle->setIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 0);
    toggle->setIsOn(false);  // no change, no event
    toggle->setIsOn(true);
    // One true from the click and one from setIsOn(true). The silent set and the repeated false
    // add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
    toggle->setInteractable(false);
    ASSERT_TRUE(driver->click("Switch").ok());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetTest, ASliderFollowsThePointerAndShowsItsValueAsAFill) {
    Image* track = image("Slider", {540, 960}, {800, 60}, {0.8f, 0.8f, 0.8f, 1});
    auto* slider = track->object().addComponent<Slider>();
    RectTransform& fill = createElement(world, "Fill", &track->object());
    fill.object().addComponent<Image>()->setColor({0, 0.6f, 0, 1});
    fill.setSizeDelta({0, 0});
    slider->setFillRect(&fill);
    std::vector<float> values;
    slider->onValueChanged().addListener([&](float v) { values.push_back(v); });

    slider->setValueWithoutNotify(0.25f);
    EXPECT_TRUE(values.empty());
    // The track is 800 wide around x 540, so it runs from 140 to 940. A quarter of it is 200,
    // growing from the left edge.
    EXPECT_NEAR(fill.worldRect().size.x, 200, 1e-3);
    EXPECT_NEAR(fill.worldRect().min.x, 140, 1e-3);
    // Press at three quarters of the track, drag back to the middle.
    driver->input().press({140 + 600, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    driver->input().moveTo({540, 960});
    driver->input().release();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
    EXPECT_NEAR(fill.worldRect().size.x, 400, 1e-3);
    // One event for the press and one for the move; the release changes no value and so adds none.
    ASSERT_EQ(values.size(), 2u);
    // Clamped, and whole numbers when asked.
    slider->setRange(0, 10);
    slider->setWholeNumbers(true);
    // Rounds to the nearest whole number, 4, rather than cutting down to 3.
    slider->setValue(3.6f);
    EXPECT_EQ(slider->value(), 4);
    // Beyond the range of 0 to 10, so it stops at 10 and the fill covers the full 800.
    slider->setValue(42);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_NEAR(fill.worldRect().size.x, 800, 1e-3);
}

TEST_F(WidgetTest, ADropdownOpensAListAndTakesTheChosenOption) {
    Image* box = image("Mode", {540, 1400}, {400, 100});
    auto* dropdown = box->object().addComponent<Dropdown>();
    Text* caption = label("Caption", "", &box->object());
    dropdown->setCaptionText(caption);
    dropdown->setOptions({"Circle", "Stadium", "Goalkeeper"});
    // The first option is chosen without a click, and the caption shows it at once.
    EXPECT_EQ(caption->text(), "Circle");
    std::vector<int> changes;
    dropdown->onValueChanged().addListener([&](int v) { changes.push_back(v); });

    ASSERT_TRUE(driver->click("Mode").ok());
    ASSERT_TRUE(dropdown->isExpanded());
    // The list opens right under the box.
    const Rect list = RectTransform::of(*dropdown->listObject())->worldRect();
    // The box is 100 high around y 1400, so its lower edge, where the list's top belongs, is at
    // 1350.
    EXPECT_NEAR(list.max().y, 1350, 1e-2);
    // Items count from 0, so Item 2 is the third option, Goalkeeper.
    ASSERT_TRUE(driver->click("Dropdown List/Viewport/Content/Item 2").ok());
    world.tick();  // the list goes at the end of the tick
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Goalkeeper");
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // A press outside the list closes it unchanged.
    ASSERT_TRUE(driver->click("Mode").ok());
    // Far to the left of the box, which starts at x 340.
    driver->input().click({50, 50});
    world.tick();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->setValueWithoutNotify(0);
    EXPECT_EQ(caption->text(), "Circle");
    // Still the one change from the choice: neither closing the list nor the silent set may
    // notify.
    EXPECT_EQ(changes.size(), 1u);
}

// The inner trigger listens for Down and Up, the outer for Click and the drag events. A pointer
// event the inner one has no listener for must travel on to the outer one.
TEST_F(WidgetTest, EventTriggersHearTheirKindsAndLetTheRestGoOnUp) {
    Image* outer = image("Outer", {540, 960}, {600, 600});
    auto* outerTrigger = outer->object().addComponent<EventTrigger>();
    Image* inner = image("Inner", {0, 0}, {200, 200}, {1, 1, 1, 1}, &outer->object());
    auto* innerTrigger = inner->object().addComponent<EventTrigger>();
    std::vector<std::string> log;
    auto note = [&](const char* who) {
        // Takes who by value, because the returned listener outlives this call; log is shared by
        // reference and must outlast the input below.
        return [&log, who](const PointerEventData& e) {
            log.push_back(std::string(who) + ":" + std::to_string(static_cast<int>(e.type)));
        };
    };
    using T = eng::PointerEventType;
    innerTrigger->addListener(T::Down, note("inner"));
    innerTrigger->addListener(T::Up, note("inner"));
    outerTrigger->addListener(T::Click, note("outer"));
    outerTrigger->addListener(T::BeginDrag, note("outer"));
    outerTrigger->addListener(T::EndDrag, note("outer"));

    ASSERT_TRUE(driver->click("Outer/Inner").ok());
    const auto i = [](T t) { return std::to_string(static_cast<int>(t)); };
    // Order matters as well as content: the click follows the release.
    EXPECT_EQ(log,
              (std::vector<std::string>{"inner:" + i(T::Down), "inner:" + i(T::Up), "outer:" + i(T::Click)}));
    log.clear();
    ASSERT_TRUE(driver->drag("Outer/Inner", {0, 100}).ok());
    // No Click appears, since a press that turned into a drag is not a click, and Up comes before
    // EndDrag.
    EXPECT_EQ(log, (std::vector<std::string>{"inner:" + i(T::Down), "outer:" + i(T::BeginDrag),
                                             "inner:" + i(T::Up), "outer:" + i(T::EndDrag)}));
}

}  // namespace
