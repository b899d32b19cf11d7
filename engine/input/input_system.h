// Input for the world: mouse, touch and keyboard events become pointer, text and key events
// handed to listeners (the UI toolkit, game components). The system adds itself to the
// world's Renderer as an event handler, so the window loop feeds it; tests feed it through an
// InputDriver, which makes the same window events.
//
// A press is a click when it is released without having dragged; it drags once the pointer
// has moved dragThreshold pixels from where it went down. Events go out at once, inside the
// call that fed them; no time is involved, so scripted input is deterministic.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_events.h"
#include "engine/render/pixel_types.h"

namespace eng {

class Renderer;

class InputSystem : public WorldSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    // Higher priority first; equal priorities in the order added. Safe during a dispatch: a
    // removed listener gets nothing more, an added one starts with the next event. The
    // listener must stay alive until removed.
    void addListener(InputListener& listener, int priority = 0);
    void removeListener(InputListener& listener);

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Off: while one finger is tracked every other finger is ignored, its lifting included.
    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }

    // What window events become, screen pixels.
    void pointerDown(int pointerId, Vec2 position);
    void pointerMove(int pointerId, Vec2 position);
    void pointerUp(int pointerId, Vec2 position);
    void scroll(Vec2 position, Vec2 steps);
    void text(std::string utf8);
    void key(SDL_Keycode key, bool down, bool repeat = false);
    // A finger, told apart by `finger`, becomes the lowest free pointer id while it is down.
    // With multi-touch off only the first finger down is followed.
    void touch(TouchPhase phase, std::int64_t finger, Vec2 position);

    bool isPressed(int pointerId) const { return find(pointerId) != nullptr; }
    std::optional<Vec2> pointerPosition(int pointerId) const;
    int pressedCount() const { return static_cast<int>(pointers_.size()); }

    // Text fields ask for text input (on-screen keyboards, input methods) while focused.
    void startTextInput();
    void stopTextInput();
    bool textInputActive() const { return textInput_; }

    // The screen the pointer positions refer to (the Renderer's).
    PixelSize screenSize() const;
    // Through the main camera; nullopt without one.
    std::optional<Vec2> toWorld(Vec2 screen) const;
    std::optional<Vec2> toScreen(Vec2 world) const;

private:
    struct Pointer {
        int id;
        Vec2 position;
        Vec2 pressPosition;
        bool dragging = false;
    };
    struct Listener {
        InputListener* listener;
        int priority;
        std::uint64_t serial;
    };
    struct Finger {
        std::int64_t finger;
        int pointerId;
    };

    Pointer* find(int pointerId);
    const Pointer* find(int pointerId) const;
    template <class Deliver>
    void dispatch(const Deliver& deliver);
    void emit(PointerEventType type, const Pointer& p, Vec2 delta = {});

    World& world_;
    Renderer& renderer_;
    std::weak_ptr<const void> rendererAlive_;
    int handlerId_ = 0;
    std::vector<Listener> listeners_;
    std::uint64_t nextSerial_ = 1;
    std::vector<Pointer> pointers_;
    std::vector<Finger> fingers_;
    float dragThreshold_ = kDefaultDragThreshold;
    bool multiTouch_ = true;
    bool textInput_ = false;
};

}  // namespace eng
