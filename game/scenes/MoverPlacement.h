// Where an object that a scene moves by code stands in the world, read and set every frame
// without walking up its parents each time: their world frame is kept while the object's
// parent and every ancestor's transform count stand. Bit for bit what Object::position and
// Object::setPosition give.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace decider {

class MoverPlacement {
public:
    eng::Vec3 position(const eng::Object& object);
    void setPosition(eng::Object& object, eng::Vec3 world);
    // One frame of a move with one look at the parents: `next` is given where the object
    // stands and returns where it goes, or nothing to leave it (it must move nothing itself).
    // True when the object was moved.
    template <class Next>
    bool step(eng::Object& object, Next&& next) {
        refresh(object);
        const std::optional<eng::Vec3> to = next(read(object));
        if (!to) return false;
        write(object, *to);
        return true;
    }

private:
    // Reads the parent's world frame again unless the one kept still holds.
    void refresh(const eng::Object& object);
    // The same parents, each at the transform count kept.
    bool stillHeld(const eng::Object& object) const;
    // With the frame refreshed.
    eng::Vec3 read(const eng::Object& object) const;
    void write(eng::Object& object, eng::Vec3 world) const;

    struct Link {
        int id;  // the ancestor's instance number
        std::uint32_t version;
    };
    std::vector<Link> ancestors_;
    bool held_ = false;
    eng::Vec3 parentPosition_, parentScale_;
    // The parent's z turn, both ways, as the engine's rotation computes it.
    float cos_ = 1, sin_ = 0, backCos_ = 1, backSin_ = 0;
};

}  // namespace decider
