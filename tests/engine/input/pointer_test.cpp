/*
 * Feeds simulated mouse, touch and wheel input into the input system and compares the events a
 * listener records with an expected sequence. The shared fixture owns a world, its input system
 * and one recorder registered at the default priority, and the recorder turns its events into a
 * short string that is easy to compare. On top of that, the tests cover the click and drag
 * threshold, finger tracking, filtering of raw SDL events, listener order and removal, and
 * conversion between screen and world positions.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace {

using eng::InputDriver;
using eng::PointerEvent;
using eng::PointerEventType;
using eng::Vec2;

// The switch has no default, so compilers can warn when an enumerator is added without a name. The
// final return covers values outside the enum.
const char* nameOf(PointerEventType t) {
    switch (t) {
        case PointerEventType::Down:
            return "down";
        case PointerEventType::Up:
            return "up";
        case PointerEventType::Click:
            return "click";
        case PointerEventType::BeginDrag:
            return "begin";
        case PointerEventType::Drag:
            return "drag";
        case PointerEventType::EndDrag:
            return "end";
        case PointerEventType::Scroll:
            return "scroll";
    }
    return "?";
}

class Recorder : public eng::InputListener {
public:
    bool onPointerEvent(const PointerEvent& e) override {
        events.push_back(e);
        // The callback runs after the event is stored and before consume is read, so it can change
        // the listener list in the middle of a dispatch.
        if (onEvent) onEvent();
        return consume;
    }
    // "down up click"; with ids: "down#0 up#0 click#0".
    std::string sequence(bool withIds = false) const {
        std::string out;
        for (const auto& e : events) {
            if (!out.empty()) out += ' ';
            out += nameOf(e.type);
            if (withIds) out += "#" + std::to_string(e.pointerId);
        }
        return out;
    }
    std::vector<PointerEvent> events;
    // Returning true keeps the event from listeners of lower priority.
    bool consume = false;
    std::function<void()> onEvent;
};

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override { input.addListener(recorder); }

    // Members are built in declaration order, so world has to stay above the reference that is
    // initialised from it.
    eng::World world;
    eng::InputSystem& input = world.systemOrAdd<eng::InputSystem>();
    Recorder recorder;
};

struct ThresholdCase {
    float distance;
    const char* sequence;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, in place
// of a raw byte dump.
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.distance << " px";
}

class DragThresholdTest : public PointerTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, ClickOrDragDependsOnHowFarThePressMoved) {
    const auto& c = GetParam();
    InputDriver driver(input);
    driver.press({100, 100});
    // Factors 0.6 and 0.8 make the move exactly as long as distance: 10 gives (6, 8), whose length
    // is 10. That case must already drag, so reaching the threshold counts.
    driver.moveTo({100 + c.distance * 0.6f, 100 + c.distance * 0.8f});
    driver.release();
    EXPECT_EQ(recorder.sequence(), c.sequence) << "moved " << c.distance;
    EXPECT_FALSE(input.isPressed(eng::kMousePointerId));
}

// The default threshold is 10 px; the moves are whole pixels along a 3-4-5 triangle.
INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(ThresholdCase{0, "down up click"},
                                           ThresholdCase{5, "down up click"},
                                           ThresholdCase{10, "down begin drag up end"},
                                           ThresholdCase{50, "down begin drag up end"}));

TEST_F(PointerTest, DragAlongAPath) {
    InputDriver driver(input);
    const std::vector<Vec2> path{{10, 10}, {10, 40}, {70, 40}};
    // Two legs of three steps make six moves: y goes 20, 30, 40, then x goes 30, 50, 70. Each
    // yields a Drag, and the first also yields the BeginDrag before it.
    driver.drag(path, 3);
    // The first move (10 px) begins the drag; its Drag carries that move.
    EXPECT_EQ(recorder.sequence(), "down begin drag drag drag drag drag drag up end");
    EXPECT_EQ(recorder.events[1].position, (Vec2{10, 20}));
    EXPECT_EQ(recorder.events[2].delta, (Vec2{0, 10}));
    Vec2 total;
    for (const auto& e : recorder.events) {
        EXPECT_EQ(e.pressPosition, (Vec2{10, 10}));
        if (e.type == PointerEventType::Drag) total += e.delta;
    }
    // The deltas add up to the whole way from (10, 10) to (70, 40), so no movement is lost to the
    // threshold.
    EXPECT_EQ(total, (Vec2{60, 30}));
    EXPECT_EQ(recorder.events.back().position, (Vec2{70, 40}));
    EXPECT_TRUE(recorder.events.back().dragged);
}

TEST_F(PointerTest, AThresholdOfZeroDragsOnAnyMove) {
    // With a threshold of 0 the one-pixel move below drags, while a press that never moves is not
    // covered here.
    input.setDragThreshold(0);
    InputDriver driver(input);
    driver.press({5, 5});
    driver.moveTo({6, 5});
    driver.release();
    EXPECT_EQ(recorder.sequence(), "down begin drag up end");
}

struct TouchCase {
    bool multiTouch;
    const char* sequence;
};

void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << (c.multiTouch ? "multi-touch on" : "multi-touch off");
}

class MultiTouchTest : public PointerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(MultiTouchTest, SecondFingerIsTrackedOnlyWithMultiTouch) {
    input.setMultiTouch(GetParam().multiTouch);
    InputDriver touch(input, InputDriver::Device::Touch);
    touch.press({100, 100}, 0);
    touch.press({300, 300}, 1);
    // Two pixels stay under the drag threshold, so with multi-touch on this finger still ends in a
    // click. With it off, the finger produces no events at all.
    touch.moveTo({302, 300}, 1);
    touch.release(1);
    touch.release(0);
    // A finger that comes down after the tracked one lifted is tracked, as pointer 0 again.
    touch.click({200, 200}, 1);
    EXPECT_EQ(recorder.sequence(true), GetParam().sequence);
    EXPECT_EQ(input.pressedCount(), 0);
}

// The lambda names the cases on and off, since GoogleTest accepts only letters, digits and
// underscores in test names.
INSTANTIATE_TEST_SUITE_P(
    Fingers, MultiTouchTest,
    ::testing::Values(TouchCase{false, "down#0 up#0 click#0 down#0 up#0 click#0"},
                      TouchCase{true, "down#0 down#1 up#1 click#1 up#0 click#0 down#0 up#0 click#0"}),
    [](const auto& info) { return std::string(info.param.multiTouch ? "on" : "off"); });

TEST_F(PointerTest, TouchPositionsAreScreenPixels) {
    InputDriver touch(input, InputDriver::Device::Touch);
    touch.press({135, 720});
    ASSERT_EQ(recorder.events.size(), 1u);
    // SDL touch events carry positions as fractions of the window, so converting back to pixels
    // can leave a small rounding error.
    EXPECT_NEAR(recorder.events[0].position.x, 135, 1e-3f);
    EXPECT_NEAR(recorder.events[0].position.y, 720, 1e-3f);
}

// Mouse events SDL derives from touches, and buttons other than the left one, are not pointers.
// Events go in as the window loop hands them over: to the Renderer, whose handler the input
// system is.
TEST_F(PointerTest, SyntheticAndOtherButtonEventsAreIgnored) {
    // One event is reused with a field changed at a time. The last variant, left button and not
    // from touch, must get through, which shows the earlier two were dropped for their device and
    // button rather than for a malformed event.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    world.system<eng::Renderer>()->handleEvent(e);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_RIGHT;
    world.system<eng::Renderer>()->handleEvent(e);
    EXPECT_TRUE(recorder.events.empty());
    e.button.button = SDL_BUTTON_LEFT;
    world.system<eng::Renderer>()->handleEvent(e);
    EXPECT_EQ(recorder.sequence(), "down");
}

TEST_F(PointerTest, ScrollCarriesWheelStepsAndPosition) {
    InputDriver(input).scroll({30, 40}, {0, -2});
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].type, PointerEventType::Scroll);
    EXPECT_EQ(recorder.events[0].position, (Vec2{30, 40}));
    EXPECT_EQ(recorder.events[0].scroll, (Vec2{0, -2}));
}

TEST_F(PointerTest, PriorityConsumingAndRemovalDuringDispatch) {
    Recorder high, low;
    // Higher numbers are served first, so these two sit on either side of the fixture's recorder.
    input.addListener(high, 10);
    input.addListener(low, -10);
    high.consume = true;
    InputDriver driver(input);
    driver.click({1, 1});
    EXPECT_EQ(high.sequence(), "down up click");
    EXPECT_TRUE(recorder.events.empty());

    // A listener removed by an earlier one during a dispatch gets nothing more.
    high.consume = false;
    // The first event high receives removes the recorder before its turn comes; later events
    // repeat the call for a listener already gone.
    high.onEvent = [&] { input.removeListener(recorder); };
    driver.click({1, 1});
    EXPECT_TRUE(recorder.events.empty());
    // A single sequence is expected because the first click was consumed by high. It also shows
    // that removing the middle listener does not make the dispatch skip the next one.
    EXPECT_EQ(low.sequence(), "down up click");
}

TEST_F(PointerTest, ScreenToWorldGoesThroughTheMainCamera) {
    // With no camera in the world there is nothing to convert through, so the result is empty.
    EXPECT_FALSE(input.toWorld({0, 0}).has_value());
    auto* camera = world.createObject("Camera")->addComponent<eng::Camera>();
    // The size is half the visible height: 2 * 4.8 = 9.6 units over 960 px.
    camera->setOrthographicSize(4.8f);  // 960 px tall: 100 px per unit
    camera->object().setPosition({2, 0, -10});
    auto expectNear = [](std::optional<Vec2> got, Vec2 want) {
        // A fatal assertion returns from the lambda alone, which is enough to avoid reading an
        // empty optional.
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(got->x, want.x, 1e-4f);
        EXPECT_NEAR(got->y, want.y, 1e-4f);
    };
    // The screen centre maps to the camera position.
    expectNear(input.toWorld({270, 480}), {2, 0});
    // 100 px right and 100 px up from the centre add one unit to each axis. Screen y grows
    // downwards and world y upwards, so the smaller 380 gives the larger y.
    expectNear(input.toWorld({370, 380}), {3, 1});
    expectNear(input.toScreen({3, 1}), {370, 380});
}

}  // namespace
