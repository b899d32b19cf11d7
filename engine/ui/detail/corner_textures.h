// Private to engine/ui: discs of whole-pixel radii whose quarters are the corners of rounded
// rectangles. Drawn unscaled, a corner costs a plain blit instead of a filtered stretch, and
// its edge is exact. One set per UI system; least recently used discs go past a fixed count.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/texture.h"

namespace eng::ui {

class CornerTextures {
public:
    static constexpr std::size_t kMaxEntries = 64;
    // Larger corners are not worth a texture of their own.
    static constexpr int kMaxRadius = 256;

    // A white disc of `radius` pixels centred in a 2r x 2r texture (alpha is coverage), or
    // null outside 1..kMaxRadius.
    std::shared_ptr<Texture> disc(int radius);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
    };
    std::map<int, Entry> entries_;
    std::uint64_t uses_ = 0;
};

}  // namespace eng::ui
