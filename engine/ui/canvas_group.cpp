/*
 * Works out the opacity and input state that an object inherits, by folding in its own groups
 * after those of its ancestors, root first. Interactable, the ignore flag, enabling and disabling
 * notify the UI system, if the world has one; alpha is only clamped and stored.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    noteLookChange();
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    noteLookChange();
}

void CanvasGroup::noteLookChange() const {
    if (UiSystem* ui = world().system<UiSystem>()) ui->noteLookChange();
}

CanvasGroup::Effect CanvasGroup::combine(const Object& object, Effect e) {
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->alive() || !g->enabled()) continue;
        // The reset comes before this group's own values: below a parent alpha of 0.5, an ignoring
        // group at 0.8 yields 0.8, not 0.4.
        if (g->ignoreParentGroups_) e = Effect{};
        e.alpha *= g->alpha_;
        e.interactable = e.interactable && g->interactable_;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::effectAt(const Object& object) {
    // Top-down, so that a group ignoring its parents resets what lies above it.
    return combine(object, object.parent() ? effectAt(*object.parent()) : Effect{});
}

}  // namespace eng::ui
