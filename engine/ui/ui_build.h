// Small helpers for building UI in code (templates describe most UI; tests, dropdown lists and
// tools build some by hand).
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// An object with a RectTransform under `parent`, of `size` with centred anchors and pivot.
inline RectTransform& createElement(World& world, std::string name, Object* parent, Vec2 size = {100, 100}) {
    Object* o = world.createObject(std::move(name), parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->setSizeDelta(size);
    return *rt;
}

// An element placed by its top-left corner, `at` from the parent's top-left with y down (as
// pages laid out like text are).
inline RectTransform& createTopLeftElement(World& world, std::string name, Object* parent, Vec2 at,
                                           Vec2 size) {
    RectTransform& rt = createElement(world, std::move(name), parent, size);
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setSizeDelta(size);
    rt.setAnchoredPosition({at.x, -at.y});
    return rt;
}

// Fills the parent, inset by `min` from its lower-left and `max` from its upper-right corner.
inline void stretchToParent(RectTransform& rt, Vec2 insetMin = {}, Vec2 insetMax = {}) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setOffsetMin(insetMin);
    rt.setOffsetMax(-insetMax);
}

// Fixed size, anchored and pivoted at the same fraction of the parent, at an offset from it.
inline void placeAt(RectTransform& rt, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(offset);
}

}  // namespace eng::ui
