#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

InputSystem::InputSystem(World& world) : world_(world), renderer_(world.systemOrAdd<Renderer>()) {
    rendererAlive_ = renderer_.lifeToken();
    handlerId_ = renderer_.addEventHandler([this](const SDL_Event& e) { handleSdlEvent(e); });
}

InputSystem::~InputSystem() {
    if (!rendererAlive_.expired()) renderer_.removeEventHandler(handlerId_);
}

// --- listeners ---

void InputSystem::addListener(InputListener& listener, int priority) {
    removeListener(listener);
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), priority,
                               [](int p, const Listener& l) { return p > l.priority; });
    listeners_.insert(at, {&listener, priority, nextSerial_++});
}

void InputSystem::removeListener(InputListener& listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.listener == &listener; });
}

template <class Deliver>
void InputSystem::dispatch(const Deliver& deliver) {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&](const Listener& now) { return now.serial == l.serial; });
        if (stillListening && deliver(*l.listener)) return;
    }
}

void InputSystem::emit(PointerEventType type, const Pointer& p, Vec2 delta) {
    PointerEvent e;
    e.type = type;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    e.dragged = p.dragging;
    dispatch([&](InputListener& l) { return l.onPointerEvent(e); });
}

// --- pointers ---

InputSystem::Pointer* InputSystem::find(int pointerId) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

const InputSystem::Pointer* InputSystem::find(int pointerId) const {
    return const_cast<InputSystem*>(this)->find(pointerId);
}

std::optional<Vec2> InputSystem::pointerPosition(int pointerId) const {
    if (const Pointer* p = find(pointerId)) return p->position;
    return std::nullopt;
}

void InputSystem::pointerDown(int pointerId, Vec2 position) {
    // A press whose release never came (focus lost mid-press) ends quietly, without a click.
    if (find(pointerId)) {
        Pointer old = *find(pointerId);
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == pointerId; });
        emit(PointerEventType::Up, old);
        if (old.dragging) emit(PointerEventType::EndDrag, old);
    }
    pointers_.push_back({pointerId, position, position, false});
    emit(PointerEventType::Down, pointers_.back());
}

void InputSystem::pointerMove(int pointerId, Vec2 position) {
    Pointer* p = find(pointerId);
    if (!p || position == p->position) return;
    const Vec2 delta = position - p->position;
    p->position = position;
    if (!p->dragging && (position - p->pressPosition).length() >= dragThreshold_) {
        p->dragging = true;
        emit(PointerEventType::BeginDrag, *p);
        p = find(pointerId);  // a listener may have fed more input
        if (!p) return;
    }
    if (p->dragging) emit(PointerEventType::Drag, *p, delta);
}

void InputSystem::pointerUp(int pointerId, Vec2 position) {
    if (!find(pointerId)) return;
    pointerMove(pointerId, position);
    const Pointer* p = find(pointerId);
    if (!p) return;
    const Pointer released = *p;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == pointerId; });
    emit(PointerEventType::Up, released);
    if (released.dragging)
        emit(PointerEventType::EndDrag, released);
    else
        emit(PointerEventType::Click, released);
}

void InputSystem::scroll(Vec2 position, Vec2 steps) {
    PointerEvent e;
    e.type = PointerEventType::Scroll;
    e.pointerId = kMousePointerId;
    e.position = position;
    e.pressPosition = position;
    e.scroll = steps;
    dispatch([&](InputListener& l) { return l.onPointerEvent(e); });
}

void InputSystem::text(std::string utf8) {
    if (utf8.empty()) return;
    const TextEvent e{std::move(utf8)};
    dispatch([&](InputListener& l) { return l.onTextEvent(e); });
}

void InputSystem::key(SDL_Keycode keycode, bool down, bool repeat) {
    const KeyEvent e{keycode, down, repeat};
    dispatch([&](InputListener& l) { return l.onKeyEvent(e); });
}

// --- SDL ---

void InputSystem::handleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    const PixelSize screen = screenSize();
    const Vec2 at{e.x * static_cast<float>(screen.width), e.y * static_cast<float>(screen.height)};
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.finger == e.fingerId; });
    if (type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        if (!multiTouch_ && !fingers_.empty()) return;
        int id = 0;
        while (
            std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointerId == id; }))
            ++id;
        fingers_.push_back({e.fingerId, id});
        pointerDown(id, at);
        return;
    }
    if (known == fingers_.end()) return;  // an ignored finger
    const int id = known->pointerId;
    if (type == SDL_FINGERMOTION) {
        pointerMove(id, at);
    } else {
        fingers_.erase(known);
        pointerUp(id, at);
    }
}

void InputSystem::handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                pointerDown(kMousePointerId,
                            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            else
                pointerUp(kMousePointerId,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            pointerMove(kMousePointerId,
                        {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            scroll({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)},
                   {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            handleFinger(event.tfinger, event.type);
            return;
        case SDL_TEXTINPUT:
            text(event.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return;
        default:
            return;
    }
}

void InputSystem::startTextInput() {
    textInput_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputSystem::stopTextInput() {
    textInput_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// --- coordinates ---

PixelSize InputSystem::screenSize() const {
    return renderer_.screenSize();
}

std::optional<Vec2> InputSystem::toWorld(Vec2 screen) const {
    const Camera* camera = Camera::main(world_);
    if (!camera) return std::nullopt;
    return camera->screenToWorld(screen, screenSize());
}

std::optional<Vec2> InputSystem::toScreen(Vec2 world) const {
    const Camera* camera = Camera::main(world_);
    if (!camera) return std::nullopt;
    return camera->worldToScreen(world, screenSize());
}

}  // namespace eng
