// The catalogue's icons at the pixel size the grid shows them, made once per icon and size and
// shared by every cell showing it. Drawn at its own size an icon is a plain copy on the
// software renderer instead of a stretch, from its first frame, and it holds a fraction of
// its source's pixels (a 256-pixel flag shown at 130 pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_types.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace decider {

class IconsAtSize {
public:
    // `icon` shrunk to width x height (area-averaged, as the renderer resamples), or `icon`
    // itself when it is no larger, empty or the size is not a size.
    eng::Sprite Get(const eng::Sprite& icon, int width, int height);
    // The copy Get would give, if it is made already; null when it is not (or none is due).
    const eng::Sprite* Find(const eng::Sprite& icon, int width, int height) const;
    // The pixels of every copy made, in bytes.
    std::size_t Bytes() const;
    std::size_t Count() const;
    void Clear() { copies.clear(); }

private:
    static bool Wanted(const eng::Sprite& icon, int width, int height) {
        return !icon.empty() && width >= 1 && height >= 1 && width < icon.rect.w && height < icon.rect.h;
    }
    struct Copy {
        std::weak_ptr<eng::Texture> source;  // the address is the key only while it lives
        std::uint64_t version = 0;
        eng::PixelRect rect;
        int width = 0, height = 0;
        eng::Sprite sprite;
    };
    static bool Current(const Copy& c, const eng::Sprite& icon);
    std::unordered_map<const eng::Texture*, std::vector<Copy>> copies;
};

// The pixels a picture covers drawn over a rectangle of this size (reference units), fitted
// to the sprite's shape when it keeps its aspect, at the canvas's scale. {0, 0} for none.
eng::PixelSize DrawnPixels(eng::Vec2 rectSize, float canvasScale, const eng::Sprite& sprite,
                           bool preserveAspect);

}  // namespace decider
