#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace eng::ui {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::combine(const Object& object, Effect e) {
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->alive() || !g->enabled()) continue;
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
