/*
 * Keeps a text's rasterised picture and draws it as a sprite. Setters that shape the picture only
 * mark it dirty, so several changes between draws cost one rasterisation, done by the next draw.
 * Scale and colour are read at draw time.
 */
#include "engine/render/world_text.h"

#include <functional>
#include <string>

#include "engine/render/picture_key.h"

namespace eng {

void WorldText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void WorldText::setFontPath(std::string path) {
    if (path == fontPath_) return;
    fontPath_ = std::move(path);
    dirty_ = true;
}

void WorldText::setFontSize(int points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    dirty_ = true;
}

void WorldText::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    dirty_ = true;
}

// After a setter this still reports the old picture until the next draw. A texture 200 pixels wide
// at 100 pixels per unit is 2 units wide.
Vec2 WorldText::worldSize() const {
    if (!texture_ || pixelsPerUnit_ <= 0) return {};
    return {static_cast<float>(texture_->width()) / pixelsPerUnit_,
            static_cast<float>(texture_->height()) / pixelsPerUnit_};
}

void WorldText::draw(DrawContext& context) {
    if (dirty_) {
        // Cleared before rasterising, so a text that yields no image is not tried again every
        // frame.
        dirty_ = false;
        auto image = context.fonts().rasterize(fontPath_, fontSize_, text_, align_);
        texture_ = image ? std::make_shared<Texture>(std::move(*image)) : nullptr;
    }
    if (!texture_) return;
    Sprite sprite = Sprite::whole(texture_, {0.5f, 0.5f}, pixelsPerUnit_);
    sprite.pivot.x = align_ == TextAlign::Left ? 0.0f : align_ == TextAlign::Center ? 0.5f : 1.0f;
    context.drawSprite(sprite, placement(), color_);
}

}  // namespace eng

namespace eng {

// Built from the inputs, not the texture, so a change alters the key before the next draw. A new
// field that affects the look must be added here.
std::optional<std::uint64_t> WorldText::pictureKey() const {
    return PictureKey(5)
        .add(static_cast<std::uint64_t>(std::hash<std::string>{}(text_)))
        .add(static_cast<std::uint64_t>(std::hash<std::string>{}(fontPath_)))
        .add(fontSize_)
        .add(static_cast<int>(align_))
        .add(pixelsPerUnit_)
        .add(color_)
        .add(object())
        .value();
}

}  // namespace eng
