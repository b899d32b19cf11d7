// A hash of what a renderable's picture depends on, built field by field. Renderables whose
// picture is a pure function of their settings and placement return one from pictureKey():
// the renderer then keeps the leading ones that hold still as one cached picture.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class PictureKey {
public:
    // `kind` tells renderables of different classes apart.
    explicit PictureKey(std::uint64_t kind) { add(kind); }

    PictureKey& add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
        return *this;
    }
    PictureKey& add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return add(static_cast<std::uint64_t>(bits));
    }
    PictureKey& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    PictureKey& add(bool v) { return add(static_cast<std::uint64_t>(v)); }
    PictureKey& add(Vec2 v) { return add(v.x).add(v.y); }
    PictureKey& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
    // The object's whole placement on the plane (where its origin and axes land).
    PictureKey& add(const Object& o) {
        return add(o.transformPoint({0, 0})).add(o.transformPoint({1, 0})).add(o.transformPoint({0, 1}));
    }

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace eng
