/*
 * Routes input to UI elements and keeps the sorted list of canvases. A press is raycast through
 * the canvases from the last one back and recorded in presses_ with the objects that will take its
 * later events, so a drag goes to where the press began. The record lasts from Down through any
 * drag and Up until Click or EndDrag removes it. Text and keys go to the one component in focus_,
 * which a press outside it clears. Changes to the canvas list requested while refreshCanvases
 * walks it are queued and applied after the walk.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace eng::ui {
namespace {

// Finds what one canvas has at a point. Each hit overwrites the one before, so the last graphic
// the walk meets wins, across objects and among the graphics of one object.
class RaycastWalker final : public UiWalker {
public:
    explicit RaycastWalker(Vec2 world) : world_(world) {}

    bool enter(const UiNode& node) override {
        // Children never leave their parents' clip.
        if (!node.clip.allows(world_)) return false;
        // Passes over this object alone; its children are still visited, as each node carries its
        // own group state.
        if (!node.group.blocksRaycasts) return true;
        for (const auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->alive() || !g->enabled() || !g->raycastTarget()) continue;
            if (node.rect.contains(node.placement.inverse(world_))) {
                object = node.object;
                graphic = g;
            }
        }
        return true;
    }

    Object* object = nullptr;
    Graphic* graphic = nullptr;

private:
    Vec2 world_;
};

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), renderer_(world.systemOrAdd<Renderer>()), input_(world.systemOrAdd<InputSystem>()) {
    input_.addListener(*this, kInputPriority);
    // The token expires with the renderer, and the destructor checks it before removing the screen
    // listener.
    rendererLife_ = renderer_.lifeToken();
    screenListener_ = renderer_.addScreenListener([this](PixelSize screen) { refreshCanvases(screen); });
}

// The world takes systems down in reverse order of their place, and this one is placed after
// the InputSystem it made, so that is still there.
UiSystem::~UiSystem() {
    input_.removeListener(*this);
    if (!rendererLife_.expired()) renderer_.removeScreenListener(screenListener_);
}

// --- canvases ---

void UiSystem::addCanvas(Canvas& canvas) {
    if (walkingCanvases_) {
        pendingCanvases_.push_back({&canvas, PendingCanvas::Add});
        return;
    }
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    // Equal orders stay in the order they were added: a canvas of order 5 put into 0, 5, 10 lands
    // just before the 10. As raycast starts from the back, it is asked before the older 5.
    auto at = std::upper_bound(canvases_.begin(), canvases_.end(), canvas.sortingOrder(),
                               [](int order, const Canvas* c) { return order < c->sortingOrder(); });
    canvases_.insert(at, &canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    if (walkingCanvases_) {
        pendingCanvases_.push_back({&canvas, PendingCanvas::Remove});
        return;
    }
    std::erase(canvases_, &canvas);
}

void UiSystem::canvasOrderChanged(Canvas& canvas) {
    if (walkingCanvases_) {
        pendingCanvases_.push_back({&canvas, PendingCanvas::Reorder});
        return;
    }
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) return;
    // Taken out before its new place is searched for, since upper_bound needs a list sorted by the
    // orders the canvases report now.
    removeCanvas(canvas);
    addCanvas(canvas);
}

Vec2 UiSystem::screenToWorld(Vec2 screen) const {
    // Screen y runs down and world y runs up: on a screen 1080 high, y 100 becomes 980.
    // worldToScreen is the same flip back.
    return {screen.x, static_cast<float>(renderer_.screenSize().height) - screen.y};
}

Vec2 UiSystem::worldToScreen(Vec2 world) const {
    return {world.x, static_cast<float>(renderer_.screenSize().height) - world.y};
}

std::optional<UiSystem::Hit> UiSystem::raycast(Vec2 screen) const {
    const PixelSize size = renderer_.screenSize();
    const Vec2 world = screenToWorld(screen);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->alive() || !canvas->isActiveAndEnabled()) continue;
        RaycastWalker walker(world);
        walkCanvas(*canvas, size, walker);
        if (walker.object) return Hit{walker.object, walker.graphic, canvas};
    }
    return std::nullopt;
}

// --- focus ---

void UiSystem::setFocus(Component* component) {
    Component* old = focus_.get();
    if (old == component) return;
    // A component that is no KeyboardHandler clears the focus. focus_ changes before the old
    // holder is told, so its onFocusLost already sees the new state.
    focus_ = component && dynamic_cast<KeyboardHandler*>(component) ? Handle<Component>(component)
                                                                    : Handle<Component>();
    focusHeld_ = focus_.get() != nullptr;
    if (old)
        if (auto* k = dynamic_cast<KeyboardHandler*>(old)) k->onFocusLost();
}

void UiSystem::dropFocusIfGone() {
    Component* f = focus_.get();
    // A destroyed holder leaves nobody to notify; one that is merely disabled goes through
    // setFocus below and gets its onFocusLost.
    if (!f) {
        focus_.reset();
        focusHeld_ = false;
        return;
    }
    if (!f->isActiveAndEnabled()) setFocus(nullptr);
}

// --- presses ---

UiSystem::Press* UiSystem::findPress(int pointerId) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointerId == pointerId; });
    return it == presses_.end() ? nullptr : &*it;
}

const UiSystem::Press* UiSystem::findPress(int pointerId) const {
    return const_cast<UiSystem*>(this)->findPress(pointerId);
}

bool UiSystem::pointerDragging(int pointerId) const {
    const Press* p = findPress(pointerId);
    return p && p->dragging;
}

Object* UiSystem::dragTarget(int pointerId) const {
    const Press* p = findPress(pointerId);
    return p ? p->dragTarget.get() : nullptr;
}

// --- dispatch ---

Object* UiSystem::findHandler(Object* from, PointerEventType type) {
    // Climbs from the hit object towards the root, so a press on a plain label inside a button
    // reaches the button.
    for (Object* o = from; o; o = o->parent()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->alive() && c->enabled() && h->handlesPointer(type)) return o;
        }
    }
    return nullptr;
}

void UiSystem::deliver(Object& target, const PointerEventData& event) {
    // Handles, because a handler may destroy its neighbours (or the object).
    std::vector<Handle<Component>> takers;
    for (const auto& c : target.components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && c->alive() && c->enabled() && h->handlesPointer(event.type)) takers.emplace_back(c.get());
    }
    for (const Handle<Component>& t : takers) {
        Component* c = t.get();
        // An earlier handler may have disabled this one, so it is checked again.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && h->handlesPointer(event.type))
            h->onPointer(event);
    }
}

PointerEventData UiSystem::makeData(const PointerEvent& e, const Press* press,
                                    const std::optional<Hit>& hit) const {
    PointerEventData d;
    d.type = e.type;
    d.pointerId = e.pointerId;
    d.position = e.position;
    d.pressPosition = e.pressPosition;
    d.delta = e.delta;
    d.scroll = e.scroll;
    d.worldPosition = screenToWorld(e.position);
    d.pressWorldPosition = screenToWorld(e.pressPosition);
    d.worldDelta = {e.delta.x, -e.delta.y};
    d.dragging = e.dragged || (press && press->dragging);
    if (press) {
        d.pressTarget = press->pressed;
        d.canvas = press->canvas.get();
    }
    if (hit) {
        d.hit = hit->object;
        // During a press the canvas stays the one it began on, wherever the pointer is now.
        if (!press) d.canvas = hit->canvas;
    }
    return d;
}

void UiSystem::waitForLookChange(Selectable& selectable) {
    idleLooks_.emplace_back(&selectable);
}

void UiSystem::wakeIdleLooks() {
    std::vector<Handle<Selectable>> woken;
    // Swapped out first, so a selectable that registers again while being woken goes into the
    // fresh list, not the one being walked.
    woken.swap(idleLooks_);
    for (auto& h : woken)
        if (Selectable* s = h.get()) s->lookMayHaveChanged();
}

bool UiSystem::onPointerEvent(const PointerEvent& e) {
    noteLookChange();
    switch (e.type) {
        case PointerEventType::Down: {
            // Drops a leftover press of the same pointer, which keeps at most one per pointer id.
            std::erase_if(presses_, [&](const Press& p) { return p.pointerId == e.pointerId; });
            const auto hit = raycast(e.position);
            // Comes before the return for no hit, so a press on empty space ends the focus too,
            // and before delivery, so the old holder is told before the pressed element reacts.
            if (Component* f = focus_.get()) {
                const Object& fo = f->object();
                if (!hit || !(hit->object == &fo || hit->object->isDescendantOf(&fo))) setFocus(nullptr);
            }
            if (!hit) return false;
            Press p;
            p.pointerId = e.pointerId;
            p.pressed = hit->object;
            p.canvas = hit->canvas;
            p.downTarget = findHandler(hit->object, PointerEventType::Down);
            p.upTarget = findHandler(hit->object, PointerEventType::Up);
            p.clickTarget = findHandler(hit->object, PointerEventType::Click);
            // A BeginDrag handler anywhere up the tree beats a nearer object that handles only
            // Drag.
            Object* drag = findHandler(hit->object, PointerEventType::BeginDrag);
            p.dragTarget = drag ? drag : findHandler(hit->object, PointerEventType::Drag);
            presses_.push_back(p);
            const PointerEventData d = makeData(e, &presses_.back(), hit);
            // Uses the local p, since handlers may cause presses_ to change. Drag takers hear of
            // the press before Down is delivered, ahead of any drag.
            if (Object* t = p.dragTarget.get()) {
                std::vector<Handle<Component>> takers;
                for (const auto& c : t->components())
                    if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                        h && c->enabled() &&
                        (h->handlesPointer(PointerEventType::BeginDrag) ||
                         h->handlesPointer(PointerEventType::Drag)))
                        takers.emplace_back(c.get());
                for (const auto& c : takers)
                    if (Component* live = c.get(); live && live->isActiveAndEnabled())
                        dynamic_cast<PointerHandler*>(live)->onPressForDrag(d);
            }
            if (Object* t = p.downTarget.get()) deliver(*t, d);
            return true;
        }
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag: {
            Press* p = findPress(e.pointerId);
            if (!p) return false;
            p->dragging = true;
            // Copied before delivery: a handler that leads to a change of presses_ would leave p
            // dangling.
            const Handle<Object> target = p->dragTarget;
            const PointerEventData d = makeData(e, p, std::nullopt);
            if (Object* t = target.get()) deliver(*t, d);
            return true;
        }
        case PointerEventType::Up: {
            Press* p = findPress(e.pointerId);
            if (!p) return false;
            // The press stays recorded, because the Click or EndDrag that follows looks it up.
            const Handle<Object> target = p->upTarget;
            const PointerEventData d = makeData(e, p, raycast(e.position));
            if (Object* t = target.get()) deliver(*t, d);
            return true;
        }
        case PointerEventType::Click: {
            Press* p = findPress(e.pointerId);
            if (!p) return false;
            const Press press = *p;
            std::erase_if(presses_, [&](const Press& q) { return q.pointerId == e.pointerId; });
            Object* target = press.clickTarget.get();
            // A press that became a drag makes no click, but the event still counts as handled.
            if (!target || press.dragging) return true;
            const auto hit = raycast(e.position);
            // The release must lead to the same handler as the press: letting go over another
            // child of the button clicks it, letting go over a different button does not.
            if (!hit || findHandler(hit->object, PointerEventType::Click) != target) return true;
            deliver(*target, makeData(e, &press, hit));
            return true;
        }
        case PointerEventType::EndDrag: {
            Press* p = findPress(e.pointerId);
            if (!p) return false;
            const Press press = *p;
            // Removed before the handler runs, so pointerDragging is already false there. The drag
            // target gets its end wherever the pointer was released.
            std::erase_if(presses_, [&](const Press& q) { return q.pointerId == e.pointerId; });
            if (Object* t = press.dragTarget.get()) deliver(*t, makeData(e, &press, std::nullopt));
            return true;
        }
        case PointerEventType::Scroll: {
            // Needs no press. Returns true over any hit, even when nothing up the tree handles
            // scrolling.
            const auto hit = raycast(e.position);
            if (!hit) return false;
            if (Object* t = findHandler(hit->object, PointerEventType::Scroll))
                deliver(*t, makeData(e, nullptr, hit));
            return true;
        }
    }
    return false;
}

bool UiSystem::onTextEvent(const TextEvent& event) {
    // The holder may have been disabled or destroyed since the last tick.
    dropFocusIfGone();
    auto* k = dynamic_cast<KeyboardHandler*>(focus_.get());
    return k && k->onText(event);
}

bool UiSystem::onKeyEvent(const KeyEvent& event) {
    dropFocusIfGone();
    auto* k = dynamic_cast<KeyboardHandler*>(focus_.get());
    return k && k->onKey(event);
}

// --- world ---

void UiSystem::tick(const Clock&) {
    // A canvas group destroyed on its own only notes its change at the end of the tick: the
    // idle looks it may hold are settled here, before anything is drawn.
    if (!idleLooks_.empty() && world_.placementEpoch() != idleEpoch_) {
        // Remembered so that later ticks skip the loop until the epoch moves again. The entries
        // stay listed for wakeIdleLooks.
        idleEpoch_ = world_.placementEpoch();
        for (std::size_t i = 0; i < idleLooks_.size(); ++i)
            if (Selectable* s = idleLooks_[i].get()) s->settleIdleLook();
    }
    // focusHeld_ stays set when the holder is destroyed, which is how its loss is noticed here.
    if (focusHeld_) dropFocusIfGone();
}

void UiSystem::refreshCanvases(PixelSize screen) {
    // A refresh may lead back into this function; only the outermost call clears the flag and
    // applies the queue, so no walk still under way sees the list change.
    const bool outer = !walkingCanvases_;
    walkingCanvases_ = true;
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i]; c->alive()) c->refresh(screen);
    if (!outer) return;
    // Must be cleared first: with the flag up, addCanvas and the others would queue each change
    // again and the loop in applyPendingCanvases would not end.
    walkingCanvases_ = false;
    applyPendingCanvases();
}

void UiSystem::applyPendingCanvases() {
    // In the order they were asked for; an add may be undone by a later remove.
    for (std::size_t i = 0; i < pendingCanvases_.size(); ++i) {
        const PendingCanvas p = pendingCanvases_[i];
        switch (p.change) {
            case PendingCanvas::Add:
                addCanvas(*p.canvas);
                break;
            case PendingCanvas::Remove:
                removeCanvas(*p.canvas);
                break;
            case PendingCanvas::Reorder:
                canvasOrderChanged(*p.canvas);
                break;
        }
    }
    pendingCanvases_.clear();
}

void UiSystem::objectReparented(Object& object) {
    noteLookChange();
    if (RectTransform* rt = RectTransform::of(object)) rt->adoptParent();
}

void UiSystem::objectActivationChanged(Object& root) {
    // Only switching on needs a layout; a subtree that is now inactive is left as it is.
    if (!root.activeInHierarchy()) return;
    if (RectTransform* rt = RectTransform::of(root)) rt->applyLayout();
}

}  // namespace eng::ui
