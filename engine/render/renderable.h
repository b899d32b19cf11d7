// Base of every component the renderer draws. The world is drawn in ascending sorting order;
// equal orders keep hierarchy order (depth first: a parent before its children, children in
// sibling order, roots in their order). Inactive objects and disabled components are skipped.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/draw_context.h"

namespace eng {

class Renderable : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Called once per frame with the frame's context. Keep it to drawing: game state changes
    // belong in ticks, and frames may run without ticks in between.
    virtual void draw(DrawContext& context) = 0;

protected:
    WorldPlacement placement() const {
        const Object& o = object();
        const Vec3 s = o.lossyScale();
        return {o.position().xy(), o.rotation(), {s.x, s.y}};
    }

private:
    int sortingOrder_ = 0;
};

}  // namespace eng
