/*
 * Turns pointer, touch, wheel, text and key input into events and offers each to the listeners in
 * priority order until one consumes it. Touches are first mapped to pointer numbers and then share
 * pointerDown, pointerMove and pointerUp with the mouse; pointers_ holds the pointers now pressed.
 * Listeners run inside these calls and may feed more input or change the listener list, so state
 * is updated before an event goes out, and a Pointer* must not be kept across one.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/detail/sdl_input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

InputSystem::InputSystem(World& world) : world_(world), renderer_(world.systemOrAdd<Renderer>()) {
    rendererAlive_ = renderer_.lifeToken();
    handlerId_ = renderer_.addEventHandler([this](const SDL_Event& e) { detail::feedSdlEvent(*this, e); });
}

InputSystem::~InputSystem() {
    // The handler captures this, so it has to go while the Renderer lives. An expired token means
    // the Renderer went first and renderer_ must not be touched.
    if (!rendererAlive_.expired()) renderer_.removeEventHandler(handlerId_);
}

// --- listeners ---

void InputSystem::addListener(InputListener& listener, int priority) {
    // Adding a listener again moves it to its new priority instead of listing it twice.
    removeListener(listener);
    // The list is sorted by falling priority, and this finds the first lower one: adding 5 to 10,
    // 5, 0 puts it between the 5 and the 0.
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), priority,
                               [](int p, const Listener& l) { return p > l.priority; });
    listeners_.insert(at, {&listener, priority, nextSerial_++});
}

void InputSystem::removeListener(InputListener& listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.listener == &listener; });
}

// Walks a copy, because a callback may change listeners_, and checks each entry against the live
// list before calling it. The serial is compared, not the address, so a listener removed and added
// again during the dispatch counts as new and waits for the next event.
template <class Deliver>
void InputSystem::dispatch(const Deliver& deliver) {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&](const Listener& now) { return now.serial == l.serial; });
        if (stillListening && deliver(*l.listener)) return;
    }
}

// Everything is copied out of p before dispatch, since p may lie in pointers_, which a listener
// can change by feeding input.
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
        // Copied because the erase destroys the entry, which goes first so that listeners of the
        // Up no longer see the old press.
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
    // A mouse moving with no button held has no entry here, so hovering sends nothing.
    if (!p || position == p->position) return;
    const Vec2 delta = position - p->position;
    p->position = position;
    // The distance is measured from the press, so slow movement adds up: at a threshold of 10, a
    // press at (0, 0) starts dragging at (6, 8). The flag then stays set even if the pointer comes
    // back.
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
    // A release away from the last known position is a move first, so it can still begin a drag,
    // and the last Drag comes before Up.
    pointerMove(pointerId, position);
    const Pointer* p = find(pointerId);
    if (!p) return;
    // The erase invalidates p, and the events below still need its data.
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

// --- touches ---

void InputSystem::touch(TouchPhase phase, std::int64_t finger, Vec2 position) {
    auto known =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.finger == finger; });
    if (phase == TouchPhase::Down) {
        // A second down for a tracked finger would give it two pointer numbers.
        if (known != fingers_.end()) return;
        if (!multiTouch_ && !fingers_.empty()) return;
        // With pointers 0 and 2 taken, the next finger becomes 1.
        int id = 0;
        while (
            std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointerId == id; }))
            ++id;
        fingers_.push_back({finger, id});
        pointerDown(id, position);
        return;
    }
    if (known == fingers_.end()) return;  // an ignored finger
    const int id = known->pointerId;
    if (phase == TouchPhase::Move) {
        pointerMove(id, position);
    } else {
        // The id was copied above because erasing invalidates known. Erasing first frees the
        // number before listeners hear of the release.
        fingers_.erase(known);
        pointerUp(id, position);
    }
}

void InputSystem::startTextInput() {
    // The flag is set even without SDL video, so textInputActive also works in runs without a
    // window.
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
