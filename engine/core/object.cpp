/*
 * Keeps the scene tree, the active state and the transforms of objects. Each object stores local
 * position, angles and scale; world values are worked out by walking up the parents, and the world
 * setters convert back through the parent's frame. The active state is cached per object and
 * refreshed down the subtree before the world hears of a change. While an object is building or no
 * longer alive, activation, reparenting and attachment are not reported to the world.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logWarning("object '", name_, "': layer ", layer, " is outside 0..31, clamped");
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = layer;
    world_->notePlacementChange();
}

// Placement watchers hear of every change, Scale watchers only when scale or parent changed. Pose
// is tested apart, so one call can send both notes.
void Object::noteWatchedChange(bool scaleOrParent) {
    const auto has = [this](Watch w) { return (watch_ & static_cast<std::uint8_t>(w)) != 0; };
    if (has(Watch::Placement) || (scaleOrParent && has(Watch::Scale))) world_->notePlacementChange();
    if (has(Watch::Pose)) world_->notePoseChange();
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent the object's own flag is stored, but nothing changes in the
    // hierarchy, so there is nothing to refresh or report.
    if (activeInHierarchy_ == (parentActive && activeSelf_)) return;
    refreshActiveInHierarchy(parentActive);
    if (!building_ && alive()) world_->activationChanged(*this);
}

void Object::refreshActiveInHierarchy(bool parentActive) {
    ++world_->activityEpoch_;
    // Set before the recursion, because the children are handed this fresh value. A child whose
    // own flag is off stays inactive either way.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (Object* c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

// The answer follows parent_ as it is now, so setParent() gets the old list before it changes
// parent_ and the new one after.
std::vector<Object*>& Object::siblings() const {
    return parent_ ? parent_->children_ : world_->roots_;
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Object::siblingIndex() const {
    auto& list = siblings();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    auto& list = siblings();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, when the list is one shorter: among three siblings, index 9
    // becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Object::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(siblings().size()));
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Either case would close a loop in the tree, and the walks up through parent_ would never
    // end.
    if (parent == this || (parent && parent->isDescendantOf(this))) {
        logError("object '", name_, "' cannot become a child of its own descendant '", parent->name_, "'");
        return;
    }
    // Read before relinking, since these values are worked out through the old parent.
    Vec3 worldPos{}, worldEuler{}, worldScale{};
    if (keepWorld) {
        worldPos = position();
        worldEuler = eulerAngles();
        worldScale = lossyScale();
    }
    auto& oldList = siblings();
    oldList.erase(std::find(oldList.begin(), oldList.end(), this));
    parent_ = parent;
    ++transformVersion_;
    if (watch_ != 0) noteWatchedChange(true);
    siblings().push_back(this);
    if (keepWorld) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        // World scale 2 under a parent scale of 4 gives local 0.5. A zero parent scale gives 0, so
        // the world scale cannot be kept on that axis.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        setEulerAngles(worldEuler);
        setPosition(worldPos);
    }
    const bool wasActive = activeInHierarchy_;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (!building_ && alive() && wasActive != activeInHierarchy_) world_->activationChanged(*this);
    if (!building_ && alive())
        for (auto& s : world_->systems_) s->objectReparented(*this);
}

Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Object* Object::find(std::string_view path) const {
    // Segments are resolved from this object: "../a" is a sibling or the parent's child named a.
    // Empty segments are skipped, so a leading slash does not start at a root, and an empty path
    // returns this object. Going above a root ends in null.
    const Object* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // Without the npos test, slash + 1 would wrap to 0 and the last segment would be taken
        // again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            at = at->parent_;
            continue;
        }
        at = at->findChild(segment);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// --- transform ---

// One walk up for all three, in the very operations position(), lossyScale() and
// eulerAngles() make one by one (each of those walks up again at every level).
Object::WorldFrame Object::worldFrame() const {
    if (!parent_) return {localPosition_, localScale_, localEuler_};
    return frameUnder(parent_->worldFrame());
}

Object::WorldFrame Object::frameUnder(const WorldFrame& p) const {
    // Scale first, then turn, then move. With the parent at (10, 0), scale 2 and 90 degrees, local
    // (1, 0) becomes (2, 0), then (0, 2), then world (10, 2). Only the z angle turns the offset.
    const Vec2 offset = rotated({localPosition_.x * p.scale.x, localPosition_.y * p.scale.y}, p.euler.z);
    return {{p.position.x + offset.x, p.position.y + offset.y, p.position.z + localPosition_.z * p.scale.z},
            scaled(p.scale, localScale_),
            p.euler + localEuler_};
}

Vec3 Object::position() const {
    return worldFrame().position;
}

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        transformSet();
        return;
    }
    const WorldFrame frame = parent_->worldFrame();
    const Vec3 pp = frame.position;
    const Vec3 ps = frame.scale;
    // Undoes frameUnder() in reverse: world (10, 2) less (10, 0) is (0, 2), turned back by 90
    // degrees (2, 0), and divided by scale 2 local (1, 0).
    const Vec2 local = rotated({world.x - pp.x, world.y - pp.y}, -frame.euler.z);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localPosition_ = {safeDiv(local.x, ps.x), safeDiv(local.y, ps.y), safeDiv(world.z - pp.z, ps.z)};
    transformSet();
}

Object::Pose2D Object::placeInWorld(Vec2 position, float degrees) {
    if (!parent_) {
        setPosition({position.x, position.y, localPosition_.z});
        setRotation(degrees);
        return {localPosition_.xy(), localEuler_.z};
    }
    return placeInWorld(position, degrees, parent_->worldFrame());
}

// The frame must be the parent's current world frame; passing it in saves the walk up. World z and
// the x and y angles are kept.
Object::Pose2D Object::placeInWorld(Vec2 position, float degrees, const WorldFrame& frame) {
    const Vec3 pp = frame.position;
    const Vec3 ps = frame.scale;
    // setPosition({x, y, position().z})
    const Vec3 world{position.x, position.y, pp.z + localPosition_.z * ps.z};
    const Vec2 local = rotated({world.x - pp.x, world.y - pp.y}, -frame.euler.z);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localPosition_ = {safeDiv(local.x, ps.x), safeDiv(local.y, ps.y), safeDiv(world.z - pp.z, ps.z)};
    transformSet();
    // setRotation(degrees): the parent's world angles are frame.euler
    Vec3 e = frame.euler + localEuler_;
    e.z = degrees;
    // The same add and subtract as setRotation() makes, so rounding follows the same path.
    localEuler_ = e - frame.euler;
    transformSet();
    // position().xy() and rotation(), read back
    const Vec2 offset = rotated({localPosition_.x * ps.x, localPosition_.y * ps.y}, frame.euler.z);
    // Can differ from the pose asked for, through rounding or where a zero parent scale forced the
    // local position to 0.
    return {{pp.x + offset.x, pp.y + offset.y}, (frame.euler + localEuler_).z};
}

Vec3 Object::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Object::setEulerAngles(Vec3 world) {
    // Angles are plain sums, not wrapped: world 90 under a parent at 30 stores 60.
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
    transformSet();
}

void Object::setRotation(float degrees) {
    Vec3 e = eulerAngles();
    e.z = degrees;
    setEulerAngles(e);
}

Vec3 Object::lossyScale() const {
    return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_;
}

Vec2 Object::transformPoint(Vec2 local) const {
    const Vec3 p = position();
    const Vec3 s = lossyScale();
    return p.xy() + rotated({local.x * s.x, local.y * s.y}, rotation());
}

Vec2 Object::inverseTransformPoint(Vec2 world) const {
    const Vec3 p = position();
    const Vec3 s = lossyScale();
    // The reverse of transformPoint(): move, turn back, then divide. An axis with zero scale
    // yields 0, as its local value cannot be recovered.
    const Vec2 v = rotated(world - p.xy(), -rotation());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0};
}

// --- components ---

Component* Object::attach(std::unique_ptr<Component> component) {
    assert(component && !component->object_);
    Component* raw = component.get();
    raw->object_ = this;
    // Registration makes the component alive and gives it its number, so it comes before the world
    // is told.
    raw->bindRegistry(world_->registry_);
    components_.push_back(std::move(component));
    if (!building_ && alive()) world_->componentAttached(*raw);
    return raw;
}

}  // namespace eng
