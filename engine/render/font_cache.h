// Fonts opened through SDL_ttf, kept open by (file, point size), and text rasterised into
// white-on-transparent pictures that callers tint when drawing. One cache per renderer; it
// starts SDL_ttf on first use and stops it when destroyed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/image/image.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class TextAlign { Left, Center, Right };

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be opened (logged once per file and size).
    TTF_Font* font(const std::string& path, int pointSize);

    // UTF-8 text, lines split at '\n' and aligned among themselves. nullopt for empty text, a
    // font that cannot be opened or text SDL_ttf refuses (logged).
    std::optional<Image> rasterize(const std::string& path, int pointSize, std::string_view utf8,
                                   TextAlign align = TextAlign::Left);
    // How many texts were rasterised (tests check that callers cache).
    int rasterCount() const { return rasterCount_; }

private:
    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // null: failed to open
    int rasterCount_ = 0;
};

}  // namespace eng
