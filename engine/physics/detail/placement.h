// Private to engine/physics: where a collider's object sits in the frame of its body.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng::detail {

// A pose in the world (degrees: the object's z angle).
struct Pose {
    Vec2 position;
    float degrees = 0;
    constexpr bool operator==(const Pose&) const = default;
};

Pose worldPose(const Object& object);

// A turn by a fixed angle, its sine and cosine taken once: the same figures rotated() gives.
struct Turn {
    float c = 1, s = 0;
    static Turn of(float degrees);
    Vec2 apply(Vec2 v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
};

// One parent's world frame, kept for the bodies under it (bodies of one scene mostly share a
// parent) while the pose epoch stands: the parents of bodies are watched for their pose, so
// the epoch moves whenever one of them or their ancestors is set.
class ParentFrames {
public:
    const Object::WorldFrame& of(const Object& parent, std::uint64_t poseEpoch) {
        if (parent_ != &parent || epoch_ != poseEpoch) read(parent, poseEpoch);
        return frame_;
    }
    // `written` was just placed: a frame kept for it or for anything below it is stale.
    void wrote(const Object& written) {
        // A child of the kept parent is below it: the common case, a body among its siblings.
        if (!parent_ || parent_ == written.parent() || (parent_ != &written && written.children().empty()))
            return;
        forgetIfAbove(written);
    }
    // Objects were reparented or bodies went: the kept parent may be gone.
    void clear() { parent_ = nullptr; }
    // Object::frameUnder and Object::placeInWorld under the kept frame (the one `of` last
    // gave, for `object`'s parent), bit for bit, with the frame's turns taken once.
    Pose poseUnder(const Object& object) const;
    Object::Pose2D placeUnder(Object& object, Vec2 position, float degrees) const;

private:
    void read(const Object& parent, std::uint64_t poseEpoch);
    void forgetIfAbove(const Object& written);

    const Object* parent_ = nullptr;
    std::uint64_t epoch_ = 0;
    Object::WorldFrame frame_{};
    Turn turn_;    // by the frame's angle
    Turn unturn_;  // back
};

// worldPose(object), its parent's frame taken from `frames`.
Pose worldPose(const Object& object, ParentFrames& frames, std::uint64_t poseEpoch);

// The collider object's placement relative to its body object, unscaled by the body object's
// own pose, plus the collider object's world ("lossy") scale. Computed from local transforms
// only, so a body that turns does not make it flicker by a rounding error every step.
struct Placement {
    Vec2 position;
    float degrees = 0;
    Vec2 scale{1, 1};
    constexpr bool operator==(const Placement&) const = default;
};

Placement placementIn(const Object& collider, const Object& bodyObject);

// An object and its ancestors with their transform versions, up to (not including) `until`.
using TransformChain = std::vector<std::pair<const Object*, std::uint32_t>>;
void readChain(const Object* first, const Object* until, TransformChain& out);

// Tells whether anything a placement is made of may have changed since the last look: the
// transform versions of an object and its ancestors, up to (not including) `until`.
class TransformWatch {
public:
    // True on the first look and whenever a version or the chain itself changed; each look
    // remembers what it saw.
    bool changed(const Object& object, const Object* until = nullptr) {
        // A collider on its own body watches an empty chain: the common case, every step.
        if (&object == until && looked_ && seen_.empty()) return false;
        return changed(&object, until);
    }
    // The same from `first`, which may be nullptr (an empty chain).
    bool changed(const Object* first, const Object* until = nullptr);
    // The same for a chain known by its id: one id per distinct chain ever read, so siblings
    // share their ancestors' look.
    bool changed(std::uint64_t chainId);

private:
    TransformChain seen_;
    std::uint64_t chainId_ = 0;
    bool looked_ = false;
};

}  // namespace eng::detail
