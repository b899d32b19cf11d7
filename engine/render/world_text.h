// Text placed in the world (scoreboards). The text is rasterised once at `fontSize` points and
// drawn like a sprite at `pixelsPerUnit`, so it scales, turns and fades with its object. The
// picture is made again only when the text, font, size or alignment changes; colour and alpha
// are applied as a tint and cost nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/render/font_cache.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"
#include "engine/tween/alpha_target.h"

namespace eng {

class WorldText : public Renderable, public AlphaTarget {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);

    const std::string& fontPath() const { return fontPath_; }
    void setFontPath(std::string path);
    int fontSize() const { return fontSize_; }
    void setFontSize(int points);
    // Which side of the text sits at the object's position (lines align the same way);
    // vertically the text is centred on it.
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign align);

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override { color_.a = alpha; }

    // The rasterised text, made on the first draw after a change; null before that or for
    // empty text. Stays the same object while nothing that shapes the text changes.
    const Texture* texture() const { return texture_.get(); }
    // World size of the drawn text at scale 1 (zero until rasterised).
    Vec2 worldSize() const;

    void draw(DrawContext& context) override;
    std::optional<std::uint64_t> pictureKey() const override;

private:
    std::string text_;
    std::string fontPath_ = kDefaultFontPath;
    int fontSize_ = 48;
    TextAlign align_ = TextAlign::Center;
    float pixelsPerUnit_ = 100;
    Color color_{1, 1, 1, 1};
    std::shared_ptr<Texture> texture_;
    bool dirty_ = true;
};

}  // namespace eng
