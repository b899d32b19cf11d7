/*
 * Converts between an object's local position and its world position using a kept copy of the
 * parent's position, scale and z turn. Every public call goes through refresh first, as read and
 * write trust the kept frame.
 */
#include "game/scenes/MoverPlacement.h"

#include <cmath>

#include "engine/core/object.h"

namespace decider {

// A shorter chain fails inside the loop and a longer one at the final test, so reparenting at any
// level is noticed.
bool MoverPlacement::stillHeld(const eng::Object& object) const {
    const eng::Object* a = object.parent();
    for (const Link& link : ancestors_) {
        if (!a || link.id != a->instanceId() || link.version != a->transformVersion()) return false;
        a = a->parent();
    }
    return !a;
}

void MoverPlacement::refresh(const eng::Object& object) {
    if (held_ && stillHeld(object)) return;
    ancestors_.clear();
    for (const eng::Object* a = object.parent(); a; a = a->parent())
        ancestors_.push_back({a->instanceId(), a->transformVersion()});
    held_ = true;
    const eng::Object* parent = object.parent();
    // With no parent the old frame stays behind unused, since read and write treat local as world.
    if (!parent) return;
    parentPosition_ = parent->position();
    parentScale_ = parent->lossyScale();
    const float turn = parent->eulerAngles().z;
    const float r = turn * eng::kDegToRad, back = -turn * eng::kDegToRad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    backCos_ = std::cos(back);
    backSin_ = std::sin(back);
}

eng::Vec3 MoverPlacement::position(const eng::Object& object) {
    refresh(object);
    return read(object);
}

void MoverPlacement::setPosition(eng::Object& object, eng::Vec3 world) {
    refresh(object);
    write(object, world);
}

eng::Vec3 MoverPlacement::read(const eng::Object& object) const {
    const eng::Vec3 l = object.localPosition();
    if (!object.parent()) return l;
    // Scale, then turn, then shift: under a parent at (10, 0) with scale 2 and a 90 degree turn,
    // local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    const eng::Vec3 pp = parentPosition_, ps = parentScale_;
    const float x = l.x * ps.x, y = l.y * ps.y;
    const float ox = cos_ * x - sin_ * y, oy = sin_ * x + cos_ * y;
    return {pp.x + ox, pp.y + oy, pp.z + l.z * ps.z};
}

void MoverPlacement::write(eng::Object& object, eng::Vec3 world) const {
    if (!object.parent()) {
        object.setLocalPosition(world);
        return;
    }
    const eng::Vec3 pp = parentPosition_, ps = parentScale_;
    const float x = world.x - pp.x, y = world.y - pp.y;
    const float lx = backCos_ * x - backSin_ * y, ly = backSin_ * x + backCos_ * y;
    // An axis the parent scales to zero has no inverse, so its local coordinate becomes 0 instead
    // of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    object.setLocalPosition({safeDiv(lx, ps.x), safeDiv(ly, ps.y), safeDiv(world.z - pp.z, ps.z)});
}

}  // namespace decider
