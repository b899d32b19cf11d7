/*
 * Walks the object's children in sibling order and places each active one that has a rectangle
 * below the one before. Values are written only where they differ, so repeating the layout every
 * tick leaves a settled stack untouched.
 */
#include "game/cheat/CheatStack.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace decider {

void CheatStack::Arrange() {
    float y = padding;
    bool any = false;
    for (eng::Object* child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->getComponent<eng::ui::RectTransform>();
        if (!rt) continue;
        const float h = rt->sizeDelta().y;
        if (rt->anchorMin() != eng::Vec2{0, 1} || rt->anchorMax() != eng::Vec2{1, 1}) {
            rt->setAnchors({0, 1}, {1, 1});
            rt->setSizeDelta({0, h});
        }
        if (rt->pivot() != eng::Vec2{0.5f, 1}) rt->setPivot({0.5f, 1});
        if (rt->anchoredPosition() != eng::Vec2{0, -y}) rt->setAnchoredPosition({0, -y});
        y += h + spacing;
        any = true;
    }
    // The loop adds a gap after each child, so the last one is taken back. Heights 40 and 60 with
    // spacing 12 and no padding give 124 - 12 = 112.
    if (any) y -= spacing;
    y += padding;
    if (!fitHeight) return;
    if (auto* own = object().getComponent<eng::ui::RectTransform>()) {
        // Only the height: the width follows the object's anchors.
        if (own->sizeDelta().y != y && own->anchorMin().y == own->anchorMax().y)
            own->setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, y);
    }
}

}  // namespace decider
