// Scripted input for tests: presses, moves, drags, wheel steps, typed text and keys, made
// into the SDL events a real mouse, touch screen or keyboard would send and handed to the
// InputSystem, so they take the same path as real input. Mouse positions are whole pixels,
// as SDL reports them (others are rounded); touch positions are scaled to the screen size.
#pragma once

#include <SDL.h>

#include <map>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/input_system.h"

namespace eng {

class InputDriver {
public:
    enum class Device { Mouse, Touch };

    explicit InputDriver(InputSystem& input, Device device = Device::Mouse)
        : input_(input), device_(device) {}

    // `finger` tells touches apart; the mouse has one pointer and ignores it.
    void press(Vec2 at, int finger = 0);
    void moveTo(Vec2 to, int finger = 0);
    // Where the pointer is.
    void release(int finger = 0);
    void click(Vec2 at, int finger = 0);
    // Presses at the first point, moves to each next one in `stepsPerSegment` equal moves,
    // releases at the last.
    void drag(std::span<const Vec2> path, int stepsPerSegment = 1, int finger = 0);
    void scroll(Vec2 at, Vec2 steps);

    // As SDL delivers typing: UTF-8 in events of at most 31 bytes, never splitting a code point.
    void typeText(std::string_view utf8);
    // Down then up.
    void pressKey(SDL_Keycode key);
    void pressBack() { pressKey(SDLK_ESCAPE); }

private:
    void send(Uint32 type, Vec2 at, int finger);

    InputSystem& input_;
    Device device_;
    std::map<int, Vec2> positions_;
};

}  // namespace eng
