// Scene objects: a named node with a layer, an active flag, a transform, a parent, ordered
// children and components. Objects are made and owned by their World; code holds them across
// ticks by Handle<Object>.
//
// Transforms compose in 2D: a child's world position is its parent's world position plus the
// local position scaled by the parent's world scale and turned by the parent's world z angle;
// world angles add; world scales multiply (a "lossy" scale, no skew). x and y Euler angles are
// kept and added through parents but do not turn anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class World;

class Object : public Instance {
public:
    ~Object() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // 0..31; physics uses it for its collision matrix.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Service objects survive World::unloadScene().
    bool persistent() const { return persistent_; }
    void setPersistent(bool persistent) { persistent_ = persistent; }

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Reparents (nullptr: to the root). keepWorld keeps the world placement by recomputing
    // the local one; otherwise the local values stay and the world placement moves.
    void setParent(Object* parent, bool keepWorld = true);
    bool isDescendantOf(const Object* ancestor) const;
    Object* findChild(std::string_view name) const;
    // "a/b/c": children by name, one level per segment.
    Object* find(std::string_view path) const;
    // The path from the root ("Root/a/b"), for messages.
    std::string path() const;

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        transformSet();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        transformSet();
    }
    float localRotation() const { return localEuler_.z; }  // the z angle, degrees
    void setLocalRotation(float degrees) {
        localEuler_.z = degrees;
        transformSet();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        ++transformVersion_;
        if (watch_ != 0) noteWatchedChange(true);
    }
    // Counts sets of the local transform and reparentings (not whether a value changed), so a
    // world placement read earlier still holds while this and every ancestor's count stand.
    std::uint32_t transformVersion() const { return transformVersion_; }

    // What a system that caches placements asks of this object, each in its World epoch:
    // Placement: any set of its transform, a reparenting (placementEpoch); Scale: a set of its
    // scale, a reparenting (placementEpoch); Pose: any set of its transform, a reparenting
    // (poseEpoch). Marks are only ever added; an extra one costs a recount.
    enum class Watch : std::uint8_t { Placement = 1, Scale = 2, Pose = 4 };
    void watch(Watch what) const { watch_ |= static_cast<std::uint8_t>(what); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 eulerAngles() const;
    float rotation() const { return eulerAngles().z; }
    void setEulerAngles(Vec3 world);
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    // setPosition to (x, y) keeping the world z, then setRotation(degrees), with one walk up
    // instead of one per call; returns the world (x, y) and z angle as read back after both
    // (through a parent they can differ from what was set by a rounding). Bit for bit what
    // those calls and reads give one by one.
    struct Pose2D {
        Vec2 position;
        float degrees = 0;
    };
    Pose2D placeInWorld(Vec2 position, float degrees);
    // The world frame in one walk up. Several children of one parent can share its frame:
    // frameUnder and placeInWorld given the parent's frame (which must be current) skip the
    // walk and give bit for bit what worldFrame() and placeInWorld give.
    struct WorldFrame {
        Vec3 position;
        Vec3 scale;
        Vec3 euler;
    };
    WorldFrame worldFrame() const;
    WorldFrame frameUnder(const WorldFrame& parentFrame) const;
    Pose2D placeInWorld(Vec2 position, float degrees, const WorldFrame& parentFrame);
    // Point conversions between this object's local space and the world.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    // --- components ---
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (templates); returns it.
    Component* attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (Object* c : children_) c->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    explicit Object(World& world, std::string name);

    void transformSet() {
        ++transformVersion_;
        if (watch_ & static_cast<std::uint8_t>(~static_cast<std::uint8_t>(Watch::Scale)))
            noteWatchedChange(false);
    }
    // A transform set (a scale or reparenting: `scaleOrParent`) of this watched object.
    void noteWatchedChange(bool scaleOrParent);
    void refreshActiveInHierarchy(bool parentActive);
    std::vector<Object*>& siblings() const;

    World* world_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool building_ = false;      // under construction by a template: no life-cycle calls yet
    std::size_t worldSlot_ = 0;  // index in World::objects_
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    std::uint32_t transformVersion_ = 0;
    mutable std::uint8_t watch_ = 0;  // Watch bits
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && alive() && object_ && object_->activeInHierarchy_ && !object_->building_;
}

}  // namespace eng
