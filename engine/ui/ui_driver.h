// UiDriver: drives UI in tests as a user would. Elements are found by their path under a
// canvas ("Popup/Panel/Ok"); clicks, drags, wheel steps and typing are made into real mouse
// (or touch) and keyboard events through an InputDriver, so they take the same path as real
// input: raycasts, canvas groups, handlers. An element that is missing, inactive or covered
// by something else at its middle is an error naming what is in the way, and nothing is sent.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"

namespace eng::ui {

class UiSystem;

class UiDriver {
public:
    explicit UiDriver(World& world, InputDriver::Device device = InputDriver::Device::Mouse);

    InputDriver& input() { return input_; }

    // Under any canvas, the canvas's own name first or not.
    Object* find(std::string_view path) const;
    // The middle of an element's rectangle (its position without one), screen pixels.
    Vec2 screenPointOf(const Object& element) const;
    // Ok when a press at the element's middle would land on it (or inside it).
    Result<void> checkHittable(std::string_view path) const;

    Result<void> click(std::string_view path);
    Result<void> press(std::string_view path);
    void release() { input_.release(); }
    // From the element's middle by `by` (reference units of its canvas, y up) in `steps`
    // moves, ticking the world `ticksPerStep` times after each move (for inertia).
    Result<void> drag(std::string_view path, Vec2 by, int steps = 8, int ticksPerStep = 0);
    Result<void> scroll(std::string_view path, Vec2 steps);
    // Clicks the field (taking the focus) and types.
    Result<void> type(std::string_view path, std::string_view utf8);
    void typeText(std::string_view utf8) { input_.typeText(utf8); }
    void pressKey(SDL_Keycode key) { input_.pressKey(key); }

private:
    Result<Vec2> target(std::string_view path) const;
    float scaleOf(const Object& element) const;

    World& world_;
    UiSystem& ui_;
    InputDriver input_;
};

}  // namespace eng::ui
