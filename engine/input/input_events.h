// What input becomes: pointer events (mouse and touch alike), text and keys. Positions are
// screen pixels, origin at the top-left, y down (Camera / InputSystem::toWorld convert).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/math.h"

namespace eng {

// The mouse's left button; touches are numbered from 0 in the order fingers come down
// (a lifted finger's number is reused).
inline constexpr int kMousePointerId = -1;

enum class PointerEventType {
    Down,
    Up,         // always after Down; `dragged` says whether the press became a drag
    Click,      // after Up, for a press released without a drag
    BeginDrag,  // the pointer moved dragThreshold pixels from where it was pressed
    Drag,       // every move of a dragging pointer, starting with the one that began it
    EndDrag,    // after Up of a press that dragged
    Scroll,     // mouse wheel, at the mouse's position
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = kMousePointerId;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down (Scroll: its position)
    Vec2 delta;          // Drag: movement since the previous Drag
    Vec2 scroll;         // Scroll: wheel steps, +y away from the user, +x to the right
    bool dragged = false;
};

enum class TouchPhase { Down, Move, Up };

struct TextEvent {
    std::string text;  // UTF-8, one or more code points
};

struct KeyEvent {
    SDL_Keycode key = SDLK_UNKNOWN;
    bool down = true;
    bool repeat = false;
    // Escape on desktops, the back button on phones.
    bool isBack() const { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
};

// Implement what you need; return true to consume the event (listeners after you do not see
// it). Called on the main thread, between ticks in the window loop, or inside whatever call
// fed the input (the test driver).
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual bool onPointerEvent(const PointerEvent& event) {
        (void)event;
        return false;
    }
    virtual bool onTextEvent(const TextEvent& event) {
        (void)event;
        return false;
    }
    virtual bool onKeyEvent(const KeyEvent& event) {
        (void)event;
        return false;
    }
};

}  // namespace eng
