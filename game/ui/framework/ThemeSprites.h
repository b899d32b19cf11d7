// The pictures the theme draws in code, made once per world on first use and shared: the soft
// panel shadow (nine-sliced), the rating star, and colour emoji from the emoji font. White
// pictures are tinted by the image that shows them; emoji keep their colours.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite.h"

namespace decider {

class ThemeSprites : public eng::WorldSystem {
public:
    explicit ThemeSprites(eng::World& world) { (void)world; }

    // A rounded rectangle of corner `radius` blurred over `blur` units, white with the shadow's
    // falloff in its alpha. Slice it with Border(radius, blur) on every side; one sprite pixel
    // is one reference unit.
    const eng::Sprite& Shadow(float radius, float blur);
    static float Border(float radius, float blur);

    // A five-pointed star filling a `side` square, point up.
    const eng::Sprite& Star(int side = 128);

    // One emoji (UTF-8, may be a sequence) at most `side` pixels on its longer side; an empty
    // sprite when the font is missing or cannot draw it.
    const eng::Sprite& Emoji(const std::string& utf8, int side = 160);

private:
    std::map<std::pair<int, int>, eng::Sprite> shadows_;
    std::map<int, eng::Sprite> stars_;
    std::map<std::pair<std::string, int>, eng::Sprite> emoji_;
    eng::FontCache fonts_;
};

}  // namespace decider
