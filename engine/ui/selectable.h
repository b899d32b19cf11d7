// Selectable: what buttons, toggles, sliders, text fields and dropdowns share: the
// interactable switch (which every canvas group above must allow too) and the colour-tint
// transition of a target graphic: normal, pressed while a pointer holds it, disabled while it
// is not interactable, each fading in over fadeDuration seconds of unscaled time. With the
// transition off (Transition::None) the target's look is left alone. A press that turns into
// a drag taken by something else (a scroll view) no longer shows as pressed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_registry.h"

namespace eng::ui {

class CanvasGroup;
class UiSystem;

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds, unscaled
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Raised by setInteractable when the switch changes, with its new value.
    Event<bool>& onInteractableChanged() { return onInteractableChanged_; }
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool isInteractable() const;

    Transition transition() const { return transition_; }
    // Switching it off puts the target's tint back to white.
    void setTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic the transition tints; by default the first graphic on the same object.
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);

    State currentState() const;
    // Whether a pointer is holding it down now.
    bool isPressed() const;

    // The UI system's note that something its look depends on may have changed: an idle one
    // looks again on the next tick.
    void lookMayHaveChanged() {
        waiting_ = false;
        resumeTicks();
    }

    // Looks again now if idle and what it depends on no longer stands.
    void settleIdleLook() {
        if (!ticking() && isActiveAndEnabled() && !tickLook()) resumeTicks();
    }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // Idles until the UI system notes a change once nothing fades and the look stands.
    void onTick(float dt) override;
    // The per-tick look work; true when there is nothing to do until something changes.
    bool tickLook();
    // Moves the look towards the current state; instantly when asked.
    void updateLook(bool instant);

    friend void registerUiComponents(ComponentRegistry&);
    bool interactable_ = true;
    Event<bool> onInteractableChanged_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Handle<Graphic> target_;

private:
    Color stateColor(State state) const;
    int pressPointer_ = -2;  // none
    bool hasPress_ = false;
    State shown_ = State::Normal;
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeLeft_ = 0;
    bool lookValid_ = false;
    bool waiting_ = false;  // listed with the UI system for its next change
    // The UI system's count of changes as of the last look; none: looked at every tick.
    UiSystem* ui_ = nullptr;
    std::uint64_t lookChangesSeen_ = 0;
    // The groups above as of the last look: one destroyed on its own changes no count.
    std::vector<Handle<CanvasGroup>> groupsSeen_;
    bool lookStands() const;
    void noteLookSeen();
};

}  // namespace eng::ui
