/*
 * Draws antialiased white discs and caches them by radius. Each request stamps its entry from a
 * growing counter, and the lowest stamp marks the disc to drop when the cache is full.
 */
#include "engine/ui/detail/corner_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"

namespace eng::ui {
namespace {

// Coverage of each pixel by the disc, from 4 x 4 samples.
Image makeDisc(int radius) {
    const int side = 2 * radius;
    Image image(side, side);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the middles of a 4 x 4 grid in the pixel, at 0.125, 0.375,
                    // 0.625 and 0.875, measured from the disc's centre.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4 - r;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4 - r;
                    inside += px * px + py * py <= r * r ? 1 : 0;
                }
            // Adding 8 rounds to nearest: 8 of 16 samples give 2048 / 16 = 128.
            image.at(x, y) = {255, 255, 255, static_cast<std::uint8_t>((inside * 255 + 8) / 16)};
        }
    return image;
}

}  // namespace

std::shared_ptr<Texture> CornerTextures::disc(int radius) {
    if (radius < 1 || radius > kMaxRadius) return nullptr;
    if (auto it = entries_.find(radius); it != entries_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.texture;
    }
    // Evicting before the insert keeps the count within the limit; a caller's shared pointer keeps
    // a dropped texture alive.
    if (entries_.size() >= kMaxEntries) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        entries_.erase(oldest);
    }
    auto texture = std::make_shared<Texture>(makeDisc(radius), TextureFilter::Nearest);
    entries_[radius] = {texture, ++uses_};
    return texture;
}

}  // namespace eng::ui
