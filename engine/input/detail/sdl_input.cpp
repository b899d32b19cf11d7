/*
 * Translates SDL events into InputSystem calls and keeps no state of its own: which pointers are
 * pressed and which finger has which number is InputSystem's business. Mouse positions pass
 * through as pixels, while touch positions are scaled to pixels first.
 */
#include "engine/input/detail/sdl_input.h"

#include "engine/input/input_system.h"

namespace eng::detail {
namespace {

// SDL gives touch positions as fractions of the window.
void touch(InputSystem& input, const SDL_TouchFingerEvent& e, Uint32 type) {
    // On a screen 800 pixels wide, a finger at x 0.25 lands at 200.
    const PixelSize screen = input.screenSize();
    const Vec2 at{e.x * static_cast<float>(screen.width), e.y * static_cast<float>(screen.height)};
    // Up can be the fallback because the switch below sends only finger down, motion and up here.
    const TouchPhase phase = type == SDL_FINGERDOWN     ? TouchPhase::Down
                             : type == SDL_FINGERMOTION ? TouchPhase::Move
                                                        : TouchPhase::Up;
    input.touch(phase, e.fingerId, at);
}

}  // namespace

void feedSdlEvent(InputSystem& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons are dropped because they would share the left button's pointer id: a
            // right press during a left one would end it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.pointerDown(kMousePointerId,
                                  {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            else
                input.pointerUp(kMousePointerId,
                                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return;
        case SDL_MOUSEMOTION:
            // Motion is passed on with no button held too; pointerMove ignores a pointer that is
            // not pressed.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.pointerMove(kMousePointerId,
                              {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports opposite signs, so a preciseY of -1 is handed on as +1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.scroll({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)},
                         {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            touch(input, event.tfinger, event.type);
            return;
        case SDL_TEXTINPUT:
            input.text(event.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key arrives as further key-downs with a nonzero repeat count, which listeners
            // get as a flag.
            input.key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return;
        default:
            return;
    }
}

}  // namespace eng::detail
