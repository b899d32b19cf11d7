/*
 * Builds SDL events by hand and passes them straight to feedSdlEvent, not through SDL's queue, so
 * listeners have run by the time a call returns. press and moveTo remember each finger's position
 * for release to use, and click and drag are made of these three.
 */
#include "engine/input/input_driver.h"

#include <cmath>
#include <cstring>

#include "engine/input/detail/sdl_input.h"

namespace eng {
namespace {

// Must differ from SDL_MOUSE_TOUCHID, whose finger events feedSdlEvent drops.
constexpr SDL_TouchID kDriverTouchDevice = 7;

}  // namespace

// The type must suit device_: the device decides which member of the event union is filled, the
// type which one feedSdlEvent reads.
void InputDriver::send(Uint32 type, Vec2 at, int finger) {
    SDL_Event e{};
    e.type = type;
    if (device_ == Device::Mouse) {
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = 0;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    } else {
        // The receiving side multiplies by the same screen size, so x 200 on an 800 pixel wide
        // screen travels as 0.25. A zero size sends 0 instead of dividing by it.
        const PixelSize screen = input_.screenSize();
        e.tfinger.touchId = kDriverTouchDevice;
        // This only tells fingers apart; InputSystem gives out its own pointer numbers, so finger
        // 3 pressed alone becomes pointer 0.
        e.tfinger.fingerId = 100 + finger;
        e.tfinger.x = screen.width > 0 ? at.x / static_cast<float>(screen.width) : 0;
        e.tfinger.y = screen.height > 0 ? at.y / static_cast<float>(screen.height) : 0;
        e.tfinger.pressure = 1;
    }
    detail::feedSdlEvent(input_, e);
}

void InputDriver::press(Vec2 at, int finger) {
    // One key for the mouse, so that press, moveTo and release share a position whatever finger is
    // passed.
    if (device_ == Device::Mouse) finger = 0;
    positions_[finger] = at;
    send(device_ == Device::Mouse ? SDL_MOUSEBUTTONDOWN : SDL_FINGERDOWN, at, finger);
}

void InputDriver::moveTo(Vec2 to, int finger) {
    if (device_ == Device::Mouse) finger = 0;
    positions_[finger] = to;
    send(device_ == Device::Mouse ? SDL_MOUSEMOTION : SDL_FINGERMOTION, to, finger);
}

void InputDriver::release(int finger) {
    if (device_ == Device::Mouse) finger = 0;
    const Vec2 at = positions_[finger];
    send(device_ == Device::Mouse ? SDL_MOUSEBUTTONUP : SDL_FINGERUP, at, finger);
}

void InputDriver::click(Vec2 at, int finger) {
    press(at, finger);
    release(finger);
}

// With 2 steps, the path (0, 0), (10, 0) presses at (0, 0), moves to (5, 0) and (10, 0), and
// releases there. A single point is a plain click, and a step count below 1 counts as 1.
void InputDriver::drag(std::span<const Vec2> path, int stepsPerSegment, int finger) {
    if (path.empty()) return;
    const int steps = stepsPerSegment > 0 ? stepsPerSegment : 1;
    press(path.front(), finger);
    for (std::size_t i = 1; i < path.size(); ++i)
        for (int s = 1; s <= steps; ++s)
            moveTo(lerp(path[i - 1], path[i], static_cast<float>(s) / static_cast<float>(steps)), finger);
    release(finger);
}

void InputDriver::scroll(Vec2 at, Vec2 steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = 0;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // The whole steps lose their fraction, but feedSdlEvent reads the precise ones: 0.5 is sent as
    // y 0 and preciseY 0.5.
    e.wheel.x = static_cast<Sint32>(steps.x);
    e.wheel.y = static_cast<Sint32>(steps.y);
    e.wheel.preciseX = steps.x;
    e.wheel.preciseY = steps.y;
    e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
    e.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
    detail::feedSdlEvent(input_, e);
}

void InputDriver::typeText(std::string_view utf8) {
    constexpr std::size_t kMaxBytes = sizeof(SDL_TextInputEvent::text) - 1;
    while (!utf8.empty()) {
        // The check looks at the first byte left out. With 30 ASCII bytes and then a two-byte
        // character, n starts at 31, byte 31 is a continuation, and n drops to 30, leaving the
        // character for the next event.
        std::size_t n = std::min(kMaxBytes, utf8.size());
        // Back off continuation bytes (10xxxxxx) so a code point is never cut.
        const std::size_t whole = n;
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        // With n at 0 nothing would be removed below and the loop would never end.
        if (n == 0) n = whole;  // not UTF-8 at all: pass it on as it is
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, utf8.data(), n);
        e.text.text[n] = '\0';
        detail::feedSdlEvent(input_, e);
        utf8.remove_prefix(n);
    }
}

void InputDriver::pressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    detail::feedSdlEvent(input_, e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    detail::feedSdlEvent(input_, e);
}

}  // namespace eng
