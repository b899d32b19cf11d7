#include "engine/physics/detail/placement.h"

#include "engine/core/object.h"

namespace eng::detail {

Pose worldPose(const Object& object) {
    if (!object.parent()) return {object.localPosition().xy(), object.localRotation()};
    const Object::WorldFrame frame = object.worldFrame();
    return {frame.position.xy(), frame.euler.z};
}

Pose worldPose(const Object& object, ParentFrames& frames, std::uint64_t poseEpoch) {
    if (!object.parent()) return {object.localPosition().xy(), object.localRotation()};
    const Object::WorldFrame frame = object.frameUnder(frames.of(*object.parent(), poseEpoch));
    return {frame.position.xy(), frame.euler.z};
}

void ParentFrames::read(const Object& parent, std::uint64_t poseEpoch) {
    frame_ = parent.worldFrame();
    parent_ = &parent;
    epoch_ = poseEpoch;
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
        if (same && i < seen_.size() && seen_[i] == now) continue;
        if (same) seen_.resize(i);
        same = false;
        seen_.push_back(now);
    }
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
