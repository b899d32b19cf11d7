/*
 * Turns object transforms into the flat poses physics works with, and writes simulated poses back
 * as local transforms. World poses go through one kept parent frame, which must be loaded with
 * ParentFrames::of for the object's parent before poseUnder or placeUnder is used. Collider
 * placements are instead composed from local transforms up to the body object. The watches compare
 * transform versions, or a chain id, with the last look to tell when such results need computing
 * again.
 */
#include "engine/physics/detail/placement.h"

#include <cmath>

#include "engine/core/object.h"

namespace eng::detail {

Pose worldPose(const Object& object) {
    if (!object.parent()) return {object.localPosition().xy(), object.localRotation()};
    const Object::WorldFrame frame = object.worldFrame();
    return {frame.position.xy(), frame.euler.z};
}

Pose worldPose(const Object& object, ParentFrames& frames, std::uint64_t poseEpoch) {
    if (!object.parent()) return {object.localPosition().xy(), object.localRotation()};
    frames.of(*object.parent(), poseEpoch);
    return frames.poseUnder(object);
}

Turn Turn::of(float degrees) {
    const float r = degrees * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

void ParentFrames::read(const Object& parent, std::uint64_t poseEpoch) {
    frame_ = parent.worldFrame();
    parent_ = &parent;
    epoch_ = poseEpoch;
    turn_ = Turn::of(frame_.euler.z);
    unturn_ = Turn::of(-frame_.euler.z);
}

// The arithmetic below is Object's own, step for step, so the figures agree to the bit.
Pose ParentFrames::poseUnder(const Object& object) const {
    const Object::WorldFrame& p = frame_;
    const Vec3 lp = object.localPosition();
    // Scale, then turn, then shift: under a parent at (10, 0) with scale 2 and angle 90, local (1,
    // 0) becomes (2, 0), then (0, 2), and ends at (10, 2).
    const Vec2 offset = turn_.apply({lp.x * p.scale.x, lp.y * p.scale.y});
    return {{p.position.x + offset.x, p.position.y + offset.y}, p.euler.z + object.localEulerAngles().z};
}

Object::Pose2D ParentFrames::placeUnder(Object& object, Vec2 position, float degrees) const {
    const Object::WorldFrame& frame = frame_;
    const Vec3 pp = frame.position;
    const Vec3 ps = frame.scale;
    // The object's world depth is carried through, so placing it in 2D leaves its z where it was.
    const Vec3 world{position.x, position.y, pp.z + object.localPosition().z * ps.z};
    const Vec2 local = unturn_.apply({world.x - pp.x, world.y - pp.y});
    // A parent axis scaled to 0 cannot be inverted; the local coordinate becomes 0 and the object
    // sits at the parent's position on that axis.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    const Vec3 lp{safeDiv(local.x, ps.x), safeDiv(local.y, ps.y), safeDiv(world.z - pp.z, ps.z)};
    object.setLocalPosition(lp);
    Vec3 e = frame.euler + object.localEulerAngles();
    e.z = degrees;
    const Vec3 le = e - frame.euler;
    object.setLocalEulerAngles(le);
    // The pose is rebuilt from the local values just written, not copied from the request, so it
    // includes the rounding a later read through poseUnder will show.
    const Vec2 offset = turn_.apply({lp.x * ps.x, lp.y * ps.y});
    return {{pp.x + offset.x, pp.y + offset.y}, (frame.euler + le).z};
}

void ParentFrames::forgetIfAbove(const Object& written) {
    for (const Object* o = parent_; o; o = o->parent())
        if (o == &written) {
            parent_ = nullptr;
            return;
        }
}

namespace {

// The same composition as Object::position(), with the body object as the origin.
Placement compose(const Object& o, const Object& bodyObject) {
    // The body object is the origin: its position and angle drop out but its world scale stays.
    // With scale 2 there, a child at local (1, 0) with scale 3 gets position (2, 0) and scale 6.
    if (&o == &bodyObject || !o.parent()) {
        const Vec3 s = o.lossyScale();
        return {{}, 0.0f, {s.x, s.y}};
    }
    Placement p = compose(*o.parent(), bodyObject);
    const Vec3 lp = o.localPosition();
    p.position += rotated({lp.x * p.scale.x, lp.y * p.scale.y}, p.degrees);
    p.degrees += o.localRotation();
    const Vec3 ls = o.localScale();
    p.scale = {p.scale.x * ls.x, p.scale.y * ls.y};
    return p;
}

}  // namespace

Placement placementIn(const Object& collider, const Object& bodyObject) {
    return compose(collider, bodyObject);
}

bool TransformWatch::changed(const Object* first, const Object* until) {
    std::size_t i = 0;
    bool same = true;
    for (const Object* o = first; o && o != until; o = o->parent(), ++i) {
        const std::pair<const Object*, std::uint32_t> now{o, o->transformVersion()};
        // The matching front of the chain is kept; the first difference cuts the rest off, and
        // everything from there is recorded anew.
        if (same && i < seen_.size() && seen_[i] == now) continue;
        if (same) seen_.resize(i);
        same = false;
        seen_.push_back(now);
    }
    // Reaching the end with entries left over means the chain got shorter, which counts as a
    // change. looked_ makes even an empty chain report true once.
    if (same && i == seen_.size() && looked_) return false;
    seen_.resize(i);
    looked_ = true;
    return true;
}

void readChain(const Object* first, const Object* until, TransformChain& out) {
    out.clear();
    for (const Object* o = first; o && o != until; o = o->parent())
        out.emplace_back(o, o->transformVersion());
}

bool TransformWatch::changed(std::uint64_t chainId) {
    if (looked_ && chainId_ == chainId) return false;
    chainId_ = chainId;
    looked_ = true;
    return true;
}

}  // namespace eng::detail
