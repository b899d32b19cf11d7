// Base of every component the renderer draws. The world is drawn in ascending sorting order;
// equal orders keep hierarchy order (depth first: a parent before its children, children in
// sibling order, roots in their order). Inactive objects and disabled components are skipped.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/draw_context.h"

namespace eng {

class Renderable : public Component {
public:
    // Drawing needs no tick, so a renderable asks for none from the start: a scene's hundreds
    // of them never pass through the world's tick list.
    Renderable() { stopTicks(); }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Called once per frame with the frame's context. Keep it to drawing: game state changes
    // belong in ticks, and frames may run without ticks in between.
    virtual void draw(DrawContext& context) = 0;

    // For a renderable whose picture is a pure function of its settings and placement (given
    // the view): a hash of them all (see PictureKey). The renderer keeps the leading
    // renderables of a frame whose keys hold still as one picture and draws that instead.
    // nullopt (the default): drawn every frame.
    virtual std::optional<std::uint64_t> pictureKey() const { return std::nullopt; }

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
