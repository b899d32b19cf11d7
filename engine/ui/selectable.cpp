/*
 * Tracks whether a control is normal, pressed or disabled and tints a target graphic to match.
 * Setters and pointer events call updateLook, which picks the state's colour and either applies it
 * or starts a fade that tickLook advances. Once nothing fades, the component stops ticking and
 * waits for the UI system to note a change. The change count and the canvas groups remembered at
 * the last look decide whether that look still holds.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // A press does not survive being switched off, so switching back on shows the normal state
    // even if the pointer is still down.
    if (!on) hasPress_ = false;
    updateLook(false);
    onInteractableChanged_.invoke(on);
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::effectAt(object()).interactable;
}

void Selectable::setTransition(Transition transition) {
    if (transition_ == transition) return;
    transition_ = transition;
    if (transition == Transition::None) {
        if (Graphic* g = target_.get()) g->setTint({1, 1, 1, 1});
        fadeLeft_ = 0;
    } else {
        // Forgets the state shown before, since the tint was reset when the transition went off.
        lookValid_ = false;
        updateLook(true);
    }
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The outgoing graphic would otherwise keep the tint of the last state.
    if (Graphic* old = target_.get(); old && old != graphic && transition_ == Transition::ColorTint)
        old->setTint({1, 1, 1, 1});
    target_ = graphic;
    lookValid_ = false;
    updateLook(true);
}

bool Selectable::isPressed() const {
    if (!hasPress_ || !isInteractable()) return false;
    const UiSystem* ui = world().system<UiSystem>();
    // Once the pointer drags, only the object that took the drag counts as pressed. A slider
    // taking its own drag stays pressed, while a button inside a dragged scroll view does not.
    if (ui && ui->pointerDragging(pressPointer_)) {
        const Object* taker = ui->dragTarget(pressPointer_);
        return taker == &object();
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

Color Selectable::stateColor(State state) const {
    Color c = state == State::Pressed    ? colors_.pressed
              : state == State::Disabled ? colors_.disabled
                                         : colors_.normal;
    const float m = colors_.colorMultiplier;
    // Channels are capped at 1 after multiplying, alpha included: 0.78 and 0.5 with a multiplier
    // of 2 both become 1.
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
            std::min(1.0f, c.a * m)};
}

void Selectable::updateLook(bool instant) {
    resumeTicks();  // a fade may begin, or the groups seen change
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = target_.get();
    if (!g) return;
    // Noted even when the state turns out unchanged, or lookStands would keep failing and the
    // component could not go idle.
    noteLookSeen();
    const State state = currentState();
    // The state is already shown or being faded to; starting over would restart the fade.
    if (lookValid_ && state == shown_ && !instant) return;
    const Color to = stateColor(state);
    if (instant || colors_.fadeDuration <= 0 || !lookValid_) {
        g->setTint(to);
        fadeLeft_ = 0;
    } else {
        // Starts from the tint on screen, so a fade interrupted halfway turns round without a
        // jump.
        fadeFrom_ = g->tint();
        fadeLeft_ = colors_.fadeDuration;
    }
    fadeTo_ = to;
    shown_ = state;
    lookValid_ = true;
}

void Selectable::noteLookSeen() {
    if (!ui_) return;
    lookChangesSeen_ = ui_->lookChanges();
    groupsSeen_.clear();
    // Starts at the object itself, as a group may sit beside this component.
    for (const Object* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->alive() && g->enabled())
                groupsSeen_.emplace_back(g);
}

bool Selectable::lookStands() const {
    if (!ui_ || ui_->lookChanges() != lookChangesSeen_) return false;
    // A handle that has gone null means a group was destroyed, which the count does not tell.
    return std::all_of(groupsSeen_.begin(), groupsSeen_.end(),
                       [](const Handle<CanvasGroup>& g) { return g.get() != nullptr; });
}

bool Selectable::handlesPointer(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up;
}

void Selectable::onPointer(const PointerEventData& event) {
    if (event.type == PointerEventType::Down) {
        if (!isInteractable()) return;
        pressPointer_ = event.pointerId;
        hasPress_ = true;
        updateLook(false);
    } else if (event.type == PointerEventType::Up) {
        // Only the pointer that made the latest press can release it.
        if (hasPress_ && event.pointerId == pressPointer_) hasPress_ = false;
        updateLook(false);
    }
}

void Selectable::onCreate() {
    // A target assigned before creation is kept.
    if (!target_.get()) target_ = object().getComponent<Graphic>();
}

void Selectable::onEnable() {
    ui_ = world().system<UiSystem>();
    // Makes the first look after enabling apply at once instead of fading from an old tint.
    lookValid_ = false;
    updateLook(true);
}

void Selectable::onDisable() {
    hasPress_ = false;
    lookValid_ = false;
}

void Selectable::onTick(float) {
    if (!tickLook()) return;
    stopTicks();
    // tickLook returns true only with a UI system present, so ui_ is not null here. The flag keeps
    // the component from being listed twice when updateLook resumed ticks while it was still
    // waiting.
    if (!waiting_) ui_->waitForLookChange(*this);
    waiting_ = true;
}

bool Selectable::tickLook() {
    // Without the transition nothing is looked at; setTransition puts it back.
    if (transition_ != Transition::ColorTint) return ui_ != nullptr;
    // Nothing fading and nothing changed since the last look: nothing to do.
    if (fadeLeft_ <= 0 && lookValid_ && lookStands()) return true;
    // Also runs in mid-fade, so a state change redirects the fade at once.
    updateLook(false);
    // Just looked, with nothing to fade: the look stands until something changes.
    if (fadeLeft_ <= 0) return lookValid_ && lookStands();
    Graphic* g = target_.get();
    if (!g) return false;
    // Unscaled: menus over a paused game still respond.
    const float dt = world().clock().unscaledDeltaTime();
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    // With a duration of 0.1 and 0.025 left, t is 0.75. As fadeLeft_ stops at zero, the last step
    // lands exactly on the target colour.
    const float t = colors_.fadeDuration > 0 ? 1 - fadeLeft_ / colors_.fadeDuration : 1;
    g->setTint(lerp(fadeFrom_, fadeTo_, t));
    return false;
}

}  // namespace eng::ui
