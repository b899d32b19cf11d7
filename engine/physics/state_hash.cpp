/*
 * Folds the raw bits of each body's pose and velocities into one number, so even 0.0 and -0.0 give
 * different hashes.
 */
#include <box2d/box2d.h>

#include <cstring>

#include "engine/physics/physics_world.h"

namespace eng {

std::uint64_t hashBodies(const b2World& world) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    auto mix = [&hash](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        // Shifting takes the low byte first on any machine, so the hash does not depend on byte
        // order.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        const b2Transform& xf = b->GetTransform();
        mix(xf.p.x);
        mix(xf.p.y);
        mix(b->GetAngle());
        mix(b->GetLinearVelocity().x);
        mix(b->GetLinearVelocity().y);
        mix(b->GetAngularVelocity());
    }
    return hash;
}

}  // namespace eng
