/*
 * Keeps shrunken copies of sprites, grouped by source texture and told apart by rectangle and
 * size. Get asks Find first and, on a miss, drops outdated copies of that texture, cuts the
 * sprite's rectangle out and resizes it. A copy holds its source only weakly, so the cache does
 * not keep the original alive. DrawnPixels works out the pixel size a caller can ask for.
 */
#include "game/ui/participants/IconsAtSize.h"

#include <cmath>

#include "engine/image/image.h"

namespace decider {

bool IconsAtSize::Current(const Copy& c, const eng::Sprite& icon) {
    // A source that died (its address may now be another picture's) or changed its pixels.
    return c.source.lock() == icon.texture && c.version == icon.texture->version();
}

// The pointer leads into the cache: a later Get for the same texture may move or erase the copy,
// and Clear drops it.
const eng::Sprite* IconsAtSize::Find(const eng::Sprite& icon, int width, int height) const {
    if (!Wanted(icon, width, height)) return nullptr;
    auto it = copies.find(icon.texture.get());
    if (it == copies.end()) return nullptr;
    for (const Copy& c : it->second)
        if (Current(c, icon) && c.rect == icon.rect && c.width == width && c.height == height)
            return &c.sprite;
    return nullptr;
}

eng::Sprite IconsAtSize::Get(const eng::Sprite& icon, int width, int height) {
    if (!Wanted(icon, width, height)) return icon;
    if (const eng::Sprite* made = Find(icon, width, height)) return *made;
    std::vector<Copy>& mine = copies[icon.texture.get()];
    std::erase_if(mine, [&](const Copy& c) { return !Current(c, icon); });
    const eng::Image& pixels = icon.texture->image();
    // A rectangle reaching outside the texture cannot be cut out, so the icon is handed back as it
    // is.
    if (icon.rect.x < 0 || icon.rect.y < 0 || icon.rect.x + icon.rect.w > pixels.width() ||
        icon.rect.y + icon.rect.h > pixels.height())
        return icon;
    eng::Image part(icon.rect.w, icon.rect.h);
    for (int y = 0; y < icon.rect.h; ++y)
        for (int x = 0; x < icon.rect.w; ++x) part.at(x, y) = pixels.at(icon.rect.x + x, icon.rect.y + y);
    auto texture = std::make_shared<eng::Texture>(eng::resize(part, width, height), icon.texture->filter());
    Copy c;
    c.source = icon.texture;
    c.version = icon.texture->version();
    c.rect = icon.rect;
    c.width = width;
    c.height = height;
    c.sprite = eng::Sprite::whole(std::move(texture), icon.pivot, icon.pixelsPerUnit);
    mine.push_back(c);
    return c.sprite;
}

// Outdated copies count too, until Get prunes their texture's list or Clear runs.
std::size_t IconsAtSize::Bytes() const {
    std::size_t bytes = 0;
    // Four bytes per pixel: a 130 x 130 copy adds 67600.
    for (const auto& [key, list] : copies)
        for (const Copy& c : list)
            bytes += 4u * static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
    return bytes;
}

std::size_t IconsAtSize::Count() const {
    std::size_t n = 0;
    for (const auto& [key, list] : copies) n += list.size();
    return n;
}

eng::PixelSize DrawnPixels(eng::Vec2 rectSize, float canvasScale, const eng::Sprite& sprite,
                           bool preserveAspect) {
    eng::Vec2 size{std::fabs(rectSize.x), std::fabs(rectSize.y)};
    if (preserveAspect && sprite.rect.h > 0 && size.y > 0) {
        const float spriteAspect = static_cast<float>(sprite.rect.w) / static_cast<float>(sprite.rect.h);
        // A 200 x 100 sprite in a 100 x 100 rectangle is the wider shape (2 > 1), so the height
        // drops to 50; at scale 1.5 that gives 150 x 75 pixels.
        if (spriteAspect > size.x / size.y)
            size.y = size.x / spriteAspect;
        else
            size.x = size.y * spriteAspect;
    }
    const float k = std::fabs(canvasScale);
    const int w = static_cast<int>(std::lround(size.x * k));
    const int h = static_cast<int>(std::lround(size.y * k));
    if (w < 1 || h < 1) return {};
    return {w, h};
}

}  // namespace decider
